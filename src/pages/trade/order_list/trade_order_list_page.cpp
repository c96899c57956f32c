#include "pages/trade/order_list/trade_order_list_page.h"

TradeOrderListPage::TradeOrderListPage(QWidget *parent)
    : QWidget(parent)
{
}
