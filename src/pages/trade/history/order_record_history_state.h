#pragma once
// Fields of the order-records sub-page: the range and filter of the last load and its rows.

#include <QList>

#include "pages/trade/history/history_range.h"
#include "services/bean/stock_order_list_info.h"

struct OrderRecordHistoryState : HistoryRange
{
    QList<StockOrderListInfo> orderList;
};
