#pragma once
// Request of the K-line bars of one instrument and bar period.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqStockKLine
{
    qint64 businType = 0;
    QString contractNo;
    qint64 klineType = 0;
    qint64 limit = 200;
    qint64 isDelay = 0;

    QUORVEX_RECORD(ReqStockKLine)
};
