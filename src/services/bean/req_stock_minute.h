#pragma once
// Request of the minute points of one instrument's trading day.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqStockMinute
{
    qint64 businType = 0;
    QString contractNo;
    qint64 isDelay = 0;

    QUORVEX_RECORD(ReqStockMinute)
};
