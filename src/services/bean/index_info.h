#pragma once
// The quote of one main index.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct IndexInfo
{
    QString code;
    double lastPrice = 0;
    double changeValue = 0;
    double changeRate = 0;

    QUORVEX_RECORD(IndexInfo)
};
