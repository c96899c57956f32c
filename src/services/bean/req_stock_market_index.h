#pragma once
// Request of the main index quotes (market type 3). Written as isDelay, marketType.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqStockMarketIndex
{
    qint64 marketType = 3;
    qint64 isDelay = 0;

    QUORVEX_RECORD(ReqStockMarketIndex)
};
