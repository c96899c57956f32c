#pragma once
// The server's limits of algorithmic orders: slice intervals and slice sizes, as decimal text.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct AlgoTimeInfo
{
    std::optional<QString> twaptime;
    std::optional<QString> vwaptime;
    std::optional<QString> triggertime;
    std::optional<QString> twapNumLimit;
    std::optional<QString> vwapNumLimit;
    std::optional<QString> triggerNumLimit;

    QUORVEX_RECORD(AlgoTimeInfo)
};
