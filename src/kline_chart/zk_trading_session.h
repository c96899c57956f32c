#pragma once
// One session of a trading-period string: start and end minute of the day, both inclusive.

#include <QString>

struct ZkTradingSession
{
    int start = 0;
    int end = 0;
    // The session as written in the string ("09:30-11:30").
    QString text;

    // A session whose start is later than its end holds no minute.
    bool contains(int minute) const { return start <= minute && minute <= end; }
    bool operator==(const ZkTradingSession &) const = default;
};
