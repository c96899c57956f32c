/*
 * Turns bar and minute texts into lists, runs the indicator steps over them and works out when a
 * trading period's bar ends. The parsers first reject impossible numbers and only then use the
 * lenient readers, which would turn some of them into a plausible 0. The time functions reduce a
 * timestamp to its local minute of the day, do their arithmetic there and shift the original
 * timestamp by the difference. calTime works from the session string alone, while calTime2,
 * calTime3 and getKey also depend on the shared minute map, so setMap must have installed the
 * right map before they are called.
 */
#include "kline_chart/zk_data_util.h"

#include <QDateTime>
#include <cmath>

#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_indicator_steps.h"
#include "utils/common/app_tool.h"

namespace {

constexpr qint64 kMinuteMs = 60'000;

// The % operator takes the sign of the dividend, so a negative remainder is lifted into 0 …
// divisor − 1: −1 modulo 60000 gives 59999. The divisor must be positive.
qint64 floorMod(qint64 value, qint64 divisor)
{
    const qint64 r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// Rounds towards the past for times before the epoch too: −1 becomes −60000, not 0.
qint64 floorToMinute(qint64 t)
{
    return t - floorMod(t, kMinuteMs);
}

// Accepts only 0 to 9, since digitsValue subtracts u'0' and would misread the digits of other
// scripts. Empty text is refused.
bool isAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Expects text already checked by isAsciiDigits. Overflow is not checked; the callers here pass
// four digits at most.
int digitsValue(QStringView text)
{
    int value = 0;
    for (QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// One indicator's step over every bar, with running values of its own.
template<class Step>
void forEachBar(QList<KLineInfo> &list, Step step)
{
    // data() detaches a shared list once, before the loop, and the pointer then stays valid
    // because the list is not resized during the pass.
    KLineInfo *bars = list.data();
    zk_indicator_steps::State state;
    for (qsizetype i = 0; i < list.size(); ++i)
        step(bars, i, state);
}

// A price field that reads as a number no price can be: not finite (also an exponent past
// what a double holds), negative, or beyond any exchange's range. A field that is no number
// at all is not one of these: it reads as 0.
bool zkImpossiblePrice(QStringView field)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    // An overflowing number such as "1e999" fails to convert but yields infinity, which tells it
    // from plain text such as "abc", which yields 0 and is let through.
    if (!ok)
        return std::isinf(value) || std::isnan(value);
    return !quote_bounds::isLevel(value);
}

// The same for a volume: negative, past the range, or digits too many for any count.
bool zkImpossibleVolume(QStringView field)
{
    const QStringView text = field.trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (ok)
        return value < 0 || value > ZkDataUtil::maxVolume;
    // Conversion has failed here. If only digits remain after the sign, the number was too long
    // for 64 bits and is impossible; "12.5" or "abc" is merely unreadable and later reads as 0.
    const QStringView digits = text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
    return isAsciiDigits(digits);
}

} // namespace

// ---- Text formats ----

double ZkDataUtil::readDecimal(QStringView field)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    // "nan", "inf" and overflowing exponents are not numbers a chart can use.
    return ok && std::isfinite(value) ? value : 0.0;
}

qint64 ZkDataUtil::readInteger(QStringView field)
{
    bool ok = false;
    const qint64 value = field.trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}

std::optional<qint64> ZkDataUtil::readTime(QStringView field)
{
    // The field is not trimmed, so a surrounding space makes it invalid. Checking the length first
    // also keeps the fixed offsets below within the text.
    if (field.size() != 14 || !isAsciiDigits(field))
        return std::nullopt;
    const QDate date(digitsValue(field.mid(0, 4)), digitsValue(field.mid(4, 2)),
        digitsValue(field.mid(6, 2)));
    const QTime time(digitsValue(field.mid(8, 2)), digitsValue(field.mid(10, 2)),
        digitsValue(field.mid(12, 2)));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    return local.toMSecsSinceEpoch();
}

QString ZkDataUtil::formatTimeStr(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime)
        .toString(QStringLiteral("yyyyMMddHHmmss"));
}

