#pragma once
// Reply of the instrument list, also the content of the instrument cache.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/stock_index_info.h"

#include "services/bean/record_codec.h"

struct RespStockIndex
{
    QList<StockIndexInfo> data;
    QString msg;
    QString code;

    QUORVEX_RECORD(RespStockIndex)
};
