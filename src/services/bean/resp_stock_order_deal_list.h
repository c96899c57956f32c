#pragma once
// Reply of the list of deals.

#include <QList>
#include <QString>

#include "services/bean/stock_order_deal_info.h"
#include "services/bean/record_codec.h"

struct RespStockOrderDealList
{
    QString code;
    QList<StockOrderDealInfo> data;
    QString msg;

    QUORVEX_RECORD(RespStockOrderDealList)
};
