#pragma once
// Reply of the list of positions.

#include <QList>
#include <QString>

#include "services/bean/stock_position_info.h"
#include "services/bean/record_codec.h"

struct RespStockPositionList
{
    QString code;
    QList<StockPositionInfo> data;
    QString msg;

    QUORVEX_RECORD(RespStockPositionList)
};
