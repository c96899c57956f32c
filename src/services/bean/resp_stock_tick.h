/*
 * Holds the snapshot rows beside a whole-number code and count, both 0 until filled in.
 */
#pragma once
// Reply of the quote snapshots.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/tick_info.h"

#include "services/bean/record_codec.h"

struct RespStockTick
{
    qint64 code = 0;
    QString msg;
    qint64 count = 0;
    QList<TickInfo> data;

    QUORVEX_RECORD(RespStockTick)
};
