#pragma once
// One watch-list entry: the keys of the instrument record without "tradeState". Every key
// is required; "closePrice" is a number (a close price is fractional).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct OptionalInfo
{
    qint64 id = 0;
    QString name;
    QString code;
    QString innerCode;
    QString marketNo;
    qint64 type = 0;
    double lastPrice = 0;
    double closePrice = 0;
    double riseNum = 0;
    double risePercent = 0;
    qint64 state = 0;
    qint64 modifyTime = 0;
    qint64 stockType = 0;

    QUORVEX_RECORD(OptionalInfo)
};
