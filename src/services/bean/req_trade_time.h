#pragma once
// Request of the trading periods of one instrument (by its id as text, group kind 3).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqTradeTime
{
    qint64 type = 3;
    QString id;

    QUORVEX_RECORD(ReqTradeTime)
};