std::optional<KLineInfo> ZkDataUtil::parseKLineStr(const QString &text)
{
    const QList<QStringView> fields = QStringView(text).split(u'|');
    if (fields.size() < 7)
        return std::nullopt;
    const std::optional<qint64> time = readTime(fields[6]);
    if (!time)
        return std::nullopt;
    // Close, high, low and open are checked. Field 2 is left out, so an odd auxiliary value does
    // not reject the bar.
    for (const int price : { 0, 1, 3, 4 }) {
        if (zkImpossiblePrice(fields[price]))
            return std::nullopt;
    }
    if (zkImpossibleVolume(fields[5]))
        return std::nullopt;
    KLineInfo bar;
    bar.close = readDecimal(fields[0]);
    bar.high = readDecimal(fields[1]);
    bar.auxValue = readDecimal(fields[2]);
    bar.low = readDecimal(fields[3]);
    bar.open = readDecimal(fields[4]);
    bar.volume = readInteger(fields[5]);
    bar.timeStr = fields[6].toString();
    bar.time = *time;
    return bar;
}

std::optional<QList<KLineInfo>> ZkDataUtil::parseKLineList(const QStringList &newestFirst)
{
    QList<KLineInfo> bars;
    bars.reserve(newestFirst.size());
    // Walking backwards turns the newest-first reply into time order. An empty reply gives an
    // empty list, not a missing value.
    for (qsizetype i = newestFirst.size() - 1; i >= 0; --i) {
        std::optional<KLineInfo> bar = parseKLineStr(newestFirst[i]);
        if (!bar)
            return std::nullopt;
        bars.append(std::move(*bar));
    }
    return bars;
}

// Splits the payload into records and carries the previous close from the first one to all later
// points. Empty text is a single record with too few fields, so the result has no points and no
// preClose.
std::optional<MinuteChartParamInfo> ZkDataUtil::parseMinuteStr(const QString &text)
{
    MinuteChartParamInfo info;
    double previousClose = 0.0;
    const QList<QStringView> records = QStringView(text).split(u'+');
    for (qsizetype index = 0; index < records.size(); ++index) {
        QList<QStringView> fields = records[index].split(u'|');
        if (fields.size() < 4)
            continue;
        if (index == 0) {
            // A first record without its own previous close: its price stands in for it.
            if (fields.size() == 4)
                fields.prepend(fields[1]);
            if (zkImpossiblePrice(fields[0]))
                return std::nullopt;
            previousClose = readDecimal(fields[0]);
            info.preClose = previousClose;
            // With the previous close removed, the first record has the same layout as the others:
            // average, price, volume, time at 0 to 3.
            fields.removeFirst();
        }
        const std::optional<qint64> time = readTime(fields[3]);
        if (!time)
            return std::nullopt;
        if (zkImpossiblePrice(fields[0]) || zkImpossiblePrice(fields[1])
            || zkImpossibleVolume(fields[2]))
            return std::nullopt;
        MinuteInfo point;
        point.avgPrice = readDecimal(fields[0]);
        point.price = readDecimal(fields[1]);
        point.volume = readInteger(fields[2]);
        point.timeStr = fields[3].toString();
        point.time = *time;
        point.change = point.price - previousClose;
        // A previous close of 0 would divide by zero, so the percentage then stays 0. With a
        // previous close of 8 and a price of 8.5, the change is 0.5 and the percentage 6.25.
        if (point.change != 0 && previousClose != 0) {
            bool ok = false;
            const double rounded
                = AppTool::toFixed(point.change / previousClose * 100, 2).toDouble(&ok);
            point.changePercent = ok ? rounded : 0.0;
        }
        info.minuteList.append(std::move(point));
    }
    return info;
}

// ---- Indicators ----

void ZkDataUtil::calculate(QList<KLineInfo> &list)
{
    calcMA(list);
    calcBOLL(list);
    calcMACD(list);
    calcRSI(list);
    calcKDJ(list);
}

