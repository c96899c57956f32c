/*
 * Holds the outcome of the market query and its list of nested market records.
 */
#pragma once
// Reply of the market list.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/stock_market_info.h"

#include "services/bean/record_codec.h"

struct RespStockMarket
{
    QString code;
    QList<StockMarketInfo> data;
    QString msg;

    QUORVEX_RECORD(RespStockMarket)
};
