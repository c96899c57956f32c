/*
 * Holds the outcome and the limits of algorithmic orders, filled through the schema.
 */
#pragma once
// Reply of the algorithmic-order limits.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/algo_time_info.h"
#include "services/bean/record_codec.h"

struct RespAlgoTimeConfigure
{
    // Unset stays distinct from an empty text.
    std::optional<QString> code;
    std::optional<QString> msg;
    AlgoTimeInfo data;

    QUORVEX_RECORD(RespAlgoTimeConfigure)
};