void ZkDataUtil::calcMA(QList<KLineInfo> &list)
{
    KLineInfo *bars = list.data();
    for (int slot = 0; slot < 4; ++slot) {
        // Each of the four averages needs a sum of its own, started at 0 for its pass over the
        // bars.
        double sum = 0;
        for (qsizetype i = 0; i < list.size(); ++i)
            zk_indicator_steps::maStep(bars, i, slot, sum);
    }
}

void ZkDataUtil::calcBOLL(QList<KLineInfo> &list)
{
    // bollStep takes no running state, so the lambda drops the argument that forEachBar passes.
    forEachBar(list, [](KLineInfo *bars, qsizetype i, zk_indicator_steps::State &) {
        zk_indicator_steps::bollStep(bars, i);
    });
}

void ZkDataUtil::calcMACD(QList<KLineInfo> &list)
{
    forEachBar(list, zk_indicator_steps::macdStep);
}

void ZkDataUtil::calcRSI(QList<KLineInfo> &list)
{
    forEachBar(list, zk_indicator_steps::klineRsiStep);
}

void ZkDataUtil::calcKDJ(QList<KLineInfo> &list)
{
    forEachBar(list, zk_indicator_steps::kdjStep);
}

void ZkDataUtil::calcMinuteRSI(QList<MinuteInfo> &list)
{
    MinuteInfo *points = list.data();
    double gain = 0;
    double absChange = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The first point has no predecessor, so its change counts as 0.
        const double change = i == 0 ? 0 : points[i].price - points[i - 1].price;
        const double value = zk_indicator_steps::rsiStep(change, i, 7, gain, absChange);
        // The step also runs for points 0 to 6, so that gain and absChange carry on from the
        // start, but those points show 0 because seven changes are not yet behind them.
        points[i].rsi = i < 7 ? 0 : value;
    }
}

// The bar's own open and close decide first; only a flat bar is compared with the previous close.
// Open and close of 10 after a close of 10.2 give dnColor. The first bar compares with 0, so a
// flat one with a positive close gets upColor. An index outside the list gives pColor.
QRgb ZkDataUtil::getKLineUpDownColor(qsizetype index, const QList<KLineInfo> &list)
{
    if (index < 0 || index >= list.size())
        return zk_chart_config::pColor;
    const double previous = index == 0 ? 0 : list[index - 1].close;
    const double open = list[index].open;
    const double close = list[index].close;
    if (open > close)
        return zk_chart_config::dnColor;
    if (open < close)
        return zk_chart_config::upColor;
    if (close > previous)
        return zk_chart_config::upColor;
    if (close < previous)
        return zk_chart_config::dnColor;
    return zk_chart_config::pColor;
}

// ---- Trading periods ----

