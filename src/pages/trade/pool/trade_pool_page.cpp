#include "pages/trade/pool/trade_pool_page.h"

TradePoolPage::TradePoolPage(QWidget *parent)
    : QWidget(parent)
{
}
