#include "dialog/mine/bank_card/my_card_pop_page.h"

#include "kit/overlay.h"

MyCardPopPage::MyCardPopPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MyCardPopPage"));
}

MyCardPopPage *MyCardPopPage::open()
{
    auto *page = new MyCardPopPage();
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}
