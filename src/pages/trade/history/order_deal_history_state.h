#pragma once
// Fields of the deals sub-page: the range and filter of the last load and its rows.

#include <QList>

#include "pages/trade/history/history_range.h"
#include "services/bean/stock_order_deal_info.h"

struct OrderDealHistoryState : HistoryRange
{
    QList<StockOrderDealInfo> dealList;
};
