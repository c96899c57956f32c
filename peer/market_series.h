#pragma once
// The test peer's market history: each market's trading calendar (sessions of a trading day,
// Monday to Friday, in local wall-clock time) and one deterministic minute series per
// instrument, from which the K-line bars of every period and the minute points of the day are
// cut. Bars are stamped with the end of their period, lie inside the sessions and stop at the
// bar that holds the moment asked for; the last trading day's volume is the quote's.
//
// The daily closes are one walk per instrument, pinned at a fixed anchor day (the listed close
// and last price are that day's previous close and close) and seeded by the instrument: a day's
// bars are the same whichever day the peer started on. A day the quote stream traded in keeps
// the stream's minutes, and the next day opens from the stream's last price.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace peer {

// One market's trading day. Sessions are minutes from the trading day's midnight; a session
// written after midnight ("21:30-23:59|00:00-04:00") lies on the next date, and sessions that
// touch (23:59 and 00:00) are one stretch of trading time.
class MarketCalendar
{
public:
    struct Session
    {
        int start = 0; // minutes from the trading day's midnight
        int end = 0;
    };

    // The sessions of a trading-period string ("09:30-11:30|13:00-15:00"); nothing for a
    // malformed one.
    static std::optional<MarketCalendar> fromPeriods(const QString &periods);
    // The trading-period string of a market type (1 Hong Kong, 2 US, anything else A-shares).
    static QString periodsOfType(int type);
    static MarketCalendar ofType(int type);

    static bool isTradingDay(const QDate &day) { return day.dayOfWeek() <= 5; }
    static QDate previousTradingDay(QDate day);
    // `day` when the markets keep it, else the next day they do.
    static QDate tradingDayFrom(QDate day);

    // Minutes of trading time in one day (A-shares 240, Hong Kong 330, US 390).
    int length() const { return m_length; }
    const QList<Session> &sessions() const { return m_sessions; }

    // The wall-clock moment at `position` minutes of trading time into `day`; a position on the
    // boundary of two sessions is the earlier session's close.
    QDateTime momentOf(const QDate &day, int position) const;
    // The same as minutes from the trading day's midnight.
    int minuteAt(int position) const;
    // Stamp of a trading day's daily bar: its date at the time of day of its close.
    QDateTime dailyStamp(const QDate &day) const;

    // Where the market stands at `t`: the trading day, the trading time passed in it (minutes,
    // fractional) and whether a session is running. Before a day's open the previous trading
    // day stands at its close.
    struct Point
    {
        QDate day;
        double position = 0;
        bool open = false;
    };
    Point pointAt(const QDateTime &t) const;
    // Minutes of the day begun at `p`: while a session runs, the minute under way counts; a
    // minute starts on the dot, as a quote on the dot opens the next bar.
    int minutesBegun(const Point &p) const;

private:
    QList<Session> m_sessions;
    int m_length = 0;
};

// The size of the history's minute moves: a minute's log return is this times (u + v - 1) for
// two uniform numbers u and v, a standard deviation of kMinuteMove / sqrt(6).
inline constexpr double kMinuteMove = 0.0015;

// An index or a plate trades no shares of its own: its volume is its constituents' shares traded
// and its turnover their money. The demo puts their average price per share at the index's level
// over this divisor, so a day's money is its level-weighted amount (each trade's level × its
// quantity, what a stock's turnover is) divided by it, and its average price stays its average
// level (上证指数 at 3,430 trades its shares at about 11.43 each).
inline constexpr double kIndexLevelPerShare = 300;
inline double constituentsTurnover(double levelAmount) { return levelAmount / kIndexLevelPerShare; }

// One bar: open, high, low, close and volume, stamped with the end of its period.
struct SeriesBar
{
    QDateTime end;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    qint64 volume = 0;
    double amount = 0; // traded amount (an index's: level × volume); 0: close × volume
};

// What the series of one instrument is made from.
struct SeriesInput
{
    QString innerCode;
    qint64 seed = 0;
    MarketCalendar calendar;
    // The anchor of the walk of daily closes: on `anchorDay` the previous close is
    // `anchorPreClose` and the close `anchorClose`; every other day's close follows from them.
    QDate anchorDay;
    double anchorPreClose = 0;
    double anchorClose = 0;
    QDateTime asOf; // the moment the data end at
    // Quantities traded by the quote stream, by the end of the minute they fell in (ms since
    // the epoch), over any number of days; a day's first streamed minute is where the stream
    // took over from the series that day.
    QMap<qint64, qint64> streamed;
    // The stream's minutes (prices, volume, amount) by the same ends.
    QMap<qint64, SeriesBar> streamedBars;
    // The market (1 Hong Kong, 2 US, 3 A-shares; 0 an index): prices lie on its steps.
    int marketType = 0;
};

class MarketSeries
{
public:
    explicit MarketSeries(SeriesInput input);

    // The last trading day of the data and how far into it they go.
    const MarketCalendar::Point &point() const { return m_point; }
    // The previous close of that day: the day before's close (the stream's last price when it
    // traded that day), and where the day's history walks to by its close.
    double preClose() const { return m_preClose; }
    double dayClose() const { return m_dayClose; }
    // A fixed day the walks of every instrument are pinned at (the demo day of the tests).
    static QDate anchorDay() { return QDate(2026, 12, 14); }

