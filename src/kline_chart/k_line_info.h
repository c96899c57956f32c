#pragma once
// One bar of the K-line chart: the values read from the server's bar record and the
// indicator values computed from the bar list.

#include <QString>
#include <QtGlobal>

struct KLineInfo
{
    // End of the bar's period, milliseconds since the epoch of the local wall-clock time.
    qint64 time = 0;
    // The same time as 14 digits yyyyMMddHHmmss.
    QString timeStr;
    double close = 0;
    double high = 0;
    // The third value of the bar record; kept as read, never drawn.
    double auxValue = 0;
    double low = 0;
    double open = 0;
    qint64 volume = 0;

    double ma5 = 0;
    double ma10 = 0;
    double ma20 = 0;
    double ma30 = 0;
    double dif = 0;
    double dea = 0;
    double macd = 0;
    double bollUp = 0;
    double bollMid = 0;
    double bollLow = 0;
    double rsi = 0;
    double k = 0;
    double d = 0;
    double j = 0;

    bool operator==(const KLineInfo &) const = default;
};
