/*
 * Holds the outcome of the rates query and one record per listed rate.
 */
#pragma once
// Reply of the exchange rates.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/rate_info.h"

#include "services/bean/record_codec.h"

struct RespRate
{
    QString code;
    QList<RateInfo> data;
    QString msg;

    QUORVEX_RECORD(RespRate)
};
