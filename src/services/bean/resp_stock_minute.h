#pragma once
// Reply of the minute points; the first element holds the whole day.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/minute_str_info.h"

#include "services/bean/record_codec.h"

struct RespStockMinute
{
    QString code;
    QList<MinuteStrInfo> data;
    QString msg;

    QUORVEX_RECORD(RespStockMinute)
};
