#pragma once
// Fields of the deals sub-page: the range and filter of the last load and its rows.

#include <QList>
#include <QString>

#include "services/bean/stock_order_deal_info.h"

struct OrderDealHistoryState
{
    QString startDate;
    QString endDate;
    QString codeOrname;
    QList<StockOrderDealInfo> dealList;
};
