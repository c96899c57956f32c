/*
 * Carries one record of quote rights in data, not a list, between two text members.
 */
#pragma once
// Reply of the quote-rights query.

#include <QString>
#include <optional>
#include "services/bean/sub_stock_market_info.h"

#include "services/bean/record_codec.h"

struct RespSubStockMarket
{
    QString code;
    SubStockMarketInfo data;
    QString msg;

    QUORVEX_RECORD(RespSubStockMarket)
};
