#pragma once
// Time and slice rules of algorithmic (TWAP, VWAP, Trigger) orders: the proposed window, the
// continuous-trading time of an A-share window around the lunch break, the per-child-order
// size check and the time texts the order forms show. Holds no state; "now" comes from
// kit::Clock.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct AlgoTimeInfo;

class AlgoTool
{
public:
    static constexpr qint64 kAShare = 3;
    static constexpr int kTwap = 1;
    static constexpr int kVwap = 2;
    static constexpr int kTrigger = 3;

    // The proposed start and end ("yyyy-MM-dd HH:mm", today) for an instrument of `marketType`.
    QStringList onInitTimeArea(qint64 marketType) const;
    // True when no child order of the window would exceed the limit of `algoType`.
    bool getTWapSubOrdersNum(const std::optional<AlgoTimeInfo> &info, const QString &endTime,
                             const QString &startTime, qint64 marketType, qint64 quantity,
                             int algoType) const;
    // True when the A-share window from `start` to `end` has continuous-trading time (not 0).
    bool canContinueOrder(const QDateTime &end, const QDateTime &start) const;
    // True when `a` is not earlier than `b`: a - b, truncated to whole seconds, is 0 or more.
    bool differenceTime(const QDateTime &a, const QDateTime &b) const;
    // a - b in whole seconds, truncated toward zero.
    qint64 getTimeSeconds(const QDateTime &a, const QDateTime &b) const;
    QString dateString(const QDateTime &time) const;
    // "HH:mm" of a "yyyy-MM-dd HH:mm" text.
    QString formatTime(const QString &dateTimeText) const;

    // Continuous-trading seconds of an A-share window, both ends cut to whole minutes, the
    // 11:30 to 13:00 break taken on the start's date (negative when the end comes first).
    qint64 aShareSeconds(const QDateTime &start, const QDateTime &end) const;

    // The largest quantity of one child order of `algoType` (TWAP/VWAP 30000, Trigger 300000
    // unless the server says otherwise) and the seconds between child orders (20; Trigger 1).
    // A server value that is not a whole positive number counts as absent.
    static qint64 subOrderLimit(const std::optional<AlgoTimeInfo> &info, int algoType);
    static qint64 subOrderInterval(const std::optional<AlgoTimeInfo> &info, int algoType);

    static QDateTime parse(const QString &dateTimeText);
};
