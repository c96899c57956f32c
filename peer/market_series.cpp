/*
 * Makes up a repeatable price and volume history for one instrument from a seed and an anchor
 * close, and lays the live quote stream's minutes over it. The calendar turns clock time into
 * trading minutes counted from the open, and the series works in those minutes. Its constructor
 * fixes the current day, the minutes begun, that day's stream and two closes; the bar, price and
 * volume methods read these. Days are computed from hashed noise instead of being stored, so the
 * same input gives the same bars. The text functions at the end turn finished bars into records.
 */
#include "market_series.h"

#include <QStringList>

#include "price_steps.h"
#include <algorithm>
#include <cmath>

namespace peer {

namespace {

constexpr qint64 kSeriesMinuteMs = 60 * 1000;
// The furthest back a point is looked for: past any run of days without trading.
constexpr int kSeriesDaysBack = 14;

// Minutes since midnight, so "09:30" gives 570. Hours stop at 23, so "24:00" is refused like any
// malformed text.
std::optional<int> seriesMinuteOfText(const QString &hhmm)
{
    const QStringList parts = hhmm.trimmed().split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool okH = false, okM = false;
    const int h = parts.at(0).toInt(&okH);
    const int m = parts.at(1).toInt(&okM);
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

// Session minutes are added to this local midnight, while pointAt() takes the date from its
// argument, so moments passed in need to be local time too.
QDateTime seriesMidnight(const QDate &day) { return QDateTime(day, QTime(0, 0), Qt::LocalTime); }

// The SplitMix64 step used as a hash: neighbouring keys give unrelated results, and the unsigned
// overflow is intended. Changing a constant changes the whole made-up history.
quint64 seriesMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

QString seriesNum(double v) { return QString::number(std::round(v * 1000.0) / 1000.0, 'f', 3); }

} // namespace

// Reads "start-end" parts joined by "|" into sessions in minutes from the trading day's midnight.
// "21:30-23:59|00:00-04:00" first gives 1290 to 1439; the second part starts earlier than that
// end, so it moves a day on to 1440 to 1680 and, only one minute apart, joins the first. The
// result is one session of 390 minutes.
std::optional<MarketCalendar> MarketCalendar::fromPeriods(const QString &periods)
{
    MarketCalendar calendar;
    int offset = 0;
    for (const QString &part : periods.split(u'|')) {
        const QStringList ends = part.split(u'-');
        if (ends.size() != 2)
            return std::nullopt;
        const std::optional<int> start = seriesMinuteOfText(ends.at(0));
        const std::optional<int> end = seriesMinuteOfText(ends.at(1));
        // A part may not run past midnight itself; such a session has to be written as two parts.
        if (!start || !end || *start > *end)
            return std::nullopt;
        Session s { *start + offset, *end + offset };
        if (!calendar.m_sessions.isEmpty() && s.start < calendar.m_sessions.last().end) {
            // Written after midnight: the next date.
            offset += 24 * 60;
            // This part was computed with the old offset, so it is moved by hand; the parts after
            // it get the day from offset.
            s = { s.start + 24 * 60, s.end + 24 * 60 };
        }
        if (!calendar.m_sessions.isEmpty() && s.start - calendar.m_sessions.last().end <= 1)
            calendar.m_sessions.last().end = s.end; // 23:59 and 00:00: no break
        else
            calendar.m_sessions.append(s);
    }
    if (calendar.m_sessions.isEmpty())
        return std::nullopt;
    for (const Session &s : std::as_const(calendar.m_sessions))
        calendar.m_length += s.end - s.start;
    // Later code divides by the length and clamps to 1..length, which needs at least one minute.
    if (calendar.m_length <= 0)
        return std::nullopt;
    return calendar;
}

// A type without its own case, 0 included, gets the last entry's four-hour day.
QString MarketCalendar::periodsOfType(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("09:30-12:00|13:00-16:00");
    case 2:
        return QStringLiteral("21:30-23:59|00:00-04:00");
    default:
        return QStringLiteral("09:30-11:30|13:00-15:00");
    }
}

// Dereferenced without a check, so each text in periodsOfType() has to parse.
MarketCalendar MarketCalendar::ofType(int type) { return *fromPeriods(periodsOfType(type)); }

// Steps back before it tests, so the given day itself is never the result.
QDate MarketCalendar::previousTradingDay(QDate day)
{
    do
        day = day.addDays(-1);
    while (!isTradingDay(day));
    return day;
}

QDate MarketCalendar::tradingDayFrom(QDate day)
{
    // An invalid date ends the loop and is returned as it is.
    while (day.isValid() && !isTradingDay(day))
        day = day.addDays(1);
    return day;
}

// The minute of the day at which trading minute `position` ends. A position on a session's edge
// belongs to the earlier session: with 09:30-11:30|13:00-15:00, position 120 gives 11:30 and 121
// gives 13:01. Positions past the end give the close.
int MarketCalendar::minuteAt(int position) const
{
    int passed = 0;
    for (const Session &s : m_sessions) {
        const int length = s.end - s.start;
        if (position <= passed + length)
            return s.start + std::max(0, position - passed);
        passed += length;
    }
    return m_sessions.last().end;
}

// Minutes beyond 1440 roll into the next date: position 390 of a 21:30 to 04:00 day is 04:00 on
// the following date.
QDateTime MarketCalendar::momentOf(const QDate &day, int position) const
{
    return seriesMidnight(day).addSecs(qint64(minuteAt(position)) * 60);
}

QDateTime MarketCalendar::dailyStamp(const QDate &day) const
{
    // The remainder keeps the stamp on the trading day's own date: a close at minute 1680 becomes
    // 04:00 of `day`, not of the day after.
    return seriesMidnight(day).addSecs(qint64(m_sessions.last().end % (24 * 60)) * 60);
}

// Finds the trading day that t belongs to and how many trading minutes of it have passed. With a
// 21:30 to 04:00 session, 02:00 on a Tuesday is before Tuesday's open, so Monday is tried: minute
// 1560 less 1290 gives position 270, open. In a break the position stands at the sessions already
// passed.
MarketCalendar::Point MarketCalendar::pointAt(const QDateTime &t) const
{
    QDate day = t.date();
    for (int back = 0; back < kSeriesDaysBack; ++back, day = day.addDays(-1)) {
        if (!isTradingDay(day))
            continue;
        const double x = double(seriesMidnight(day).msecsTo(t)) / kSeriesMinuteMs;
        if (x < m_sessions.first().start)
            continue;
        double passed = 0;
        for (const Session &s : m_sessions) {
            if (x < s.start)
                return { day, passed, false };
            // The end is exclusive: at 11:30 sharp the morning session is closed with its full 120
            // minutes passed.
            if (x < s.end)
                return { day, passed + x - s.start, true };
            passed += s.end - s.start;
        }
        return { day, double(m_length), false };
    }
    // No day in the window matched, so the last trading day counts as finished.
    return { previousTradingDay(t.date()), double(m_length), false };
}

int MarketCalendar::minutesBegun(const Point &p) const
{
    // The minute under way is the day's last bar.
    const int count = p.open ? int(std::floor(p.position)) + 1 : int(std::ceil(p.position));
    // At position 45.5 of an open market this gives 46. The lower bound of 1 means the current day
    // has a bar even at the opening instant, which lets callers use first() and last().
    return std::clamp(count, 1, m_length);
}

MarketSeries::MarketSeries(SeriesInput input)
    : m_in(std::move(input))
{
    // The order matters: the later lines read m_point, and m_stream holds the stream of that day
    // only. m_dayClose is where the made-up walk would end, while m_preClose takes the stream's
    // last price if the day before was streamed.
    m_point = m_in.calendar.pointAt(m_in.asOf);
    m_started = m_in.calendar.minutesBegun(m_point);
    m_stream = streamOf(m_point.day);
    m_dayClose = walkClose(m_point.day);
    const QDate before = MarketCalendar::previousTradingDay(m_point.day);
    m_preClose = closeOf(before, walkClose(before));
}

MarketSeries::DayStream MarketSeries::streamOf(const QDate &day) const
{
    DayStream out;
    if (m_in.streamed.isEmpty() && m_in.streamedBars.isEmpty())
        return out;
    // The minutes that end inside the day's sessions.
    const qint64 midnight = seriesMidnight(day).toMSecsSinceEpoch();
    // Keys are minute ends in milliseconds, so an entry stamped exactly at the open lies before
    // trading and is left out by from + 1, while one stamped at the close is kept.
    const qint64 from = midnight + qint64(m_in.calendar.sessions().first().start) * kSeriesMinuteMs;
    const qint64 to = midnight + qint64(m_in.calendar.sessions().last().end) * kSeriesMinuteMs;
    for (auto it = m_in.streamed.lowerBound(from + 1); it != m_in.streamed.cend() && it.key() <= to;
         ++it)
        out.volume.insert(it.key(), it.value());
    for (auto it = m_in.streamedBars.lowerBound(from + 1);
         it != m_in.streamedBars.cend() && it.key() <= to; ++it)
        out.bars.insert(it.key(), it.value());
    return out;
}

// The made-up close of a day, walked by daily returns from the anchor's close. m_after[i] is the
// close i trading days after the anchor and m_before[i] the one i + 1 days before it. Both grow on
// demand and are kept, so they hold only while the anchor and seed stay the same.
double MarketSeries::walkClose(const QDate &day) const
{
    // Trading days counted from a Monday long past.
    const auto ordinal = [](const QDate &d) {
        static const qint64 kMonday = QDate(1970, 1, 5).toJulianDay();
        const qint64 days = d.toJulianDay() - kMonday;
        // Division truncates toward zero, so negative days are rounded down by hand: -1 gives week
        // -1. A weekend day counts as its Friday.
        const qint64 week = days >= 0 ? days / 7 : -((-days + 6) / 7);
        return week * 5 + std::min(d.dayOfWeek(), 5) - 1;
    };
    const auto dayOf = [](qint64 n) {
        static const qint64 kMonday = QDate(1970, 1, 5).toJulianDay();
        // The reverse of ordinal(): 7 is week 1 plus 2 days, a Wednesday, and -1 is the Friday of
        // week -1.
        const qint64 week = n >= 0 ? n / 5 : -((-n + 4) / 5);
        return QDate::fromJulianDay(kMonday + week * 7 + (n - week * 5));
    };
    const qint64 anchor = ordinal(m_in.anchorDay.isValid() ? m_in.anchorDay : anchorDay());
    const qint64 k = ordinal(day) - anchor;
    if (k >= 0) {
        if (m_after.empty())
            m_after.push_back(m_in.anchorClose);
        while (qint64(m_after.size()) <= k) {
            const QDate next = dayOf(anchor + qint64(m_after.size()));
            m_after.push_back(m_after.back() * std::exp(dayReturn(next)));
        }
        return m_after[size_t(k)];
    }
    // Before the anchor day: each day's close is the next one's less that day's return.
    const qint64 back = -k - 1;
    if (m_before.empty())
        m_before.push_back(m_in.anchorPreClose > 0 ? m_in.anchorPreClose : m_in.anchorClose);
    while (qint64(m_before.size()) <= back) {
        const QDate later = dayOf(anchor - qint64(m_before.size()));
        m_before.push_back(m_before.back() / std::exp(dayReturn(later)));
    }
    return m_before[size_t(back)];
}

double MarketSeries::closeOf(const QDate &day, double walk) const
{
    // The day's last trade: the stream's when it traded that day (the minutes after its last
    // quote stay at its price).
    const DayStream stream = day == m_point.day ? m_stream : streamOf(day);
    // The map is sorted by time, so last() is the latest streamed minute. A day with streamed
    // volume but no bars keeps the walk's close.
    return stream.bars.isEmpty() ? walk : stream.bars.last().close;
}

// A repeatable number from 0 up to but not including 1, made of the hash's top 53 bits. The salt
// keeps uses apart: 1 and 2 move a minute, 3 and 4 set its high and low, 5 and 6 move a day, 7
// sets volume. It fills the four bits below the minute, so a new salt has to stay under 16.
double MarketSeries::noise(const QDate &day, int minute, int salt) const
{
    const quint64 key = seriesMix(quint64(m_in.seed)) ^ (quint64(day.toJulianDay()) << 20)
        ^ (quint64(minute) << 4) ^ quint64(salt);
    return double(seriesMix(key) >> 11) / double(1ull << 53);
}

qint64 MarketSeries::minuteVolume(const QDate &day, int minute) const
{
    // Busier at the open and the close, in whole lots of 100.
    const double x = (minute - 0.5) / m_in.calendar.length();
    // The factor runs from 0.6 at mid-session to nearly 2.2 at both ends. With a base of 300 lots
    // and noise 0.5, a minute near the middle trades about 180 lots, or 18000.
    const double shape = 0.6 + 1.6 * (2 * x - 1) * (2 * x - 1);
    // Some hundreds of lots a minute, about what the quote stream trades.
    const double lots = double(200 + m_in.seed % 800) * shape * (0.5 + noise(day, minute, 7));
    return qint64(std::max(1.0, std::round(lots))) * 100;
}

double MarketSeries::dayReturn(const QDate &day) const
{
    // Two draws less 1 lie between -1 and 1 and cluster around 0, so a day moves at most about 2%.
    // Draws of 0.7 and 0.5 give 0.004, a rise of about 0.4%. Minute 0 is free for this because
    // minutes count from 1.
    return 0.02 * (noise(day, 0, 5) + noise(day, 0, 6) - 1);
}

double MarketSeries::walkStep(const QDate &day, int minute) const
{
    return kMinuteMove * (noise(day, minute, 1) + noise(day, minute, 2) - 1);
}

double MarketSeries::walkTarget(double startPrice, std::optional<double> endPrice,
                                double stepsCount)
{
    // The log distance the walk has to cover. Without a usable end price it is the walk's own sum,
    // which makes the bend zero.
    return endPrice && startPrice > 0 && *endPrice > 0 ? std::log(*endPrice / startPrice)
                                                       : stepsCount;
}

// Spreads the gap between the raw walk and its target evenly over the minutes. From 10 to 10.5 the
// target is 0.0488; if the raw steps sum to 0.01 in all and 0.004 halfway, the halfway value is
// 0.004 + 0.0194 = 0.0234, a price of about 10.24. The last minute returns the end price itself,
// free of rounding.
double MarketSeries::walkedClose(double startPrice, std::optional<double> endPrice, double target,
                                 int count, int k, double stepsK, double stepsCount)
{
    if (k == count && endPrice)
        return *endPrice;
    const double bent = stepsK - double(k) / count * (stepsCount - target);
    return startPrice * std::exp(bent);
}

QList<SeriesBar> MarketSeries::minutesOf(const QDate &day, int count, double startPrice,
                                         std::optional<double> endPrice, bool stamped) const
{
    // A walk of small steps, bent so that it ends on the day's close.
    QList<double> steps(count + 1, 0.0);
    // Running sums, so steps[k] is the raw walk after k minutes and steps[0] is 0.
    for (int k = 1; k <= count; ++k)
        steps[k] = steps[k - 1] + walkStep(day, k);
    const double target = walkTarget(startPrice, endPrice, steps[count]);
    QList<SeriesBar> out;
    out.reserve(count);
    double previous = startPrice;
    for (int k = 1; k <= count; ++k) {
        SeriesBar bar;
        // Unstamped bars skip the calendar lookup for callers that set their own end times.
        if (stamped)
            bar.end = m_in.calendar.momentOf(day, k);
        bar.open = previous;
        bar.close = walkedClose(startPrice, endPrice, target, count, k, steps[k], steps[count]);
        bar.high = std::max(bar.open, bar.close) * (1 + 0.0008 * noise(day, k, 3));
        bar.low = std::min(bar.open, bar.close) * (1 - 0.0008 * noise(day, k, 4));
        bar.volume = minuteVolume(day, k);
        previous = bar.close;
        out.append(bar);
    }
    return out;
}

QList<SeriesBar> MarketSeries::minutesOfDay() const
{
    // The day's whole walk, from the previous close to the day's close: a minute once passed
    // stays as it was, however the clock or the stream moves on.
    return tradedMinutes(m_point.day, m_started, m_preClose, m_dayClose, m_stream);
}

QList<SeriesBar> MarketSeries::tradedMinutes(const QDate &day, int count, double open, double close,
                                             const DayStream &stream) const
{
    QList<SeriesBar> minutes = minutesOf(day, m_in.calendar.length(), open, close, true);
    // Cut only after the full day is walked: walking just `count` minutes would bend the price to
    // the close by now and reprice minutes already shown.
    minutes.resize(count);
    if (stream.isEmpty())
        return minutes;
    // Prices before this moment are the walk's. Without streamed bars, the first streamed volume
    // marks it.
    const qint64 takeOver
        = !stream.bars.isEmpty() ? stream.bars.firstKey() : stream.volume.firstKey();
    for (qsizetype i = 0; i < minutes.size(); ++i) {
        SeriesBar &bar = minutes[i];
        const qint64 end = bar.end.toMSecsSinceEpoch();
        bar.volume = volumeOfMinute(day, stream, int(i) + 1, bar.volume);
        if (end < takeOver)
            continue;
        const auto streamed = stream.bars.constFind(end);
        if (end == takeOver && streamed != stream.bars.constEnd()) {
            // The stream took over inside this minute: its trades join the series'.
            bar.high = std::max(bar.high, streamed->high);
            bar.low = std::min(bar.low, streamed->low);
            bar.close = streamed->close;
            bar.amount = bar.close * double(bar.volume);
            continue;
        }
        // Taken from the minute already overlaid, so a streamed close of 10.20 carries on through
        // the quiet minutes after it.
        const double previous = i > 0 ? minutes[i - 1].close : open;
        if (streamed != stream.bars.constEnd()) {
            bar.open = streamed->open;
            bar.high = streamed->high;
            bar.low = streamed->low;
            bar.close = streamed->close;
            bar.amount = streamed->amount;
        } else {
            // A minute without a trade stays at the price before.
            bar.open = bar.high = bar.low = bar.close = previous;
            bar.amount = previous * double(bar.volume);
        }
    }
    return minutes;
}

// Without a stream this takes a shorter way to the same price as minutesOfDay().last().close, so
// it has to use the same steps and bend as minutesOf().
double MarketSeries::lastClose() const
{
    if (!m_stream.isEmpty())
        return minutesOfDay().last().close;
    // The walk of the whole day is summed for its bend; only the last minute begun is priced.
    const int length = m_in.calendar.length();
    double steps = 0, stepsStarted = 0;
    for (int k = 1; k <= length; ++k) {
        steps += walkStep(m_point.day, k);
        if (k == m_started)
            stepsStarted = steps;
    }
    return walkedClose(m_preClose, m_dayClose, walkTarget(m_preClose, m_dayClose, steps), length,
                       m_started, stepsStarted, steps);
}

double MarketSeries::closeOn(const QDate &day) const
{
    // The current day is not over, so it answers with the price so far instead of the walk's
    // close.
    if (day >= m_point.day)
        return lastClose();
    return closeOf(day, walkClose(day));
}

// Reads the bare walk and leaves the stream out, because quoteReferences() starts the stream from
// this result.
MarketSeries::Standing MarketSeries::standing() const
{
    QList<SeriesBar> minutes
        = minutesOf(m_point.day, m_in.calendar.length(), m_preClose, m_dayClose, true);
    Standing s;
    s.open = minutes.first().open;
    s.high = s.low = s.open;
    for (int k = 1; k <= m_started; ++k) {
        const SeriesBar &m = minutes.at(k - 1);
        s.high = std::max(s.high, m.high);
        s.low = std::min(s.low, m.low);
        s.volume += m.volume;
        s.amount += m.close * double(m.volume);
        s.last = m.close;
    }
    s.minuteVolume = minuteVolume(m_point.day, m_started);
    return s;
}

// Up to and including the minute of the first streamed trade the made-up volume counts, and the
// stream's is added. If that minute has 18000 made up and 2500 streamed, it gives 20500; a later
// minute without streamed trades gives 0.
qint64 MarketSeries::volumeOfMinute(const QDate &day, const DayStream &stream, int minute,
                                    qint64 seriesVolume) const
{
    if (stream.volume.isEmpty())
        return seriesVolume;
    // From its first minute on, the stream's trades are the day's.
    const qint64 end = seriesMidnight(day).toMSecsSinceEpoch()
        + qint64(m_in.calendar.minuteAt(minute)) * kSeriesMinuteMs;
    const qint64 takeOver = stream.volume.firstKey();
    return (end <= takeOver ? seriesVolume : 0) + stream.volume.value(end);
}

qint64 MarketSeries::dayVolume() const
{
    // The minute under way counts with its full made-up volume.
    qint64 total = 0;
    for (int k = 1; k <= m_started; ++k)
        total += volumeOfMinute(m_point.day, m_stream, k, minuteVolume(m_point.day, k));
    return total;
}

// Made-up volume only, without the stream, up to and including the minute of t. A moment on
// another trading day gives 0, as does one before today's open, which pointAt() assigns to the day
// before.
qint64 MarketSeries::volumeUntil(const QDateTime &t) const
{
    const MarketCalendar::Point p = m_in.calendar.pointAt(t);
    if (p.day != m_point.day)
        return 0;
    const int count = m_in.calendar.minutesBegun(p);
    qint64 total = 0;
    for (int k = 1; k <= count; ++k)
        total += minuteVolume(p.day, k);
    return total;
}

namespace {

// The minutes folded into bars that end every `minutes` of trading time and at the close.
QList<SeriesBar> foldMinutes(const QList<SeriesBar> &dayMinutes, int minutes, int length,
                             const MarketCalendar &calendar, const QDate &day)
{
    QList<SeriesBar> bars;
    int currentEnd = -1;
    for (int k = 1; k <= dayMinutes.size(); ++k) {
        const SeriesBar &m = dayMinutes.at(k - 1);
        // Rounds k up to a multiple of `minutes`, capped at the close. Hourly bars of a 330-minute
        // day end at 60, 120 and so on to 300, and the last covers 30 minutes.
        const int end = std::min(length, (k + minutes - 1) / minutes * minutes);
        if (end != currentEnd) {
            SeriesBar bar = m;
            // Stamped afresh, since the minutes of a past day may come without end times.
            bar.end = calendar.momentOf(day, end);
            bars.append(bar);
            currentEnd = end;
            continue;
        }
        SeriesBar &bar = bars.last();
        bar.high = std::max(bar.high, m.high);
        bar.low = std::min(bar.low, m.low);
        bar.close = m.close;
        bar.volume += m.volume;
    }
    return bars;
}

SeriesBar wholeBar(const QList<SeriesBar> &minutes, const QDateTime &stamp)
{
    SeriesBar bar;
    bar.end = stamp;
    // first() and last() need an element, so no minutes give a bar with only its stamp.
    if (minutes.isEmpty())
        return bar;
    bar.open = minutes.first().open;
    bar.close = minutes.last().close;
    bar.high = minutes.first().high;
    bar.low = minutes.first().low;
    for (const SeriesBar &m : minutes) {
        bar.high = std::max(bar.high, m.high);
        bar.low = std::min(bar.low, m.low);
        bar.volume += m.volume;
    }
    return bar;
}

} // namespace

// A past day opens at the close of the trading day before, the streamed one if there is one.
// Without a stream of its own the minutes come unstamped.
QList<SeriesBar> MarketSeries::pastMinutes(const QDate &day) const
{
    const QDate before = MarketCalendar::previousTradingDay(day);
    const double open = closeOf(before, walkClose(before));
    const DayStream stream = streamOf(day);
    if (stream.isEmpty())
        return minutesOf(day, m_in.calendar.length(), open, walkClose(day), false);
    return tradedMinutes(day, m_in.calendar.length(), open, walkClose(day), stream);
}

// The average volume of the previous `days` trading days over as many minutes as today has begun,
// so it compares with dayVolume() at the same time of day.
double MarketSeries::usualVolumeSoFar(int days) const
{
    if (days <= 0)
        return 0;
    qint64 total = 0;
    QDate day = m_point.day;
    for (int i = 0; i < days; ++i) {
        // As pastMinutes() has the day's volumes, without pricing its minutes.
        day = MarketCalendar::previousTradingDay(day);
        const DayStream stream = streamOf(day);
        for (int k = 1; k <= m_started; ++k)
            total += volumeOfMinute(day, stream, k, minuteVolume(day, k));
    }
    return double(total) / days;
}

QList<SeriesBar> MarketSeries::intraday(int minutes, int limit) const
{
    const MarketCalendar &calendar = m_in.calendar;
    const int length = calendar.length();
    // Keeps the division in foldMinutes() valid and a bar within one day.
    minutes = std::clamp(minutes, 1, length);
    QList<SeriesBar> newestFirst;
    QDate day = m_point.day;
    QList<SeriesBar> dayBars = foldMinutes(minutesOfDay(), minutes, length, calendar, day);
    // Goes back a day at a time until the limit is met; a limit of 0 leaves at once with an empty
    // list. With 48 five-minute bars a day and a finished current day, a limit of 100 takes two
    // full days and 4 bars of a third.
    while (true) {
        for (qsizetype i = dayBars.size() - 1; i >= 0 && newestFirst.size() < limit; --i)
            newestFirst.append(dayBars.at(i));
        if (newestFirst.size() >= limit)
            break;
        day = MarketCalendar::previousTradingDay(day);
        dayBars = foldMinutes(pastMinutes(day), minutes, length, calendar, day);
    }
    return newestFirst;
}

QList<SeriesBar> MarketSeries::daily(int days, int limit) const
{
    const MarketCalendar &calendar = m_in.calendar;
    // The group a day's bar falls in: the day itself, its week or its month.
    const auto groupOf = [days](const QDate &d) {
        if (days >= 30)
            return d.year() * 100 + d.month();
        if (days >= 7) {
            int year = 0;
            // The ISO week comes with its own year, so 30 December 2024 falls in week 1 of 2025
            // and shares a bar with the first days of January.
            const int week = d.weekNumber(&year);
            return year * 100 + week;
        }
        return int(d.toJulianDay());
    };
    QList<SeriesBar> newestFirst;
    int group = groupOf(m_point.day);
    // The current bar goes in before the limit is looked at, so the result has at least one bar.
    newestFirst.append(wholeBar(minutesOfDay(), calendar.dailyStamp(m_point.day)));
    QDate day = m_point.day;
    while (true) {
        day = MarketCalendar::previousTradingDay(day);
        const SeriesBar bar = wholeBar(pastMinutes(day), calendar.dailyStamp(day));
        const int g = groupOf(day);
        if (g == group) {
            // An earlier day of the same week or month: it opens the bar.
            SeriesBar &into = newestFirst.last();
            // Days are visited backwards, so the open moves to the earlier day while the close and
            // stamp stay with the latest one.
            into.open = bar.open;
            into.high = std::max(into.high, bar.high);
            into.low = std::min(into.low, bar.low);
            into.volume += bar.volume;
            continue;
        }
        // Checked only when a new group begins; stopping as soon as the count is reached would
        // leave the oldest week or month without its earlier days.
        if (newestFirst.size() >= limit)
            break;
        newestFirst.append(bar);
        group = g;
    }
    return newestFirst;
}

// The fields are close, high, 0, low, open, volume and end time. Prices are put on the type's
// price step; type 0 has none and gets three decimals.
QString barText(const SeriesBar &bar, int type)
{
    const auto price = [type](double v) {
        return type > 0 ? QString::number(onStep(type, v), 'f', priceDecimals(type)) : seriesNum(v);
    };
    // The third value carries nothing here: 0, as a bar the terminal builds from live quotes.
    return QStringLiteral("%1|%2|0|%3|%4|%5|%6")
        .arg(price(bar.close), price(bar.high), price(bar.low), price(bar.open))
        .arg(bar.volume)
        .arg(bar.end.toString(QStringLiteral("yyyyMMddHHmmss")));
}

// Needs the minutes oldest first, because the average is a running one: 100 traded at 10 and then
// 300 at 11 give 4300 / 400 = 10.75. No minutes give an empty text.
QString minuteText(const QList<SeriesBar> &minutes, double preClose, int type)
{
    const auto price = [type](double v) {
        return type > 0 ? QString::number(onStep(type, v), 'f', priceDecimals(type)) : seriesNum(v);
    };
    // The average falls between price steps, so it gets one decimal more than a price.
    const int decimals = type > 0 ? priceDecimals(type) + 1 : 3;
    QStringList records;
    double amount = 0;
    qint64 volume = 0;
    for (const SeriesBar &m : minutes) {
        // Bars of the walk carry no amount of their own, so theirs is close times volume.
        amount += m.amount > 0 ? m.amount : m.close * double(m.volume);
        volume += m.volume;
        const double average = volume > 0 ? amount / double(volume) : m.close;
        const QString stamp = m.end.toString(QStringLiteral("yyyyMMddHHmmss"));
        QStringList fields { QString::number(average, 'f', decimals), price(m.close),
                             QString::number(m.volume), stamp };
        // Only the first record starts with the previous close, so it has five fields and the
        // others four.
        if (records.isEmpty())
            fields.prepend(price(preClose));
        records << fields.join(u'|');
    }
    return records.join(u'+');
}

} // namespace peer
