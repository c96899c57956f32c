#pragma once
// The texts of the minute chart's top lines. Their large-number rule ("at least" 100,000 and
// 100,000,000) is not the volume scale's (QxUtils::bigNumChangeNoZero, "above"): 100,000 reads
// "10.00万" here and "100,000" on the scale.

#include <QString>
#include <QtGlobal>

class ZkMinuteTexts
{
public:
    ZkMinuteTexts() = delete;

    // "[yyyy/MM/dd HH:mm]" of a local time.
    static QString timeText(qint64 milliseconds);
    // 99,999 → "99,999"; 100,000 → "10.00万"; 123,456,789 → "1.23亿".
    static QString volumeText(qint64 volume);
    // 99,999.5 → "99,999.50"; 250,000 → "25.00万".
    static QString turnoverText(double turnover);
};
