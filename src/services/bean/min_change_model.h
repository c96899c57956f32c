#pragma once
// The trading rules of one instrument: lot size, order-size limits, currency, margin rate
// and the price-tick ladder.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct MinChangeModel
{
    qint64 configId = 0;
    QString currency = QStringLiteral("CNY");
    qint64 handsNum = 100;
    qint64 minValue = 100;
    qint64 maxValue = 100000;
    qint64 maxNum = 1000000;
    qint64 stockType = 1;
    qint64 qifiState = 0;
    QString minUnitStr;
    qint64 isTradeTime = 0;
    double rate = 0;
    qint64 kynum = 0;

    // The price tick of `price` on the ladder `minUnitStr` ("low,high,tick;..."): the tick of
    // the first segment holding the price, else of the last segment, else 0.01. A bound or a
    // tick that is not a number never matches and counts as no tick.
    static double getMinChangeResult(const QString &minUnitStr, double price);

    QUORVEX_RECORD(MinChangeModel)
};
