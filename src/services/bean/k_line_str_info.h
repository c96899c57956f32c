#pragma once
// One bar record in the bar text format of the charts.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct KLineStrInfo
{
    QString strkline;

    QUORVEX_RECORD(KLineStrInfo)
};
