#pragma once
// Reply of the list of orders.

#include <QList>
#include <QString>

#include "services/bean/stock_order_list_info.h"
#include "services/bean/record_codec.h"

struct RespStockOrderList
{
    QString code;
    QList<StockOrderListInfo> data;
    QString msg;

    QUORVEX_RECORD(RespStockOrderList)
};
