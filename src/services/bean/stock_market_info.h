#pragma once
// One market of the market tabs.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct StockMarketInfo
{
    QString id;
    QString name;
    QString code;
    qint64 type = 0;
    qint64 businessType = 0;
    qint64 delayedState = 0;

    QUORVEX_RECORD(StockMarketInfo)
};