std::optional<int> ZkDataUtil::getTimeMinuteCount(const QString &hhmm)
{
    const QList<QStringView> parts = QStringView(hhmm).trimmed().split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    for (QStringView part : parts) {
        // One or two digits are accepted on either side, so "9:30" and "09:30" both give 570.
        if (part.size() > 2 || !isAsciiDigits(part))
            return std::nullopt;
    }
    const int hours = digitsValue(parts[0]);
    const int minutes = digitsValue(parts[1]);
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::optional<QList<ZkTradingSession>> ZkDataUtil::parseTradeTime(const QString &periods)
{
    // One bad part rejects the whole string, and so does an empty string, because its single part
    // has no two ends. An end before its start is not rejected here.
    QList<ZkTradingSession> sessions;
    for (QStringView part : QStringView(periods).split(u'|')) {
        const QStringView session = part.trimmed();
        const QList<QStringView> ends = session.split(u'-');
        if (ends.size() != 2)
            return std::nullopt;
        const std::optional<int> start = getTimeMinuteCount(ends[0].toString());
        const std::optional<int> end = getTimeMinuteCount(ends[1].toString());
        if (!start || !end)
            return std::nullopt;
        sessions.append({*start, *end, session.toString()});
    }
    return sessions;
}

int ZkDataUtil::getMinuteCountByMilliseconds(qint64 t)
{
    const QTime time = QDateTime::fromMSecsSinceEpoch(t, Qt::LocalTime).time();
    return time.hour() * 60 + time.minute();
}

std::optional<bool> ZkDataUtil::isTimeOut(const QString &periods, qint64 t)
{
    const auto sessions = parseTradeTime(periods);
    if (!sessions)
        return std::nullopt;
    const int m = getMinuteCountByMilliseconds(t);
    for (const ZkTradingSession &session : *sessions) {
        if (session.contains(m))
            return false;
    }
    return true;
}

std::optional<QString> ZkDataUtil::getChangci(const QString &periods, qint64 t)
{
    const auto sessions = parseTradeTime(periods);
    if (!sessions)
        return std::nullopt;
    const int m = getMinuteCountByMilliseconds(t);
    QString found;
    for (const ZkTradingSession &session : *sessions) {
        // The loop goes on after a match, so the later session wins when two hold the same minute.
        if (session.contains(m))
            found = session.text;
    }
    return found;
}

std::optional<qint64> ZkDataUtil::getJiaoYi(const QString &periods, qint64 t)
{
    const auto sessions = parseTradeTime(periods);
    if (!sessions)
        return std::nullopt;
    const int m = getMinuteCountByMilliseconds(t);
    qint64 result = 0;
    for (const ZkTradingSession &session : *sessions) {
        if (session.contains(m))
            return t;
        // Each session already over overwrites the result, so the last such session in the string
        // counts. With 09:30-12:00 and 13:00-16:00, 12:20 is 20 minutes past the first end and
        // moves back to 12:00. Seconds in t are kept.
        if (m > session.end)
            result = t - qint64(m - session.end) * kMinuteMs;
    }
    return result;
}

std::optional<int> ZkDataUtil::getStartTime(const QString &periods, qint64 t, int period,
    int stockType)
{
    const auto sessions = parseTradeTime(periods);
    if (!sessions)
        return std::nullopt;
    // A period of 0 would make the remainder below divide by zero.
    period = std::max(1, period);
    const int m = getMinuteCountByMilliseconds(t);
    int result = 0;
    for (const ZkTradingSession &session : *sessions) {
        if (!session.contains(m))
            continue;
        result = m - session.start;
        const int b = (m - session.start) % period;
        // A US session ending at 23:59 runs its last bar up to midnight.
        const int end = stockType == 2 ? session.end + 1 : session.end;
        // m + period − b is the minute at which the current bar would end. For a session
        // 09:30-11:45 and 60 minutes, 11:35 has 125 minutes elapsed and b = 5, so the bar would
        // end at 12:30; the result is the full session length, 135.
        if (end < m + period - b)
            result = session.end - session.start;
    }
    return result;
}

int ZkDataUtil::periodLength(int tab)
{
    // Tabs not listed count as one minute. The 0 of tab 6 means that there is no bar end to
    // compute, and callers return t unchanged.
    switch (tab) {
    case 2: return 5;
    case 3: return 10;
    case 4: return 30;
    case 5: return 60;
    case 6: return 0;
    default: return 1;
    }
}

std::optional<qint64> ZkDataUtil::calTime(const QString &periods, qint64 t, int tab, int stockType)
{
    const int period = periodLength(tab);
    // Runs before the check for period 0, so a malformed session string gives no value even for
    // the daily tab.
    const std::optional<int> elapsed = getStartTime(periods, t, std::max(1, period), stockType);
    if (!elapsed)
        return std::nullopt;
    if (period == 0)
        return t;
    // In a session from 09:30 with 5-minute bars, 09:32 has 2 minutes elapsed and moves 3 on to
    // 09:35. At exactly 09:35 the remainder is 0 and a whole period is added, giving 09:40.
    // getJiaoYi then pulls an end that falls after a session back to its close.
    const qint64 e = floorMod(*elapsed, period);
    const qint64 f = floorToMinute(t + (period - e) * kMinuteMs);
    return getJiaoYi(periods, f);
}

std::optional<qint64> ZkDataUtil::calTime2(const QString &periods, qint64 t, int tab)
{
    const auto sessions = parseTradeTime(periods);
    if (!sessions)
        return std::nullopt;
    const int period = periodLength(tab);
    if (period == 0)
        return t;
    const int m = getMinuteCountByMilliseconds(t);
    int index = 0;
    for (qsizetype i = 0; i < sessions->size(); ++i) {
        if ((*sessions)[i].contains(m))
            index = int(i);
    }
    const ZkMinuteMap &minuteMap = map();
    const std::optional<int> slot = minuteMap.slotOf(m);
    if (!slot)
        return std::nullopt;
    // Counted with every session boundary once (the minutes 12:00 and 13:00 are one point of
    // the continuous trading time), the bar ends at the next multiple of the period.
    const int position = *slot - index;
    // If slots run on from 0 through 09:30-12:00 and 13:00-16:00, 11:45 is position 135 and its
    // hourly bar ends at position 180. The loop below finds that in the second session, as slot
    // 181, which is 13:30.
    const int endPosition = position + period - int(floorMod(position, period));
    // Back to a slot through the session holding that position: the first one, so a bar that
    // ends on a boundary ends at the earlier session's close.
    std::optional<int> target;
    int counter = 0;
    for (qsizetype k = 0; k < sessions->size() && !target; ++k) {
        const ZkTradingSession &session = (*sessions)[k];
        const int length = std::max(0, session.end - session.start + 1);
        // Each earlier session shifts the range down by one, because its boundary is shared. With
        // 151 and 181 minutes, the sessions cover positions 0 to 150 and 150 to 330.
        if (length > 0 && counter - k <= endPosition && endPosition <= counter + length - 1 - k)
            target = endPosition + int(k);
        counter += length;
    }
    std::optional<int> g = target ? minuteMap.minuteOf(*target) : std::nullopt;
    // A bar running past the last session ends at the map's last slot. The dereference relies on
    // the map not being empty, which the slot found above shows.
    if (!g)
        g = minuteMap.minuteOf(*minuteMap.lastKeySlot());
    int end = *g;
    // Sessions written across midnight: the bar ends on the next day.
    if (end < m)
        end += ZkMinuteMap::kMinutesPerDay;
    return floorToMinute(t + qint64(end - m) * kMinuteMs);
}

std::optional<qint64> ZkDataUtil::calTime3(qint64 t, int tab)
{
    const int period = periodLength(tab);
    if (period == 0)
        return t;
    const int m = getMinuteCountByMilliseconds(t);
    const ZkMinuteMap &minuteMap = map();
    const std::optional<int> slot = minuteMap.slotOf(m);
    if (!slot)
        return std::nullopt;
    // Counts slots directly, without merging session boundaries as calTime2 does. With 60 minutes,
    // slot 75 leads to 120, and slot 120 itself leads to 180.
    const int target = *slot + period - int(floorMod(*slot, period));
    std::optional<int> g = minuteMap.minuteOf(target);
    if (!g)
        g = minuteMap.minuteOf(*minuteMap.lastKeySlot());
    int end = *g;
    if (end < m)
        end += ZkMinuteMap::kMinutesPerDay;
    return floorToMinute(t + qint64(end - m) * kMinuteMs);
}

std::optional<int> ZkDataUtil::getKey(int slot)
{
    return map().minuteOf(slot);
}

std::optional<ZkMinuteMap> ZkDataUtil::buildMinuteMap(const QString &periods)
{
    const auto sessions = parseTradeTime(periods);
    if (!sessions)
        return std::nullopt;
    // Only builds the map; the hourly bar ends do not use it until it is passed to setMap.
    return ZkMinuteMap::fromSessions(*sessions);
}

namespace {
ZkMinuteMap &sharedMap()
{
    // Created on first use and kept for the life of the process. map() hands out a reference to
    // this one object, so a later setMap or resetMap changes what a holder of that reference
    // reads.
    static ZkMinuteMap map;
    return map;
}
} // namespace

const ZkMinuteMap &ZkDataUtil::map()
{
    return sharedMap();
}

void ZkDataUtil::setMap(const ZkMinuteMap &map)
{
    sharedMap() = map;
}

void ZkDataUtil::resetMap()
{
    sharedMap() = ZkMinuteMap();
}
