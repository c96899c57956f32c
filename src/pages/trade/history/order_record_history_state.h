#pragma once
// Fields of the order-records sub-page: the range and filter of the last load and its rows.

#include <QList>
#include <QString>

#include "services/bean/stock_order_list_info.h"

struct OrderRecordHistoryState
{
    QList<StockOrderListInfo> orderList;
    QString startDate;
    QString endDate;
    QString codeOrname;
};
