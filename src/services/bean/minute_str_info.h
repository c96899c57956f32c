#pragma once
// The minute points of a trading day in the minute text format of the charts.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct MinuteStrInfo
{
    QString strkline;

    QUORVEX_RECORD(MinuteStrInfo)
};
