#pragma once
// Reply of the main index quotes.

#include <QString>
#include <optional>
#include "services/bean/stock_market_index_info.h"

#include "services/bean/record_codec.h"

struct RespStockMarketIndex
{
    qint64 code = 0;
    QString msg;
    StockMarketIndexInfo data;

    QUORVEX_RECORD(RespStockMarketIndex)
};
