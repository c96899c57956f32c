#pragma once
// One exchange rate by name, for example "RATE_CNY_HKD_STOCK_BUY"; the rate as decimal text.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct RateInfo
{
    QString name;
    QString value;

    QUORVEX_RECORD(RateInfo)
};
