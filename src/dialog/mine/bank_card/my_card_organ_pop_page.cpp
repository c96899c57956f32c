#include "dialog/mine/bank_card/my_card_organ_pop_page.h"

#include "kit/overlay.h"

MyCardOrganPopPage::MyCardOrganPopPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MyCardOrganPopPage"));
}

MyCardOrganPopPage *MyCardOrganPopPage::open()
{
    auto *page = new MyCardOrganPopPage();
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}
