#pragma once
// Request of quote snapshots; `contractNo` is one inner code or several each followed by ",".

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqStockTick
{
    qint64 businType = 0;
    QString contractNo;
    qint64 tickType = 1;
    qint64 isDelay = 0;

    QUORVEX_RECORD(ReqStockTick)
};