    // Bars of `minutes` each (1, 5, 10, 30, 60), newest first, at most `limit`.
    QList<SeriesBar> intraday(int minutes, int limit) const;
    // Daily bars (days 1), weekly (7) or monthly (30), newest first, at most `limit`.
    QList<SeriesBar> daily(int days, int limit) const;
    // The minutes of the last trading day so far, oldest first.
    QList<SeriesBar> minutesOfDay() const;
    // The last price of the last trading day so far: the close of the last of its minutes
    // (minutesOfDay()), worked out without building them while the stream has not traded it.
    double lastClose() const;
    // The close of trading day `day` as the daily bars have it: a day before the last one its
    // last trade, the last day (or a later one) its last price so far.
    double closeOn(const QDate &day) const;
    // The last trading day's volume so far: the series up to the stream, then the stream.
    qint64 dayVolume() const;
    // Where the day stands at `asOf` by the series alone (before any stream): its open, the
    // high and low of the minutes begun (the one under way whole, as the day's bars have it),
    // the last price, the volume and amount of the minutes begun, and a usual minute's volume.
    struct Standing
    {
        double open = 0;
        double high = 0;
        double low = 0;
        double last = 0;
        qint64 volume = 0;
        double amount = 0;
        qint64 minuteVolume = 0;
    };
    Standing standing() const;
    // The series' volume of the last trading day up to `t` (the minutes begun by then).
    qint64 volumeUntil(const QDateTime &t) const;
    // The minutes of the last trading day begun by `asOf`.
    int minutesStarted() const { return m_started; }
    // The average volume of the same minutes (the first minutesStarted() of a day) over the
    // `days` trading days before the last one, as those days' bars have them (a day the stream
    // traded with its trades): what the day's volume so far is set against for its volume ratio.
    double usualVolumeSoFar(int days) const;

private:
    // What the stream traded within one trading day.
    struct DayStream
    {
        QMap<qint64, qint64> volume;
        QMap<qint64, SeriesBar> bars;
        bool isEmpty() const { return volume.isEmpty() && bars.isEmpty(); }
    };
    DayStream streamOf(const QDate &day) const;
    // The close of trading day `day` by the walk alone: walked out from the anchor day one
    // trading day at a time (and kept), so that a day's close is the same number whichever day
    // it is asked from.
    double walkClose(const QDate &day) const;
    // The close the next day opens from: the stream's last price on a day it traded, else the
    // walk's close `walk`.
    double closeOf(const QDate &day, double walk) const;
    // One minute's step of `day`'s walk (a log return, before the walk is bent to its end).
    double walkStep(const QDate &day, int minute) const;
    // Where a walk from `startPrice` is bent to end (a log return): at `endPrice`, else where
    // its steps (summed to `stepsCount`) take it.
    static double walkTarget(double startPrice, std::optional<double> endPrice, double stepsCount);
    // The close of minute `k` of a walk of `count` minutes from `startPrice` bent to `target`:
    // `stepsK` and `stepsCount` are its steps summed up to `k` and `count`; the last minute
    // closes on `endPrice` when there is one.
    static double walkedClose(double startPrice, std::optional<double> endPrice, double target,
                              int count, int k, double stepsK, double stepsCount);
    // The first `count` minutes of `day`, walking from `startPrice` to `endPrice` (the day's
    // close, or the last price of the day under way); stamped with their ends when asked.
    QList<SeriesBar> minutesOf(const QDate &day, int count, double startPrice,
                               std::optional<double> endPrice, bool stamped) const;
    // The first `count` minutes of `day` walking from `open` to `close`, with what the stream
    // traded that day in them.
    QList<SeriesBar> tradedMinutes(const QDate &day, int count, double open, double close,
                                   const DayStream &stream) const;
    // A past day's whole minutes, from the day before's close.
    QList<SeriesBar> pastMinutes(const QDate &day) const;
    // The log return of a whole past day.
    double dayReturn(const QDate &day) const;
    // The volume of `day`'s `minute`: the series', or the stream's once it took over.
    qint64 volumeOfMinute(const QDate &day, const DayStream &stream, int minute,
                          qint64 seriesVolume) const;
    double noise(const QDate &day, int minute, int salt) const;
    qint64 minuteVolume(const QDate &day, int minute) const;

    SeriesInput m_in;
    MarketCalendar::Point m_point;
    int m_started = 0; // minutes of the last day begun by `asOf`
    double m_preClose = 0;
    double m_dayClose = 0;
    DayStream m_stream; // the stream of the last day
    mutable std::vector<double> m_after; // closes from the anchor day on
    mutable std::vector<double> m_before; // closes from the day before the anchor day back
};

// Bars as the K-line reply's "strkline" texts: close|high|0|low|open|volume|yyyyMMddHHmmss,
// prices on the steps of market `type` (0: three decimals, no steps).
QString barText(const SeriesBar &bar, int type = 0);
// The minute reply's payload of the day's minutes against the previous close.
QString minuteText(const QList<SeriesBar> &minutes, double preClose, int type = 0);

} // namespace peer
