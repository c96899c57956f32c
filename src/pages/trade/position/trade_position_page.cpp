#include "pages/trade/position/trade_position_page.h"

TradePositionPage::TradePositionPage(QWidget *parent)
    : QWidget(parent)
{
}
