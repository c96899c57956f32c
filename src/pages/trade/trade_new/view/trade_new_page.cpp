#include "pages/trade/trade_new/view/trade_new_page.h"

TradeNewPage::TradeNewPage(QWidget *parent)
    : QWidget(parent)
{
}
