/*
 * Works out trading time ranges and checks the size of split orders against a limit.
 * onInitTimeArea() proposes a start and an end as minute-precision text, and parse() reads the
 * same pattern back for the size check. Comparisons go through differenceTime(), which rests on
 * getTimeSeconds(). For A shares the midday break from 11:30 to 13:00 is left out of the counted
 * time; other markets count straight through. Limits and intervals come from the server's texts,
 * with built-in fallbacks.
 */
#include "pages/trade/algo/tool/algo_tool.h"

#include <QDebug>
#include <QTime>

#include "kit/clock.h"
#include "services/bean/algo_time_info.h"

namespace {

const QString kPattern = QStringLiteral("yyyy-MM-dd HH:mm");

QDateTime at(const QDate &date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute));
}

QDateTime toMinute(const QDateTime &time)
{
    return QDateTime(time.date(), QTime(time.time().hour(), time.time().minute()));
}

// A whole positive number of the server's text, or nothing.
std::optional<qint64> positive(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    // " 500 " gives 500; "0", "-5", "1.5" and an empty text give nothing, and the caller's
    // fallback applies.
    const qint64 value = text->trimmed().toLongLong(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

QStringList AlgoTool::onInitTimeArea(qint64 marketType) const
{
    const QDateTime now = kit::Clock::now();
    const QDate today = now.date();
    qDebug().noquote() << "当前时间" << now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Seconds are dropped before the three minutes are added: 10:15:40 gives 10:18.
    const QDateTime plusThree = at(today, now.time().hour(), now.time().minute()).addSecs(180);
    QDateTime start;
    QDateTime end;
    if (marketType == kAShare) {
        end = at(today, 14, 55);
        if (!differenceTime(now, at(today, 9, 30))) {
            qDebug().noquote() << "早于开盘时间";
            start = at(today, 9, 31);
        } else if (differenceTime(now, end)) {
            qDebug().noquote() << "晚于收盘时间";
            start = end;
        } else {
            qDebug().noquote() << "在A股竞价时间范围内";
            if (differenceTime(now, at(today, 11, 30)) && !differenceTime(now, at(today, 13, 0))) {
                qDebug().noquote() << "在A股中午休市范围内";
                start = at(today, 13, 1);
            } else {
                qDebug().noquote() << "在A股下午开市范围内";
                start = plusThree;
            }
        }
    } else {
        end = at(today, 15, 55);
        if (!differenceTime(now, at(today, 9, 0))) {
            qDebug().noquote() << "早于开盘时间";
            start = at(today, 9, 1);
        } else if (differenceTime(now, end)) {
            qDebug().noquote() << "晚于收盘时间";
            start = end;
        } else {
            qDebug().noquote() << "在港股竞价时间范围内";
            start = plusThree;
        }
    }
    const QStringList area { dateString(start), dateString(end) };
    qDebug().noquote() << "最后的时间范围: " << area;
    return area;
}

// Counts only the time outside the break: 11:00 to 13:30 gives 1800 s before it and 1800 s after
// it, 3600 s in all. The break is placed on the start's date, so both times must fall on the same
// day.
qint64 AlgoTool::aShareSeconds(const QDateTime &startTime, const QDateTime &endTime) const
{
    const QDateTime start = toMinute(startTime);
    const QDateTime end = toMinute(endTime);
    const QDateTime breakStart = at(start.date(), 11, 30);
    const QDateTime breakEnd = at(start.date(), 13, 0);
    // Exactly 11:30 already lies in the break, exactly 13:00 no longer does.
    const bool startBefore = !differenceTime(start, breakStart);
    const bool startAfter = differenceTime(start, breakEnd);
    const bool endBefore = !differenceTime(end, breakStart);
    const bool endAfter = differenceTime(end, breakEnd);
    if (startAfter)
        return getTimeSeconds(end, start);
    if (startBefore) {
        if (endBefore)
            return getTimeSeconds(end, start);
        if (!endAfter)
            return getTimeSeconds(breakStart, start);
        return getTimeSeconds(breakStart, start) + getTimeSeconds(end, breakEnd);
    }
    // The start lies in the break.
    return endAfter ? getTimeSeconds(end, breakEnd) : 0;
}

bool AlgoTool::getTWapSubOrdersNum(const std::optional<AlgoTimeInfo> &info, const QString &endTime,
                                   const QString &startTime, qint64 marketType, qint64 quantity,
                                   int algoType) const
{
    const QDateTime start = parse(startTime);
    const QDateTime end = parse(endTime);
    const qint64 limit = subOrderLimit(info, algoType);
    const qint64 interval = subOrderInterval(info, algoType);
    qint64 seconds = marketType == kAShare ? aShareSeconds(start, end) : getTimeSeconds(end, start);
    // A Trigger order is not spread over time: one second over an interval of one makes the whole
    // quantity a single order.
    if (algoType == kTrigger)
        seconds = 1;
    // A range with no countable time has no slots to divide the quantity by, so no size is
    // checked.
    if (seconds <= 0)
        return true;
    // 3600 s at an interval of 20 s make 180 orders; 900000 shares then come to 5000 each, within
    // the fallback limit of 30000.
    const double perOrder = double(quantity) / (double(seconds) / double(interval));
    if (marketType == kAShare)
        qDebug().noquote() << "每隔20秒下" + QString::number(perOrder) + "股";
    return !(perOrder > double(limit));
}

// Takes the end first, unlike aShareSeconds(). A range inside the break, such as 11:40 to 12:30,
// counts 0 seconds and gives false.
bool AlgoTool::canContinueOrder(const QDateTime &end, const QDateTime &start) const
{
    return aShareSeconds(start, end) != 0;
}

// True when `a` is at or after `b`. Truncation to whole seconds also lets an `a` less than one
// second early pass: -500 ms becomes 0.
bool AlgoTool::differenceTime(const QDateTime &a, const QDateTime &b) const
{
    return getTimeSeconds(a, b) >= 0;
}

qint64 AlgoTool::getTimeSeconds(const QDateTime &a, const QDateTime &b) const
{
    return b.msecsTo(a) / 1000; // integer division truncates toward zero
}

QString AlgoTool::dateString(const QDateTime &time) const { return time.toString(kPattern); }

QString AlgoTool::formatTime(const QString &dateTimeText) const
{
    return parse(dateTimeText).toString(QStringLiteral("HH:mm"));
}

QDateTime AlgoTool::parse(const QString &dateTimeText)
{
    // Text that does not fit the pattern gives an invalid QDateTime, which formatTime() turns into
    // an empty string.
    return QDateTime::fromString(dateTimeText, kPattern);
}

qint64 AlgoTool::subOrderLimit(const std::optional<AlgoTimeInfo> &info, int algoType)
{
    switch (algoType) {
    case kTwap:
        return positive(info ? info->twapNumLimit : std::nullopt).value_or(30000);
    case kVwap:
        return positive(info ? info->vwapNumLimit : std::nullopt).value_or(30000);
    case kTrigger:
        return positive(info ? info->triggerNumLimit : std::nullopt).value_or(300000);
    default:
        return 30000;
    }
}

qint64 AlgoTool::subOrderInterval(const std::optional<AlgoTimeInfo> &info, int algoType)
{
    switch (algoType) {
    case kTwap:
        return positive(info ? info->twaptime : std::nullopt).value_or(20);
    case kVwap:
        return positive(info ? info->vwaptime : std::nullopt).value_or(20);
    case kTrigger:
        return 1;
    default:
        return 20;
    }
}
