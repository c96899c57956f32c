#include "dialog/mine/bank_card/email_vef_page.h"

#include "kit/overlay.h"

EmailVefPage::EmailVefPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EmailVefPage"));
}

EmailVefPage *EmailVefPage::open()
{
    auto *page = new EmailVefPage();
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}
