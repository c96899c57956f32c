#pragma once
// An algorithmic (TWAP, VWAP or Trigger) order as the order forms send it.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct AlgoOrderModel
{
    qint64 algoType = 0;
    QString name;
    QString startTime;
    QString endTime;
    qint64 priceType = 0;
    QString price;
    QString num;
    qint64 tradeType = 0;
    std::optional<QString> trigger;
    std::optional<QString> triggerPrice;

    QUORVEX_RECORD(AlgoOrderModel)
};
