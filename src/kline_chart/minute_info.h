#pragma once
// One point of the minute chart: the last price, volume and average price of one minute.

#include <QString>
#include <QtGlobal>

struct MinuteInfo
{
    // End of the point's minute, milliseconds since the epoch of the local wall-clock time.
    qint64 time = 0;
    // The same time as 14 digits yyyyMMddHHmmss.
    QString timeStr;
    double price = 0;
    qint64 volume = 0;
    // Average price of the day so far.
    double avgPrice = 0;
    // Change in percent of the previous close, two decimals.
    double changePercent = 0;
    // price − previous close.
    double change = 0;
    // RSI(7) of the prices.
    double rsi = 0;

    bool operator==(const MinuteInfo &) const = default;
};
