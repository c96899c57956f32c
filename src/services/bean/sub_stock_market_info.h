#pragma once
// Quote rights of the user: `open` 2 or 3 grants real-time quotes.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct SubStockMarketInfo
{
    std::optional<qint64> userType;
    qint64 open = 0;

    QUORVEX_RECORD(SubStockMarketInfo)
};
