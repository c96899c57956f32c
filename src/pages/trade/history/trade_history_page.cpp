#include "pages/trade/history/trade_history_page.h"

TradeHistoryPage::TradeHistoryPage(QWidget *parent)
    : QWidget(parent)
{
}
