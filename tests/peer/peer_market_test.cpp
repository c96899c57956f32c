// The test peer as a market: K-line bars and minute points cut from one history per instrument,
// stamped inside their market's sessions and ending at the bar under way; the day's volume the
// same in the daily bar, the snapshot and the stream; no quotes while a market is closed; and
// orders refused outside the limit prices, filled at the book when they meet it, left pending
// otherwise.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSet>
#include <QTcpSocket>
#include <QtEndian>
#include <cmath>
#include <optional>

#include "kit/clock.h"
#include "ledger.h"
#include "market_feed.h"
#include "peer_routes.h"
#include "peer_http.h"
#include "peer_ledger.h"
#include "peer_on_the_clock.h"
#include "peer_server.h"
#include "quote_server.h"
#include "quote_tap.h"
#include "services/protobuf/hq_msg.pb.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "test_support.h"
#include "trade_booking.h"
#include "trade_server.h"

QT_BEGIN_NAMESPACE
// Times in failure messages as text.
inline void PrintTo(const QDateTime &t, std::ostream *os)
{
    *os << t.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE

namespace {

QDateTime localAt(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

// The JSON body of a GET to the peer's market-data service.
QJsonObject getJson(PeerServer &peer, const QByteArray &pathAndQuery)
{
    return testsupport::peerGet(peer, pathAndQuery);
}

// The JSON body of a POST of `body` to the peer's finance service.
QJsonObject postJson(PeerServer &peer, const QByteArray &path, const QJsonObject &body)
{
    return testsupport::peerPost(peer, path, body);
}

struct Bar
{
    QDateTime end;
    double close, high, low, open;
    qint64 volume;
};

// The bars of a K-line reply, newest first, as the terminal reads them.
QList<Bar> bars(PeerServer &peer, const QString &code, int klineType, int limit = 200)
{
    const QJsonObject reply
        = getJson(peer,
                  QStringLiteral("HqQueryApi/GetCurrentKline?businType=2&contractNo=%1&klineType=%2"
                                 "&limit=%3&isDelay=1")
                      .arg(code)
                      .arg(klineType)
                      .arg(limit)
                      .toUtf8());
    QList<Bar> out;
    for (const QJsonValue &row : reply.value("data").toArray()) {
        const QStringList f = row.toObject().value("strkline").toString().split('|');
        if (f.size() != 7)
            return {};
        out.append({ QDateTime::fromString(f[6], "yyyyMMddHHmmss"), f[0].toDouble(),
                     f[1].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toLongLong() });
    }
    return out;
}

// The minute points of a minute reply: time and volume.
QList<std::pair<QDateTime, qint64>> minutePoints(PeerServer &peer, const QString &code)
{
    const QJsonObject reply
        = getJson(peer,
                  QStringLiteral("HqQueryApi/GetCurrentFenShi?businType=2&contractNo=%1&isDelay=1")
                      .arg(code)
                      .toUtf8());
    const QJsonArray data = reply.value("data").toArray();
    QList<std::pair<QDateTime, qint64>> out;
    if (data.isEmpty())
        return out;
    const QStringList records = data.first().toObject().value("strkline").toString().split('+');
    for (qsizetype i = 0; i < records.size(); ++i) {
        QStringList f = records[i].split('|');
        if (i == 0)
            f.removeFirst(); // the previous close
        out.append({ QDateTime::fromString(f[3], "yyyyMMddHHmmss"), f[2].toLongLong() });
    }
    return out;
}

QJsonObject snapshot(PeerServer &peer, const QString &code)
{
    const QJsonObject reply = getJson(
        peer,
        QStringLiteral("HqQueryApi/GetTick?businType=2&contractNo=%1&tickType=1&isDelay=1")
            .arg(code)
            .toUtf8());
    return reply.value("data").toArray().at(0).toObject();
}

qint64 snapshotVolume(PeerServer &peer, const QString &code)
{
    return snapshot(peer, code).value("QTotalQty").toInteger();
}

// A time lies in a session of a trading-period string when its minute of the day is within one
// (both ends inclusive), as the terminal judges it.
bool inSessions(const QString &periods, const QDateTime &t)
{
    const int m = t.time().hour() * 60 + t.time().minute();
    for (const QString &session : periods.split('|')) {
        const QStringList ends = session.split('-');
        const QTime start = QTime::fromString(ends[0], "HH:mm");
        const QTime end = QTime::fromString(ends[1], "HH:mm");
        if (start.hour() * 60 + start.minute() <= m && m <= end.hour() * 60 + end.minute())
            return true;
    }
    return false;
}

using PeerMarket = PeerOnTheClock;

const QString kAShare = QStringLiteral("600000_XSHG"); // close 10.40: limits 9.36 and 11.44
const QString kHk = QStringLiteral("00700_XHKG");
const QString kUs = QStringLiteral("AAPL_XNAS");

// Every period's bars lie in the market's sessions on trading days, newest first, one bar per
// period end, and the newest is the bar under way at the clock (or the last one before a
// break); the daily bar is the last trading day's.
TEST_F(PeerMarket, BarsLieInTheSessionsAndEndAtTheBarUnderWay)
{
    struct Case
    {
        QDateTime now;
        QString code;
        int klineType;
        QDateTime last;
    };
    const QDateTime monday = localAt(2026, 12, 14, 10, 17, 23);
    const Case cases[] = {
        { monday, kAShare, 1, localAt(2026, 12, 14, 10, 18) },
        { monday, kAShare, 5, localAt(2026, 12, 14, 10, 20) },
        { monday, kAShare, 10, localAt(2026, 12, 14, 10, 20) },
        { monday, kAShare, 30, localAt(2026, 12, 14, 10, 30) },
        { monday, kAShare, 60, localAt(2026, 12, 14, 10, 30) },
        { monday, kAShare, 24, localAt(2026, 12, 14, 15, 0) },
        // A quote on the dot opens the next bar.
        { localAt(2026, 12, 14, 10, 20), kAShare, 5, localAt(2026, 12, 14, 10, 25) },
        // 11:51, the A-share lunch: the morning's last bars, nothing of the afternoon.
        { localAt(2026, 12, 14, 11, 51), kAShare, 1, localAt(2026, 12, 14, 11, 30) },
        { localAt(2026, 12, 14, 11, 51), kAShare, 60, localAt(2026, 12, 14, 11, 30) },
        // Hong Kong's hour from 11:30 runs across its lunch to 13:30.
        { localAt(2026, 12, 14, 12, 20), kHk, 60, localAt(2026, 12, 14, 13, 30) },
        { localAt(2026, 12, 14, 12, 20), kHk, 1, localAt(2026, 12, 14, 12, 0) },
        { localAt(2026, 12, 14, 15, 59, 30), kHk, 30, localAt(2026, 12, 14, 16, 0) },
        // Before Monday's open and on Saturday: Friday's close.
        { localAt(2026, 12, 14, 8, 0), kAShare, 1, localAt(2026, 12, 11, 15, 0) },
        { localAt(2026, 12, 19, 11, 0), kAShare, 24, localAt(2026, 12, 18, 15, 0) },
        { localAt(2026, 12, 19, 11, 0), kHk, 60, localAt(2026, 12, 18, 16, 0) },
        // The US session runs past midnight: Monday's trading day goes on on Tuesday morning.
        { localAt(2026, 12, 15, 2, 10, 5), kUs, 1, localAt(2026, 12, 15, 2, 11) },
        { localAt(2026, 12, 15, 2, 10, 5), kUs, 60, localAt(2026, 12, 15, 2, 30) },
        { localAt(2026, 12, 14, 23, 45), kUs, 30, localAt(2026, 12, 15, 0, 0) },
        { localAt(2026, 12, 15, 12, 0), kUs, 5, localAt(2026, 12, 15, 4, 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 at %3")
                         .arg(c.code)
                         .arg(c.klineType)
                         .arg(c.now.toString(Qt::ISODate))
                         .toStdString());
        at(c.now);
        const QString periods
            = peer::MarketCalendar::periodsOfType(c.code == kHk ? 1 : (c.code == kUs ? 2 : 3));
        const QList<Bar> list = bars(m_peer, c.code, c.klineType);
        ASSERT_EQ(list.size(), 200);
        EXPECT_EQ(list.first().end, c.last);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QDateTime &end = list[i].end;
            ASSERT_TRUE(inSessions(periods, end)) << end.toString(Qt::ISODate).toStdString();
            // A US night's bars after midnight belong to the weekday before.
            const QDate day = c.code == kUs && end.time().hour() < 12 && c.klineType != 24
                ? end.date().addDays(-1)
                : end.date();
            ASSERT_LE(day.dayOfWeek(), 5) << end.toString(Qt::ISODate).toStdString();
            if (i > 0) {
                ASSERT_LT(end, list[i - 1].end);
            }
            ASSERT_LE(list[i].low, std::min(list[i].open, list[i].close));
            ASSERT_GE(list[i].high, std::max(list[i].open, list[i].close));
        }
    }
}

// The 1-minute bars step over the lunch break and the night; the minute chart has every
// minute of the day up to the one under way.
TEST_F(PeerMarket, MinuteBarsSkipTheBreaksAndTheMinuteChartEndsNow)
{
    at(localAt(2026, 12, 14, 13, 2, 40));
    const QList<Bar> list = bars(m_peer, kAShare, 1);
    const QStringList expected { "13:03", "13:02", "13:01", "11:30", "11:29" };
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list[i].end.toString("HH:mm"), expected[i]);
    // Friday's last minutes follow the morning's first.
    const qsizetype firstToday = 3 + 120 - 1;
    EXPECT_EQ(list[firstToday].end, localAt(2026, 12, 14, 9, 31));
    EXPECT_EQ(list[firstToday + 1].end, localAt(2026, 12, 11, 15, 0));

    const auto points = minutePoints(m_peer, kAShare);
    ASSERT_EQ(points.size(), 123);
    EXPECT_EQ(points.first().first, localAt(2026, 12, 14, 9, 31));
    EXPECT_EQ(points[119].first, localAt(2026, 12, 14, 11, 30));
    EXPECT_EQ(points[120].first, localAt(2026, 12, 14, 13, 1));
    EXPECT_EQ(points.last().first, localAt(2026, 12, 14, 13, 3));
}

// Each period is its own cut of one history: an hour is its sixty minutes, the day is all of
// its minutes, and the day's volume is the snapshot's.
TEST_F(PeerMarket, PeriodsAreCutFromOneHistoryAndTheDayVolumeIsTheQuotes)
{
    at(localAt(2026, 12, 14, 14, 12, 5));
    const QList<Bar> minutes = bars(m_peer, kAShare, 1);
    const QList<Bar> hours = bars(m_peer, kAShare, 60);
    const QList<Bar> days = bars(m_peer, kAShare, 24);
    // The hour 13:00-14:00: the minutes 13:01 to 14:00.
    const Bar &hour = hours[1];
    ASSERT_EQ(hour.end, localAt(2026, 12, 14, 14, 0));
    qint64 volume = 0;
    double high = 0, low = 1e9;
    QList<Bar> inHour;
    for (const Bar &m : minutes) {
        if (m.end > localAt(2026, 12, 14, 13, 0) && m.end <= hour.end)
            inHour.prepend(m);
    }
    ASSERT_EQ(inHour.size(), 60);
    for (const Bar &m : inHour) {
        volume += m.volume;
        high = std::max(high, m.high);
        low = std::min(low, m.low);
    }
    EXPECT_EQ(hour.volume, volume);
    EXPECT_DOUBLE_EQ(hour.high, high);
    EXPECT_DOUBLE_EQ(hour.low, low);
    EXPECT_DOUBLE_EQ(hour.open, inHour.first().open);
    EXPECT_DOUBLE_EQ(hour.close, inHour.last().close);
    // Not one shape for every period.
    EXPECT_NE(hours[2].close, minutes[2].close);
    EXPECT_NE(days[2].close, hours[2].close);

    // Today's bar: from the previous close to the last price, with the day's whole volume.
    const Bar &today = days.first();
    EXPECT_DOUBLE_EQ(today.open, 10.40);
    const double last = snapshot(m_peer, kAShare).value("QLastPrice").toDouble();
    EXPECT_DOUBLE_EQ(today.close, last);
    EXPECT_DOUBLE_EQ(minutes.first().close, last);
    qint64 dayVolume = 0;
    for (const Bar &h : hours) {
        if (h.end.date() == today.end.date())
            dayVolume += h.volume;
    }
    EXPECT_EQ(today.volume, dayVolume);
    EXPECT_EQ(snapshotVolume(m_peer, kAShare), today.volume);
    // Weeks and months of an index are the days put together.
    const QList<Bar> weeks = bars(m_peer, kAShare, 168, 3);
    ASSERT_EQ(weeks.size(), 3);
    EXPECT_EQ(weeks.first().volume, today.volume) << "Monday is the week's only day so far";
    EXPECT_EQ(weeks[1].end, localAt(2026, 12, 11, 15, 0));
    qint64 lastWeek = 0;
    for (const Bar &d : days) {
        if (d.end.date() >= QDate(2026, 12, 7) && d.end.date() <= QDate(2026, 12, 11))
            lastWeek += d.volume;
    }
    EXPECT_EQ(weeks[1].volume, lastWeek);
}

// The quote stream as the peer program runs it: each quote's day volume is the daily bar's and
// the snapshot's, and the bar under way takes the streamed trades.
TEST_F(PeerMarket, StreamedQuotesAndTheDailyBarAgree)
{
    at(localAt(2026, 12, 14, 10, 5, 10));
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    const qint64 before = bars(m_peer, kAShare, 24).first().volume;
    YsHqInfo last;
    for (int i = 0; i < 30; ++i) {
        if (i == 15)
            at(localAt(2026, 12, 14, 10, 6, 30)); // the next minute
        last = quotes.nextQuote(kAShare);
    }
    EXPECT_GT(last.qtotalqty(), before);
    const QList<Bar> days = bars(m_peer, kAShare, 24);
    EXPECT_EQ(days.first().volume, last.qtotalqty());
    EXPECT_DOUBLE_EQ(days.first().close, last.qlastprice());
    EXPECT_EQ(snapshotVolume(m_peer, kAShare), last.qtotalqty());
    const QList<Bar> minutes = bars(m_peer, kAShare, 1);
    EXPECT_EQ(minutes.first().end, localAt(2026, 12, 14, 10, 7));
    EXPECT_DOUBLE_EQ(minutes.first().close, last.qlastprice());
    qint64 sum = 0;
    for (const auto &[time, volume] : minutePoints(m_peer, kAShare))
        sum += volume;
    EXPECT_EQ(sum, last.qtotalqty());
}

// While the A-shares break for lunch (11:30 to 13:00) Hong Kong still trades until 12:00; at
// night and on Saturday nothing of either comes.
TEST_F(PeerMarket, NoQuotesWhileTheMarketIsClosed)
{
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    ASSERT_TRUE(quotes.listen());
    QuoteTap client(quotes);
    ASSERT_TRUE(client.subscribe({ kAShare, kHk }));
    quotes.startStreaming(200);
    const struct
    {
        QDateTime now;
        QSet<QString> codes;
    } cases[] = {
        { localAt(2026, 12, 14, 10, 0), { kAShare, kHk } },
        { localAt(2026, 12, 14, 11, 45), { kHk } },
        { localAt(2026, 12, 14, 12, 30), {} },
        { localAt(2026, 12, 14, 13, 0, 1), { kAShare, kHk } },
        { localAt(2026, 12, 14, 20, 0), {} },
        { localAt(2026, 12, 19, 10, 0), {} },
    };
    for (const auto &c : cases) {
        at(c.now);
        client.codesWithin(60); // what was under way before the clock moved
        EXPECT_EQ(client.codesWithin(300), c.codes) << c.now.toString(Qt::ISODate).toStdString();
    }
    quotes.stopStreaming();
    // No trade fell in the lunch break: nothing piles into the morning's last minute.
    for (const qint64 end : quotes.streamedVolume(kAShare).keys()) {
        const QTime t = QDateTime::fromMSecsSinceEpoch(end).time();
        EXPECT_TRUE(t <= QTime(11, 30) || t > QTime(13, 0)) << t.toString().toStdString();
    }
}

// A minute once passed keeps its bar: two requests some seconds apart, with quotes streamed in
// between, and a request some minutes later agree on every bar that had ended.
TEST_F(PeerMarket, PastBarsStayAsTheyWere)
{
    at(localAt(2026, 12, 14, 10, 15, 5));
    const QList<Bar> first = bars(m_peer, kAShare, 1);
    const QList<Bar> firstHours = bars(m_peer, kAShare, 60);
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    at(localAt(2026, 12, 14, 10, 15, 40));
    for (int i = 0; i < 20; ++i)
        quotes.nextQuote(kAShare);
    at(localAt(2026, 12, 14, 10, 19, 0));
    for (int i = 0; i < 20; ++i)
        quotes.nextQuote(kAShare);
    const QList<Bar> later = bars(m_peer, kAShare, 1);
    ASSERT_EQ(first.size(), later.size());
    // 10:15 was under way at the first request; the bars before it had ended.
    const qsizetype shift = 4; // 10:17 to 10:20 came since
    ASSERT_EQ(later[shift].end, first[0].end);
    for (qsizetype i = 1; i + shift < later.size(); ++i) {
        SCOPED_TRACE(first[i].end.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(later[i + shift].end, first[i].end);
        EXPECT_DOUBLE_EQ(later[i + shift].open, first[i].open);
        EXPECT_DOUBLE_EQ(later[i + shift].close, first[i].close);
        EXPECT_DOUBLE_EQ(later[i + shift].high, first[i].high);
        EXPECT_DOUBLE_EQ(later[i + shift].low, first[i].low);
        EXPECT_EQ(later[i + shift].volume, first[i].volume);
    }
    // The hour before the one under way, too.
    const QList<Bar> laterHours = bars(m_peer, kAShare, 60);
    EXPECT_DOUBLE_EQ(laterHours[1].close, firstHours[1].close);
    EXPECT_EQ(laterHours[1].volume, firstHours[1].volume);
}

// The snapshot asked after a streamed quote is that quote's state: last, high, low, the five
// levels with their sizes, the average, the volume and the time; before any quote it is where
// the history stands, stamped with the moment asked.
TEST_F(PeerMarket, TheSnapshotIsTheStreamsLastState)
{
    const QDateTime now = localAt(2026, 12, 16, 10, 15, 30);
    at(now);
    for (const QString &code : { kAShare, kHk }) {
        SCOPED_TRACE(code.toStdString());
        const QJsonObject before = snapshot(m_peer, code);
        EXPECT_EQ(before.value("TAPIDTSTAMP").toString(), "2026-12-16 10:15:30.000");
        EXPECT_DOUBLE_EQ(before.value("QLastPrice").toDouble(), bars(m_peer, code, 1)[0].close);
    }
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    for (const QString &code : { kAShare, kHk }) {
        SCOPED_TRACE(code.toStdString());
        const double startedAt = snapshot(m_peer, code).value("QLastPrice").toDouble();
        YsHqInfo q;
        for (int i = 0; i < 25; ++i)
            q = quotes.nextQuote(code);
        const QJsonObject t = snapshot(m_peer, code);
        EXPECT_NEAR(quotes.streamedState(code)->price, startedAt, 30 * 0.2)
            << "the stream starts where the history stands";
        EXPECT_DOUBLE_EQ(t.value("QLastPrice").toDouble(), q.qlastprice());
        EXPECT_DOUBLE_EQ(t.value("QHighPrice").toDouble(), q.qhighprice());
        EXPECT_DOUBLE_EQ(t.value("QLowPrice").toDouble(), q.qlowprice());
        EXPECT_DOUBLE_EQ(t.value("QAveragePrice").toDouble(), q.qaverageprice());
        EXPECT_EQ(t.value("QTotalQty").toInteger(), q.qtotalqty());
        EXPECT_EQ(t.value("TAPIDTSTAMP").toString().toStdString(), q.tapidtstamp());
        for (int level = 0; level < 5; ++level) {
            EXPECT_DOUBLE_EQ(t.value("QBidPrice").toArray()[level].toDouble(), q.qbidprice(level));
            EXPECT_DOUBLE_EQ(t.value("QAskPrice").toArray()[level].toDouble(), q.qaskprice(level));
            EXPECT_EQ(t.value("QBidQty").toArray()[level].toInteger(), q.qbidqty(level));
            EXPECT_EQ(t.value("QAskQty").toArray()[level].toInteger(), q.qaskqty(level));
        }
    }
}

// The day's open, high and low so far are one set of figures wherever they show: the day's
// minute bars (the first one's open, the highest high and the lowest low of those of the day),
// its daily bar, the snapshot and the stream's quotes. A peer started before the open whose stream
// first quotes an instrument at 10:40 keeps what the morning's minutes traded, before that quote
// and after it; so does the day before, until the open.
TEST_F(PeerMarket, TheDaysOpenHighAndLowAreThoseOfItsMinutesSoFar)
{
    struct Figures
    {
        double open, high, low;
    };
    // The daily bar's figures and those of its day's bars of `period` minutes (a whole day of
    // 1-minute bars is more than one reply holds).
    const auto dayBars = [&](const QString &code, int period) {
        const Bar day = bars(m_peer, code, 24, 1).first();
        std::optional<Figures> minutes;
        for (const Bar &m : bars(m_peer, code, period)) {
            if (m.end.date() != day.end.date())
                continue;
            if (!minutes)
                minutes = Figures { m.open, m.high, m.low };
            minutes->open = m.open; // newest first: the last one seen is the day's first
            minutes->high = std::max(minutes->high, m.high);
            minutes->low = std::min(minutes->low, m.low);
        }
        return std::make_pair(Figures { day.open, day.high, day.low }, minutes);
    };
    const auto expectTheDays
        = [&](const QString &code, const Figures &shown, const char *what, int period = 1) {
              SCOPED_TRACE(what);
              const auto [day, minutes] = dayBars(code, period);
              ASSERT_TRUE(minutes);
              EXPECT_NEAR(shown.open, minutes->open, 1e-6);
              EXPECT_NEAR(shown.high, minutes->high, 1e-6);
              EXPECT_NEAR(shown.low, minutes->low, 1e-6);
              EXPECT_NEAR(day.open, minutes->open, 1e-6);
              EXPECT_NEAR(day.high, minutes->high, 1e-6);
              EXPECT_NEAR(day.low, minutes->low, 1e-6);
          };
    const auto snapshotFigures = [&](const QString &code) {
        const QJsonObject t = snapshot(m_peer, code);
        return Figures { t.value("QOpeningPrice").toDouble(), t.value("QHighPrice").toDouble(),
                         t.value("QLowPrice").toDouble() };
    };

    at(localAt(2026, 12, 16, 9, 0));
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    for (const QString &code : { kHk, kAShare }) {
        SCOPED_TRACE(code.toStdString());
        at(localAt(2026, 12, 16, 9, 0));
        expectTheDays(code, snapshotFigures(code), "before the open: the day before", 5);

        at(localAt(2026, 12, 16, 10, 40));
        expectTheDays(code, snapshotFigures(code), "10:40, before the stream's first quote");

        YsHqInfo q;
        for (const QDateTime &t :
             { localAt(2026, 12, 16, 10, 40, 10), localAt(2026, 12, 16, 10, 40, 50),
               localAt(2026, 12, 16, 10, 42, 20) }) {
            at(t);
            for (int i = 0; i < 20; ++i)
                q = quotes.nextQuote(code);
        }
        expectTheDays(code, { q.qopeningprice(), q.qhighprice(), q.qlowprice() },
                      "the stream's last quote");
        expectTheDays(code, snapshotFigures(code), "the snapshot after the stream's quotes");
    }
}

// The exchanges' steps: Hong Kong's table, a cent for the others; streamed prices and books,
// snapshots and bars lie on them.
TEST_F(PeerMarket, PricesLieOnTheMarketsSteps)
{
    const struct
    {
        int type;
        double price, step;
    } steps[] = {
        { 1, 0.2, 0.001 },   { 1, 0.25, 0.005 }, { 1, 0.4, 0.005 }, { 1, 5.61, 0.01 },
        { 1, 12.86, 0.02 },  { 1, 62.35, 0.05 }, { 1, 150, 0.1 },   { 1, 388.4, 0.2 },
        { 1, 500, 0.5 },     { 1, 1500, 1 },     { 1, 3000, 2 },    { 1, 6000, 5 },
        { 2, 227.52, 0.01 }, { 3, 1688, 0.01 },  { 3, 0.5, 0.01 },
    };
    for (const auto &c : steps)
        EXPECT_DOUBLE_EQ(peer::priceStep(c.type, c.price), c.step) << c.type << " " << c.price;
    EXPECT_DOUBLE_EQ(peer::onStep(1, 392.284), 392.2);
    EXPECT_DOUBLE_EQ(peer::nextStep(1, 200.0, false), 199.9);
    EXPECT_DOUBLE_EQ(peer::nextStep(1, 200.0, true), 200.2);

    const auto onItsStep = [](int type, double price) {
        const double units = price / peer::priceStep(type, price);
        return std::abs(units - std::round(units)) < 1e-6;
    };
    at(localAt(2026, 12, 14, 10, 15, 30));
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    for (const auto &[code, type] : { std::pair { kHk, 1 }, std::pair { kAShare, 3 } }) {
        SCOPED_TRACE(code.toStdString());
        for (int i = 0; i < 40; ++i) {
            const YsHqInfo q = quotes.nextQuote(code);
            ASSERT_TRUE(onItsStep(type, q.qlastprice())) << q.qlastprice();
            for (int level = 0; level < 5; ++level) {
                ASSERT_TRUE(onItsStep(type, q.qbidprice(level))) << q.qbidprice(level);
                ASSERT_TRUE(onItsStep(type, q.qaskprice(level))) << q.qaskprice(level);
            }
        }
        const QJsonObject t = snapshot(m_peer, code);
        for (const char *key : { "QLastPrice", "QHighPrice", "QLowPrice" })
            EXPECT_TRUE(onItsStep(type, t.value(QLatin1String(key)).toDouble())) << key;
        for (const Bar &b : bars(m_peer, code, 1, 30)) {
            for (const double p : { b.open, b.high, b.low, b.close })
                ASSERT_TRUE(onItsStep(type, p)) << p;
        }
    }
}

// One history per instrument: peers whose clocks start on different days (before the demo
// day, two days in a row, a week on) give the same bars for every period that had ended,
// daily and minute alike.
TEST_F(PeerMarket, PastBarsAreTheSameWhicheverDayThePeerStarts)
{
    const QDateTime starts[] = { localAt(2026, 12, 9, 11, 0), localAt(2026, 12, 16, 15, 59, 30),
                                 localAt(2026, 12, 17, 9, 40, 10), localAt(2026, 12, 21, 10, 0) };
    for (const QString &code : { kHk, kAShare }) {
        for (const int klineType : { 24, 1, 5 }) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(code).arg(klineType).toStdString());
            // The bars that had ended on each peer, by their end.
            QList<QMap<QDateTime, Bar>> ended;
            for (const QDateTime &start : starts) {
                at(start);
                PeerServer other;
                installPeerRoutes(other);
                ASSERT_TRUE(other.start());
                const QList<Bar> list = bars(other, code, klineType, klineType == 24 ? 40 : 200);
                ASSERT_FALSE(list.isEmpty());
                QMap<QDateTime, Bar> past;
                for (qsizetype i = 1; i < list.size(); ++i) // the first is under way
                    past.insert(list[i].end, list[i]);
                ended.append(past);
            }
            for (qsizetype a = 0; a + 1 < ended.size(); ++a) {
                int common = 0;
                for (auto it = ended[a].cbegin(); it != ended[a].cend(); ++it) {
                    const auto other = ended[a + 1].constFind(it.key());
                    if (other == ended[a + 1].cend())
                        continue;
                    ++common;
                    SCOPED_TRACE(it.key().toString(Qt::ISODate).toStdString());
                    EXPECT_DOUBLE_EQ(other->open, it->open);
                    EXPECT_DOUBLE_EQ(other->high, it->high);
                    EXPECT_DOUBLE_EQ(other->low, it->low);
                    EXPECT_DOUBLE_EQ(other->close, it->close);
                    EXPECT_EQ(other->volume, it->volume);
                }
                // Days overlap for all but the week between; the minutes of Wednesday's last
                // hours are seen on Wednesday and on Thursday.
                if (klineType == 24) {
                    EXPECT_GE(common, 30) << "starts " << a << " and " << a + 1;
                } else if (a == 1) {
                    EXPECT_GE(common, 150 / (klineType == 5 ? 5 : 1));
                }
            }
        }
    }
}

// Logs a raw connection to the peer's trading socket in as `uid`, as the terminal does after
// the trade-account login: true once the server accepted it.
bool logInTrading(QTcpSocket &socket, PeerServer &peer, qint64 uid)
{
    if (socket.state() != QAbstractSocket::ConnectedState
        && !socket.waitForConnected(testsupport::scaledMs(2000)))
        return false;
    peer::StateA &a = peer.state<peer::StateA>();
    const QString token = a.openSession(uid);
    a.tradeSessions.insert(token);
    OmsTradeApi::ConnRequest login;
    login.set_clientid(uid);
    login.set_token(token.toStdString());
    socket.write(TradeServer::frame(OmsTradeApi::SYS_OP_INIT, 0,
                                    QByteArray::fromStdString(login.SerializeAsString())));
    QByteArray bytes;
    return testsupport::waitUntil([&] {
               bytes += socket.readAll();
               return bytes.size() >= 16;
           })
        && quint8(bytes[2]) == OmsTradeApi::SYS_OP_INIT && bytes[3] == 0 && bytes.size() == 16;
}

// The trading socket as the peer program runs it, with a client logged in as the demo user that
// sends raw order frames.
class PeerOrders : public PeerMarket
{
protected:
    static constexpr qint64 kUser = 1001;
    static constexpr qint64 kAShareId = 30001;

    void SetUp() override
    {
        PeerMarket::SetUp();
        at(localAt(2026, 12, 14, 10, 0));
        peer::wireQuotes(m_peer, m_quotes);
        peer::wireTrading(m_peer, m_trade);
        ASSERT_TRUE(m_trade.listen());
        m_socket.connectToHost(QHostAddress::LocalHost, m_trade.port());
        ASSERT_TRUE(logInTrading(m_socket, m_peer, kUser));
        // The book: one streamed quote.
        const YsHqInfo q = m_quotes.nextQuote(kAShare);
        m_bid = q.qbidprice(0);
        m_ask = q.qaskprice(0);
    }

    // Sends an order or a cancel; the answer's error code and message (pushes of fills that
    // came before it are passed over).
    std::pair<int, QString> send(quint8 type, const QByteArray &payload)
    {
        m_socket.write(TradeServer::frame(type, 0, payload));
        QByteArray bytes;
        QByteArray answer;
        if (!testsupport::waitUntil([&] {
                bytes += m_socket.readAll();
                while (bytes.size() >= 16) {
                    const int length = qFromBigEndian<quint16>(bytes.constData());
                    if (bytes.size() < 16 + length)
                        return false;
                    if (quint8(bytes[2]) == type) {
                        answer = bytes.mid(16, length);
                        m_after = bytes.mid(16 + length); // what came after the answer
                        return true;
                    }
                    bytes.remove(0, 16 + length);
                }
                return false;
            }))
            return { -1, QString() };
        OmsTradeApi::OrderResp resp;
        resp.ParseFromArray(answer.constData(), int(answer.size()));
        m_lastOrderId = resp.orderid();
        return { resp.errorcode(), QString::fromStdString(resp.errormsg()) };
    }
    std::pair<int, QString> order(int direction, double price, int qty = 100,
                                  qint64 stockId = kAShareId)
    {
        OmsTradeApi::OrderReq r;
        r.set_msgid(1);
        r.set_stockid(stockId);
        r.set_orderdirection(direction);
        r.set_orderqty(qty);
        r.set_pricetype(2);
        r.set_orderprice(price);
        r.set_ordertype(5);
        r.set_userid(kUser);
        return send(OmsTradeApi::ST_OP_ORDER, QByteArray::fromStdString(r.SerializeAsString()));
    }
    peer::PeerAccount &account() { return m_peer.state<peer::StateB>().account(kUser); }
    QJsonObject newestOrder() { return account().orders.first().row; }
    QJsonObject position(qint64 stockId = kAShareId)
    {
        for (const QJsonValue &p : account().positions) {
            if (p.toObject().value("stockId").toInteger() == stockId)
                return p.toObject();
        }
        return {};
    }
    qint64 held() { return position().value("holdCount").toInteger(); }
    double hkdFigure(const char *key)
    {
        for (const QJsonValue &row : account().unitAssets) {
            if (row.toObject().value("currency").toString() == QLatin1String("HKD"))
                return row.toObject().value(QLatin1String(key)).toDouble();
        }
        return 0;
    }
    std::pair<int, QString> cancel(qint64 orderId)
    {
        OmsTradeApi::CancelReq r;
        r.set_msgid(2);
        r.set_orderid(orderId);
        r.set_userid(kUser);
        return send(OmsTradeApi::ST_OP_CANCEL, QByteArray::fromStdString(r.SerializeAsString()));
    }

    QuoteServer m_quotes;
    TradeServer m_trade;
    QTcpSocket m_socket;
    double m_bid = 0;
    double m_ask = 0;
    qint64 m_lastOrderId = 0;
    QByteArray m_after;
};

// Prices past the day's limits are refused with the market's reason and booked nowhere; the
// limits themselves are prices like any other.
TEST_F(PeerOrders, PricesOutsideTheLimitsAreRefused)
{
    const qsizetype orders = account().orders.size();
    const struct
    {
        int direction;
        double price;
        bool refused;
    } cases[] = {
        { 1, 12.00, true },  { 1, 11.45, true }, { 2, 9.35, true },
        { 1, 11.44, false }, { 2, 9.36, false },
    };
    qsizetype booked = orders;
    for (const auto &c : cases) {
        const auto [code, message] = order(c.direction, c.price);
        SCOPED_TRACE(c.price);
        EXPECT_EQ(code != 0, c.refused);
        EXPECT_EQ(message.isEmpty(), !c.refused);
        if (c.refused)
            EXPECT_EQ(message, QStringLiteral("委托价格超出涨跌停价格范围"));
        else
            ++booked;
        EXPECT_EQ(account().orders.size(), booked);
    }
}

// A buy at or over the ask (even at the upper limit) fills at the ask, a sell at or under the
// bid at the bid: the order, a deal and the position say so.
TEST_F(PeerOrders, AMarketableLimitFillsAtTheBook)
{
    const qint64 heldBefore = held();
    ASSERT_EQ(order(1, 11.44, 300).first, 0);
    QJsonObject row = newestOrder();
    EXPECT_EQ(row.value("status").toString(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(row.value("orderPrice").toDouble(), 11.44);
    EXPECT_DOUBLE_EQ(row.value("avgPrice").toDouble(), m_ask);
    EXPECT_EQ(row.value("dealAmount").toInt(), 300);
    EXPECT_DOUBLE_EQ(account().deals.first().toObject().value("tradePrice").toDouble(), m_ask);
    EXPECT_EQ(held(), heldBefore + 300);

    ASSERT_EQ(order(2, m_bid, 100).first, 0);
    row = newestOrder();
    EXPECT_EQ(row.value("status").toString(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(row.value("avgPrice").toDouble(), m_bid);
    EXPECT_EQ(held(), heldBefore + 200);
}

// A buy under the ask or a sell over the bid waits: no deal, no position change, and a cancel
// takes it off.
TEST_F(PeerOrders, AnOrderAwayFromTheBookStaysPendingUntilCancelled)
{
    // Shares to sell: a sale needs a long position.
    ASSERT_EQ(order(1, m_ask, 100).first, 0);
    const qint64 heldBefore = held();
    const qsizetype deals = account().deals.size();
    const std::initializer_list<std::pair<int, double>> away { { 1, m_ask - 0.01 },
                                                               { 2, m_bid + 0.01 } };
    for (const auto &[direction, price] : away) {
        ASSERT_EQ(order(direction, price).first, 0);
        const QJsonObject row = newestOrder();
        EXPECT_EQ(row.value("status").toString(), QStringLiteral("1"));
        EXPECT_EQ(row.value("dealAmount").toInt(), 0);
    }
    EXPECT_EQ(account().deals.size(), deals);
    EXPECT_EQ(held(), heldBefore);

    OmsTradeApi::CancelReq cancel;
    cancel.set_msgid(2);
    cancel.set_orderid(m_lastOrderId);
    cancel.set_userid(kUser);
    ASSERT_EQ(send(OmsTradeApi::ST_OP_CANCEL, QByteArray::fromStdString(cancel.SerializeAsString()))
                  .first,
              0);
    EXPECT_EQ(newestOrder().value("status").toString(), QStringLiteral("8"));
}

// Orders fill only while their market trades: at the A-share lunch, on Saturday and for a US
// share in Hong Kong's morning the order waits as "已报", and it fills once its session opens
// and a quote's book meets it. The clock runs forward: an order that waits ends at its market's
// close.
TEST_F(PeerOrders, FillsOnlyInSession)
{
    constexpr qint64 kUsId = 20001;
    struct Case
    {
        QDateTime now;
        qint64 stockId;
        bool fills;
    };
    const auto place = [&](const Case &c) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        at(c.now);
        // A buy at the upper limit of the A-share (or far over the US price) meets any book.
        ASSERT_EQ(order(1, c.stockId == kAShareId ? 11.44 : 400.0, 100, c.stockId).first, 0);
        EXPECT_EQ(newestOrder().value("status").toString(), c.fills ? "7" : "1");
    };
    const Case morning[] = {
        { localAt(2026, 12, 16, 10, 15), kAShareId, true },
        { localAt(2026, 12, 16, 12, 13), kUsId, false },
        { localAt(2026, 12, 16, 12, 14), kAShareId, false },
    };
    for (const Case &c : morning)
        place(c);
    // The A-share session opens again at 13:00: the next quote fills the lunch's order.
    const qint64 lunchOrder = newestOrder().value("orderNo").toInteger();
    at(localAt(2026, 12, 16, 13, 0, 5));
    const YsHqInfo q = m_quotes.nextQuote(kAShare);
    const QJsonObject filled = newestOrder();
    EXPECT_EQ(filled.value("orderNo").toInteger(), lunchOrder);
    EXPECT_EQ(filled.value("status").toString(), "7");
    EXPECT_DOUBLE_EQ(filled.value("avgPrice").toDouble(), q.qaskprice(0));
    // The client hears of it as of an answered order: an order push saying "filled".
    QByteArray bytes;
    bool pushed = false;
    testsupport::waitUntil([&] {
        bytes += m_socket.readAll();
        while (bytes.size() >= 16) {
            const int length = qFromBigEndian<quint16>(bytes.constData());
            if (bytes.size() < 16 + length)
                break;
            OmsTradeApi::OrderInfo info;
            if (quint8(bytes[2]) == OmsTradeApi::ST_MSG_ORDER
                && info.ParseFromArray(bytes.constData() + 16, length)
                && info.orderno() == lunchOrder && info.orderstatus() == 7)
                pushed = true;
            bytes.remove(0, 16 + length);
        }
        return pushed;
    });
    EXPECT_TRUE(pushed);

    const Case later[] = {
        { localAt(2026, 12, 16, 22, 13), kUsId, true },
        { localAt(2026, 12, 19, 10, 17), kAShareId, false },
    };
    for (const Case &c : later)
        place(c);
}

// What a pending order holds back, per kind, and what its cancel and its fill give back: a buy
// holds its margin at the rate of the trading rules (the order form's), a sell its quantity,
// and a sale of more than the quantity left is refused.
TEST_F(PeerOrders, PendingOrdersHoldBackAndGiveBack)
{
    ASSERT_EQ(order(1, 11.44, 1000).first, 0); // a long position to sell from
    const double rate = peer::StateB::demoRate(3, true);
    const double marginRate = peer::StateB::ruleFor(3).value("marginRate").toDouble();
    EXPECT_DOUBLE_EQ(position().value("marginRate").toDouble(), marginRate)
        << "the position holds the margin the form showed";
    const double available = hkdFigure("fycash");
    const double seeded = hkdFigure("wtbzj"); // the demo day's working buys
    const double price = m_ask - 0.05;

    const double buyMargin = price * 1000 * rate * marginRate;
    // A pending buy holds its margin.
    ASSERT_EQ(order(1, price, 1000).first, 0);
    const qint64 buyOrder = m_lastOrderId;
    EXPECT_NEAR(hkdFigure("wtbzj") - seeded, buyMargin, 1e-6);
    EXPECT_NEAR(hkdFigure("fycash"), available - buyMargin, 1e-6);
    // A pending sell holds its quantity; a second sale of the same shares is refused.
    ASSERT_EQ(order(2, m_bid + 0.05, 600).first, 0);
    const qint64 sellOrder = m_lastOrderId;
    EXPECT_EQ(position().value("availableCount").toInteger(), 400);
    EXPECT_EQ(position().value("holdCount").toInteger(), 1000);
    const qsizetype orders = account().orders.size();
    const auto [code, message] = order(2, m_bid + 0.05, 500);
    EXPECT_NE(code, 0);
    EXPECT_EQ(message, "可卖数量不足");
    EXPECT_EQ(account().orders.size(), orders);
    // Cancels give back what each held.
    ASSERT_EQ(cancel(sellOrder).first, 0);
    EXPECT_EQ(position().value("availableCount").toInteger(), 1000);
    ASSERT_EQ(cancel(buyOrder).first, 0);
    EXPECT_NEAR(hkdFigure("wtbzj"), seeded, 1e-6);
    EXPECT_NEAR(hkdFigure("fycash"), available, 1e-6);
    // A second cancel of the same order is refused and gives nothing back twice.
    EXPECT_EQ(cancel(buyOrder).second, "委托已结束，无法撤单");
    EXPECT_NEAR(hkdFigure("wtbzj"), seeded, 1e-6);
    EXPECT_NEAR(hkdFigure("fycash"), available, 1e-6);

    // A pending sell that a later quote meets fills: the shares go, nothing stays held.
    ASSERT_EQ(order(2, m_bid + 0.01, 300).first, 0);
    EXPECT_EQ(position().value("availableCount").toInteger(), 700);
    for (int i = 0; i < 200 && newestOrder().value("status").toString() == "1"; ++i)
        m_quotes.nextQuote(kAShare);
    ASSERT_EQ(newestOrder().value("status").toString(), "7");
    EXPECT_EQ(position().value("holdCount").toInteger(), 700);
    EXPECT_EQ(position().value("availableCount").toInteger(), 700);
    for (const peer::PeerHold &h : account().holds)
        EXPECT_NE(h.stockId, kAShareId) << h.orderNo;
}

// Fills are rows the records move by, as the seeded deals are: after a sale of 騰訊控股 and a
// buy of an A-share (its fee in CNH, booked in HKD at the buying rate) the records are still
// the sums of the whole capital flow, and the HKD cash moved by the deals' booked rows.
TEST_F(PeerOrders, FillsKeepEachRecordTheSumOfItsCapitalFlow)
{
    constexpr qint64 kTencent = 10001;
    at(localAt(2026, 12, 16, 10, 15));
    const QString token = m_peer.state<peer::StateA>().openSession(kUser);
    // The day the books date the fills on.
    const QDate today = m_peer.state<peer::StateB>().currentDay();
    const peerledger::Sums before = peerledger::expectRecordsAreTheFlowsSums(m_peer, token, today);
    const YsHqInfo q = m_quotes.nextQuote(kHk);
    ASSERT_EQ(order(2, q.qbidprice(0), 200, kTencent).first, 0);
    ASSERT_EQ(newestOrder().value("status").toString(), "7");
    ASSERT_EQ(order(1, 11.44, 100).first, 0);
    ASSERT_EQ(newestOrder().value("status").toString(), "7");
    const peerledger::Sums after = peerledger::expectRecordsAreTheFlowsSums(m_peer, token, today);
    double booked = 0;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject deal = account().deals.at(i).toObject();
        const auto toCents = [](double v) { return std::round(v * 100) / 100; };
        const bool buy = deal.value("tradeFlag").toInt() == 1;
        const int type = deal.value("currency").toString() == "CNH" ? 3 : 1;
        booked -= toCents(deal.value("sxf").toDouble() * peer::StateB::demoRate(type, buy));
        if (!buy)
            booked += toCents(deal.value("yk").toDouble() * peer::StateB::demoRate(type, false));
    }
    EXPECT_NEAR(after.cash - before.cash, booked, 0.011);
    EXPECT_NEAR(after.realised - before.realised, after.cash - before.cash, 1e-6);
}

// A sale realises its profit: the HKD principal's cash takes proceeds less the cost of the
// shares sold and less the deal's fee, the deal carries the profit (without the fee) and the fee
// (0.1 % of its amount, at least HKD 20), and what stays of the position keeps its share of the
// cost.
TEST_F(PeerOrders, ASaleRealisesItsProfit)
{
    constexpr qint64 kTencent = 10001; // 500 held at 350.20
    at(localAt(2026, 12, 16, 10, 15));
    const YsHqInfo q = m_quotes.nextQuote(kHk);
    const double bid = q.qbidprice(0);
    const double cash = hkdFigure("realcash");
    const double principal = hkdFigure("currentCash");
    const auto feeOf = [](double amount) { return std::max(20.0, std::round(amount * 0.1) / 100); };
    ASSERT_EQ(order(2, bid, 200, kTencent).first, 0);
    ASSERT_EQ(newestOrder().value("status").toString(), "7");
    const double realised = (bid - 350.2) * 200;
    const QJsonObject deal = account().deals.first().toObject();
    const double fee = deal.value("sxf").toDouble();
    EXPECT_DOUBLE_EQ(fee, feeOf(bid * 200));
    EXPECT_NEAR(hkdFigure("realcash") - cash, realised - fee, 1e-6);
    EXPECT_NEAR(hkdFigure("currentCash") - principal, realised - fee, 1e-6);
    EXPECT_NEAR(account().realised, realised - fee, 1e-6);
    EXPECT_NEAR(deal.value("yk").toDouble(), realised, 0.01);
    const QJsonObject rest = position(kTencent);
    EXPECT_EQ(rest.value("holdCount").toInteger(), 300);
    EXPECT_NEAR(rest.value("hkdTotalValue").toDouble(), 350.2 * 300, 1e-6);
    // The whole rest: the position goes, the profit less both fees stays in the cash.
    ASSERT_EQ(order(2, bid, 300, kTencent).first, 0);
    EXPECT_TRUE(position(kTencent).isEmpty());
    const double lastFee = account().deals.first().toObject().value("sxf").toDouble();
    EXPECT_DOUBLE_EQ(lastFee, feeOf(bid * 300));
    EXPECT_NEAR(hkdFigure("realcash") - cash, (bid - 350.2) * 500 - fee - lastFee, 1e-6);
}

// A new position is valued at the market's last price, not at its fill; it names the
// instrument and its currency as every other reply does, and only STAR and ChiNext shares count
// as kinds 4 and 5.
TEST_F(PeerOrders, ANewPositionIsValuedAtTheLastPriceAndNamedAsListed)
{
    ASSERT_EQ(order(1, 11.44, 200).first, 0);
    const QJsonObject p = position();
    const double last = m_peer.state<peer::StateA>().lastPrice(kAShare).value();
    EXPECT_DOUBLE_EQ(p.value("currentPrice").toDouble(), last);
    EXPECT_NEAR(p.value("holdYk").toDouble(), (last - m_ask) * 200, 0.01);
    EXPECT_EQ(p.value("contractName").toString(), "浦发银行");
    for (const QJsonObject &row : { p, newestOrder(), account().deals.first().toObject() })
        EXPECT_EQ(row.value("currency").toString(), "CNH");
    EXPECT_EQ(snapshot(m_peer, kAShare).value("QMoneyType").toString(), "CNH");
    for (const QJsonValue &v : account().positions) {
        const QJsonObject row = v.toObject();
        if (row.value("contractNo").toString() == "AAPL") {
            EXPECT_EQ(row.value("contractName").toString(), "苹果");
        }
        if (row.value("type").toInt() == 3) {
            EXPECT_EQ(row.value("stockType").toInt(), 1) << "main board";
        }
    }
    const struct
    {
        const char *code;
        int type, kind;
    } kinds[] = { { "688001", 3, 5 }, { "300750", 3, 4 }, { "301001", 3, 4 },
                  { "600519", 3, 1 }, { "000001", 3, 1 }, { "30075", 1, 1 } };
    for (const auto &k : kinds)
        EXPECT_EQ(peer::boardKind(QString::fromLatin1(k.code), k.type), k.kind) << k.code;
}

// During a break no quote streams, and the positions reply values every holding at the market's
// last price (the one the snapshot shows), not at the price stored with it: the demo holdings
// were stored at the day's close, and the market stands elsewhere at lunch.
TEST_F(PeerOrders, PositionsAreValuedAtTheMarketsLastDuringABreak)
{
    at(localAt(2026, 12, 14, 12, 10)); // lunch in Hong Kong and Shanghai
    const QString token = m_peer.state<peer::StateA>().openSession(kUser);
    const QJsonArray rows = postJson(m_peer, "FinanceAppAPI/stock/queryStockHolding",
                                     { { "token", token }, { "todayyk", 1 }, { "ispush", 0 } })
                                .value("data")
                                .toArray();
    ASSERT_GE(rows.size(), 5);
    bool moved = false;
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        const QString code = row.value("innerCode").toString();
        const QJsonObject tick = snapshot(m_peer, code);
        const double last = tick.isEmpty() ? m_peer.state<peer::StateA>().lastPrice(code).value()
                                           : tick.value("QLastPrice").toDouble();
        const double held = row.value("holdCount").toDouble();
        const double side = row.value("openType").toInt() == 2 ? -1 : 1;
        EXPECT_NEAR(row.value("currentPrice").toDouble(), last, 1e-9) << code.toStdString();
        EXPECT_NEAR(row.value("totalValue").toDouble(), last * held, 1e-6) << code.toStdString();
        EXPECT_NEAR(row.value("holdYk").toDouble(),
                    side * (last - row.value("avgPrice").toDouble()) * held, 0.01)
            << code.toStdString();
        if (code == kHk)
            moved = std::abs(last - 388.4) > 1e-9;
    }
    EXPECT_TRUE(moved) << "the lunch price differs from the stored close";
}

// The demo day's working orders hold back what an order placed now that waits would: each buy
// its margin at the trading rules' rate, each sell what it still has to sell; a sale of more
// than is left is refused, and a cancel gives each back. At Monday 10:00 the US order placed in
// the night's session (正报) ended at its 04:00 close and holds nothing.
TEST_F(PeerOrders, SeededWorkingOrdersHoldBackAsPlacedOnes)
{
    const qint64 base = kUser * 1000;
    const struct
    {
        qint64 orderNo, stockId;
        int type;
        bool buy;
        qint64 left;
    } cases[] = {
        { base + 1, 10001, 1, true, 500 }, // 騰訊控股, 已报
        { base + 2, 10004, 1, false, 1000 }, // 建設銀行, 部成: 1,000 of 2,000 left
        { base + 4, 10001, 1, true, 100 }, // the slice of an algorithmic order
        { base + 8, 30901, 3, false, 100 }, // 贵州茅台, 待撤
        { base + 10, 10004, 1, true, 2500 }, // 建設銀行, 部成待撤: 2,500 of 4,000 left
    };
    const auto row = [&](qint64 orderNo) {
        for (const peer::PeerOrder &o : account().orders) {
            if (o.row.value("orderNo").toInteger() == orderNo)
                return o.row;
        }
        return QJsonObject();
    };
    const auto holdOf = [&](qint64 orderNo) -> std::optional<peer::PeerHold> {
        for (const peer::PeerHold &h : account().holds) {
            if (h.orderNo == orderNo)
                return h;
        }
        return std::nullopt;
    };
    // The seeded available principal before any hold: the principal less the positions'
    // maintenance margin (the record's margin less what the orders hold).
    const double cash = hkdFigure("currentCash") - (hkdFigure("wccash") - hkdFigure("wtbzj"));
    ASSERT_GT(cash, 0);
    double margins = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.orderNo);
        const QJsonObject r = row(c.orderNo);
        EXPECT_EQ(r.value("tradeFlag").toInt() == 1, c.buy);
        const std::optional<peer::PeerHold> h = holdOf(c.orderNo);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->buy, c.buy);
        EXPECT_EQ(h->qty, c.left);
        EXPECT_EQ(h->stockId, c.stockId);
        const double margin = c.buy ? r.value("orderPrice").toDouble() * double(c.left)
                * peer::StateB::demoRate(c.type, true)
                * peer::StateB::ruleFor(c.type).value("marginRate").toDouble()
                                    : 0.0;
        EXPECT_NEAR(h->margin, margin, 1e-6);
        margins += margin;
    }
    EXPECT_EQ(row(base + 7).value("status").toString(), "8");
    EXPECT_FALSE(holdOf(base + 7));
    EXPECT_EQ(account().holds.size(), std::size(cases)) << "finished orders hold nothing";
    EXPECT_NEAR(hkdFigure("wtbzj"), margins, 1e-6);
    EXPECT_NEAR(hkdFigure("fycash"), cash - margins, 1e-6);
    EXPECT_EQ(position(10004).value("availableCount").toInteger(), 9000);
    EXPECT_EQ(position(30901).value("availableCount").toInteger(), 0);
    // What the seeded sale holds back cannot be sold again.
    EXPECT_EQ(order(2, 6.0, 9100, 10004).second, "可卖数量不足");
    ASSERT_EQ(order(2, 6.0, 9000, 10004).first, 0);
    ASSERT_EQ(cancel(m_lastOrderId).first, 0);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.orderNo);
        const double before = hkdFigure("fycash");
        const qint64 available = position(c.stockId).value("availableCount").toInteger();
        ASSERT_EQ(cancel(c.orderNo).first, 0);
        EXPECT_FALSE(holdOf(c.orderNo));
        const bool partly = row(c.orderNo).value("dealAmount").toInteger() > 0;
        EXPECT_EQ(row(c.orderNo).value("status").toString(), partly ? "9" : "8");
        if (c.buy) {
            EXPECT_GT(hkdFigure("fycash"), before);
        } else {
            EXPECT_EQ(position(c.stockId).value("availableCount").toInteger(), available + c.left);
        }
    }
    EXPECT_NEAR(hkdFigure("wtbzj"), 0, 1e-6);
    EXPECT_NEAR(hkdFigure("fycash"), cash, 1e-6);
    EXPECT_TRUE(account().holds.isEmpty());
}

// A cancel gives back what the order held, so its pushes tell the client to reload the
// positions and the assets as well as the orders.
TEST_F(PeerOrders, ACancelPushesThePositionsAndTheAssets)
{
    m_trade.pushesAfterOrder = true;
    ASSERT_EQ(order(1, m_bid - 0.05, 100).first, 0);
    const qint64 pending = m_lastOrderId;
    QByteArray bytes = m_after;
    QList<quint8> pushed;
    const auto readPushes = [&](int count) {
        return testsupport::waitUntil([&] {
            bytes += m_socket.readAll();
            while (bytes.size() >= 16) {
                const int length = qFromBigEndian<quint16>(bytes.constData());
                if (bytes.size() < 16 + length)
                    break;
                pushed.append(quint8(bytes[2]));
                bytes.remove(0, 16 + length);
            }
            return pushed.size() >= count;
        });
    };
    ASSERT_TRUE(readPushes(4)); // the order's own pushes
    pushed.clear();
    ASSERT_EQ(cancel(pending).first, 0);
    bytes = m_after;
    ASSERT_TRUE(readPushes(4));
    EXPECT_EQ(
        pushed,
        QList<quint8>({ quint8(OmsTradeApi::ST_MSG_STATE), quint8(OmsTradeApi::ST_MSG_ORDER),
                        quint8(OmsTradeApi::ST_MSG_POSITION), quint8(OmsTradeApi::ST_MSG_ASSET) }));
}

// Pending orders fill on the market's own moves while it trades, with no client subscribed to
// the instrument: nothing is sent, yet the order that waited out the A-share lunch fills once
// the afternoon opens, and orders priced away from the book fill when the market reaches them
// as the afternoon goes by, and only then.
TEST_F(PeerOrders, PendingOrdersFillOnTheMarketsMovesUnwatched)
{
    // The lunch break: Hong Kong trades (its seeded orders keep its market moving), the A-share
    // does not.
    at(localAt(2026, 12, 16, 11, 45));
    const auto limits = m_peer.state<peer::StateA>().limitPrices(kAShare);
    ASSERT_TRUE(limits);
    ASSERT_EQ(order(1, limits->second, 100).first, 0);
    const qint64 lunchOrder = m_lastOrderId;
    ASSERT_EQ(newestOrder().value("status").toString(), "1");
    const double lunchPrice = snapshot(m_peer, kAShare).value("QLastPrice").toDouble();
    m_quotes.startStreaming(200);
    const QDateTime hkBefore
        = m_quotes.streamedState(kHk) ? m_quotes.streamedState(kHk)->time : QDateTime();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return m_quotes.streamedState(kHk) && m_quotes.streamedState(kHk)->time != hkBefore
            && m_quotes.streamedState(kHk)->totalQty > 0;
    })) << "Hong Kong moves";
    const auto status = [&](qint64 orderNo) {
        for (const peer::PeerOrder &o : account().orders) {
            if (o.row.value("orderNo").toInteger() == orderNo)
                return o.row.value("status").toString();
        }
        return QString();
    };
    EXPECT_EQ(status(lunchOrder), "1");
    EXPECT_FALSE(m_quotes.streamedState(kAShare)) << "the A-share has not traded today";
    EXPECT_DOUBLE_EQ(snapshot(m_peer, kAShare).value("QLastPrice").toDouble(), lunchPrice)
        << "the A-share rests";

    // The afternoon: the lunch's order fills on the first move; a buy two steps under the
    // book and a sell two steps over it wait.
    at(localAt(2026, 12, 16, 13, 0, 5));
    ASSERT_TRUE(testsupport::waitUntil([&] { return status(lunchOrder) == "7"; }));
    const QuoteServer::State now = *m_quotes.streamedState(kAShare);
    const auto cents = [](double v) { return std::round(v * 100) / 100; };
    const double buyPrice = cents(now.askPrice[0] - 0.02);
    const double sellPrice = cents(now.bidPrice[0] + 0.02);
    ASSERT_EQ(order(1, buyPrice, 100).first, 0);
    const qint64 buy = m_lastOrderId;
    ASSERT_EQ(order(2, sellPrice, 100).first, 0);
    const qint64 sell = m_lastOrderId;
    EXPECT_EQ(status(buy), "1");
    EXPECT_EQ(status(sell), "1");
    // The afternoon goes by, twenty minutes of trading a second: the market walks two steps
    // one way or the other, and each order fills once a trade's book meets it.
    const QDateTime from = localAt(2026, 12, 16, 13, 1);
    const QDateTime last = localAt(2026, 12, 16, 14, 59, 59);
    QElapsedTimer running;
    running.start();
    kit::Clock::setSource([=] { return std::min(from.addMSecs(running.elapsed() * 1200), last); });
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return (status(buy) == "7" && status(sell) == "7") || kit::Clock::now() == last; },
        30000));
    m_quotes.stopStreaming();
    at(last);
    // The minutes the stream traded from the orders' own on: a buy fills only once a trade a
    // step under its price (the ask a step above it meets it), a sell a step over; a minute
    // after the orders' own that traded there has filled them.
    double lowFrom = now.price, highFrom = now.price;
    double lowAfter = now.price, highAfter = now.price;
    const QMap<qint64, QuoteServer::Minute> minutes = m_quotes.streamedMinutes(kAShare);
    for (auto it = minutes.lowerBound(from.toMSecsSinceEpoch()); it != minutes.cend(); ++it) {
        lowFrom = std::min(lowFrom, it->low);
        highFrom = std::max(highFrom, it->high);
        if (it.key() > from.toMSecsSinceEpoch()) {
            lowAfter = std::min(lowAfter, it->low);
            highAfter = std::max(highAfter, it->high);
        }
    }
    SCOPED_TRACE(QStringLiteral("traded %1 to %2 against %3 and %4")
                     .arg(lowFrom)
                     .arg(highFrom)
                     .arg(buyPrice)
                     .arg(sellPrice)
                     .toStdString());
    EXPECT_TRUE(status(buy) == "7" || status(sell) == "7") << "the market walks two steps";
    if (status(buy) == "7") {
        EXPECT_LE(lowFrom, buyPrice - 0.005);
    }
    if (lowAfter <= buyPrice - 0.005) {
        EXPECT_EQ(status(buy), "7");
    }
    if (status(sell) == "7") {
        EXPECT_GE(highFrom, sellPrice + 0.005);
    }
    if (highAfter >= sellPrice + 0.005) {
        EXPECT_EQ(status(sell), "7");
    }
    for (const qint64 waiting : { buy, sell }) {
        if (status(waiting) == "1") {
            ASSERT_EQ(cancel(waiting).first, 0);
        }
    }
    EXPECT_EQ(m_quotes.quotesSent(), 0) << "no client, no quote sent";
    EXPECT_EQ(m_peer.state<peer::StateB>().pendingByCode.value(kAShare), 0);
}

// A peer left running starts a market's new trading day as the market does: until the open
// the day before stands; at the open the previous close is the day before's last price and
// the volume, high and low start afresh, while the day before keeps the bar it closed with;
// the limits follow the new previous close and orders are dated with the new day. The clock
// runs on days after the machine's date, as a peer left running would.
TEST_F(PeerOrders, ARunningPeerStartsTheNextDayFromTheLastClose)
{
    QDate monday = QDate::currentDate().addDays(7);
    while (monday.dayOfWeek() != 1)
        monday = monday.addDays(1);
    const QDate tuesday = monday.addDays(1);
    const auto on = [](const QDate &day, int h, int m, int s = 0) {
        return QDateTime(day, QTime(h, m, s), Qt::LocalTime);
    };
    // Monday afternoon: the stream trades to the close.
    at(on(monday, 14, 58, 10));
    for (int i = 0; i < 20; ++i)
        m_quotes.nextQuote(kAShare);
    at(on(monday, 14, 59, 30));
    YsHqInfo closing;
    for (int i = 0; i < 20; ++i)
        closing = m_quotes.nextQuote(kAShare);
    const double last = closing.qlastprice();
    const auto mondayLimits = m_peer.state<peer::StateA>().limitPrices(kAShare);
    ASSERT_TRUE(mondayLimits);
    ASSERT_EQ(order(1, mondayLimits->first, 100).first, 0); // the limit down: it waits
    EXPECT_EQ(account().orders.first().date, monday);

    at(on(monday, 15, 30));
    const Bar mondayBar = bars(m_peer, kAShare, 24).first();
    EXPECT_DOUBLE_EQ(mondayBar.close, last);
    EXPECT_EQ(mondayBar.volume, closing.qtotalqty());

    // Past midnight, before Tuesday's open: Monday stands.
    at(on(tuesday, 8, 0));
    QJsonObject t = snapshot(m_peer, kAShare);
    EXPECT_DOUBLE_EQ(t.value("QLastPrice").toDouble(), last);
    EXPECT_DOUBLE_EQ(t.value("QPreClosingPrice").toDouble(), closing.qpreclosingprice());
    EXPECT_EQ(t.value("QTotalQty").toInteger(), closing.qtotalqty());

    // Tuesday's open, before and after its first quote.
    const QDateTime open = on(tuesday, 9, 30, 20);
    at(open);
    const qint64 seriesVolume = m_peer.state<peer::StateA>().seriesOf(kAShare)->volumeUntil(open);
    t = snapshot(m_peer, kAShare);
    EXPECT_DOUBLE_EQ(t.value("QPreClosingPrice").toDouble(), last);
    EXPECT_EQ(t.value("QTotalQty").toInteger(), seriesVolume);
    const YsHqInfo first = m_quotes.nextQuote(kAShare);
    EXPECT_DOUBLE_EQ(first.qpreclosingprice(), last);
    EXPECT_EQ(first.qtotalqty(), seriesVolume + qint64(first.qlastqty()));
    EXPECT_LT(first.qtotalqty(), closing.qtotalqty());
    EXPECT_DOUBLE_EQ(first.qlimitupprice(), std::round(last * 110) / 100);
    EXPECT_DOUBLE_EQ(first.qlimitdownprice(), std::round(last * 90) / 100);

    const QList<Bar> days = bars(m_peer, kAShare, 24);
    EXPECT_EQ(days[0].end, on(tuesday, 15, 0));
    EXPECT_DOUBLE_EQ(days[0].open, last);
    // Fresh open, high and low: Tuesday's so far, as its bar has them.
    EXPECT_NEAR(first.qopeningprice(), days[0].open, 1e-6);
    EXPECT_NEAR(first.qhighprice(), days[0].high, 1e-6);
    EXPECT_NEAR(first.qlowprice(), days[0].low, 1e-6);
    EXPECT_EQ(days[0].volume, first.qtotalqty());
    EXPECT_EQ(days[1].end, mondayBar.end);
    EXPECT_DOUBLE_EQ(days[1].open, mondayBar.open);
    EXPECT_DOUBLE_EQ(days[1].high, mondayBar.high);
    EXPECT_DOUBLE_EQ(days[1].low, mondayBar.low);
    EXPECT_DOUBLE_EQ(days[1].close, mondayBar.close);
    EXPECT_EQ(days[1].volume, mondayBar.volume);

    // An order of Tuesday is Tuesday's; Monday's stays Monday's.
    ASSERT_EQ(order(1, std::round(last * 90) / 100, 100).first, 0);
    const peer::PeerOrder &tuesdayOrder = account().orders.first();
    EXPECT_EQ(tuesdayOrder.date, tuesday);
    EXPECT_TRUE(
        tuesdayOrder.row.value("orderDate").toString().startsWith(tuesday.toString("yyyy-MM-dd")));
    EXPECT_EQ(account().orders.at(1).date, monday);
}

// The deal totals are the deals added up by day, instrument and side: a fill of the session
// joins them, and the seeded orders with something dealt have their deals.
TEST_F(PeerOrders, DealTotalsAddUpTheDealsWithTheSessionsFills)
{
    const QString token = m_peer.state<peer::StateA>().openSession(kUser);
    const auto totals = [&] {
        const QDate day = m_peer.state<peer::StateB>().currentDay();
        return postJson(m_peer, "FinanceAppAPI/trade/getTradeTotal",
                        { { "token", token },
                          { "userid", QString::number(kUser) },
                          { "startTime", day.addDays(-7).toString("yyyy-MM-dd") },
                          { "endTime", day.toString("yyyy-MM-dd") } })
            .value("data")
            .toArray();
    };
    const auto totalOf = [](const QJsonArray &rows, qint64 stockId, int side) {
        for (const QJsonValue &v : rows) {
            const QJsonObject row = v.toObject();
            if (row.value("commodityid").toInteger() == stockId
                && row.value("tradeType").toInt() == side)
                return row;
        }
        return QJsonObject();
    };
    // Seeded: 建設銀行 sold 1,000 and bought 1,500 today, each at its market's price then, and
    // holds 10,000 at 5.30: a sale before the buy was made against the 8,500 held after it, at
    // (53,000 − 1,500 × the buy's price) / 8,500; one after it against the 10,000 at 5.30.
    QJsonObject sale, buy;
    for (const QJsonValue &v : account().deals) {
        const QJsonObject deal = v.toObject();
        if (deal.value("stockId").toInteger() == 10004)
            (deal.value("tradeFlag").toInt() == 2 ? sale : buy) = deal;
    }
    ASSERT_FALSE(sale.isEmpty() || buy.isEmpty());
    const double salePrice = sale.value("tradePrice").toDouble();
    const double buyPrice = buy.value("tradePrice").toDouble();
    const double avgAtSale
        = sale.value("tradeTime").toString() < buy.value("tradeTime").toString()
        ? (5.3 * 10000 - buyPrice * 1500) / 8500
        : 5.3;
    const QJsonArray seeded = totals();
    const QJsonObject bankSale = totalOf(seeded, 10004, 2);
    EXPECT_EQ(bankSale.value("num").toInteger(), 1000);
    EXPECT_DOUBLE_EQ(bankSale.value("yk").toDouble(),
                     std::round((salePrice - avgAtSale) * 1000 * 100) / 100);
    EXPECT_EQ(totalOf(seeded, 10004, 1).value("num").toInteger(), 1500);
    EXPECT_EQ(totalOf(seeded, 20001, 2).value("num").toInteger(), 10);
    // Every seeded order with something dealt has deals of that quantity at its price.
    for (const peer::PeerOrder &o : account().orders) {
        const qint64 dealt = o.row.value("dealAmount").toInteger();
        if (dealt == 0)
            continue;
        qint64 dealtInDeals = 0;
        for (const QJsonValue &v : account().deals) {
            const QJsonObject deal = v.toObject();
            if (deal.value("stockId") == o.row.value("stockId")
                && deal.value("tradeFlag").toInt() == o.row.value("tradeFlag").toInt()
                && deal.value("tradeTime").toString().left(10)
                    == o.row.value("orderDate").toString().left(10)) {
                dealtInDeals += deal.value("tradeNums").toInteger();
                EXPECT_DOUBLE_EQ(deal.value("tradePrice").toDouble(),
                                 o.row.value("avgPrice").toDouble());
            }
        }
        EXPECT_EQ(dealtInDeals, dealt) << o.row.value("orderNo").toInteger();
    }
    // A long its deals bought whole, with nothing sold (贵州茅台's 100, bought three days back),
    // costs what they paid.
    int boughtWhole = 0;
    for (const QJsonValue &p : account().positions) {
        const QJsonObject position = p.toObject();
        qint64 bought = 0, sold = 0;
        double paid = 0;
        for (const QJsonValue &v : account().deals) {
            const QJsonObject deal = v.toObject();
            if (deal.value("stockId") != position.value("stockId"))
                continue;
            const qint64 nums = deal.value("tradeNums").toInteger();
            (deal.value("tradeFlag").toInt() == 1 ? bought : sold) += nums;
            if (deal.value("tradeFlag").toInt() == 1)
                paid += nums * deal.value("tradePrice").toDouble();
        }
        if (position.value("openType").toInt() != 1 || sold > 0
            || bought != position.value("holdCount").toInteger())
            continue;
        ++boughtWhole;
        EXPECT_DOUBLE_EQ(position.value("avgPrice").toDouble(), paid / double(bought))
            << position.value("contractNo").toString().toStdString();
    }
    EXPECT_EQ(boughtWhole, 1);

    // Two fills of the session: one total of 200 at their amount.
    EXPECT_TRUE(totalOf(seeded, kAShareId, 1).isEmpty());
    ASSERT_EQ(order(1, m_ask, 100).first, 0);
    ASSERT_EQ(order(1, m_ask, 100).first, 0);
    const QJsonObject bought = totalOf(totals(), kAShareId, 1);
    EXPECT_EQ(bought.value("num").toInteger(), 200);
    double amount = 0;
    for (const QJsonValue &v : account().deals) {
        const QJsonObject deal = v.toObject();
        if (deal.value("stockId").toInteger() == kAShareId)
            amount += deal.value("tradePrice").toDouble() * deal.value("tradeNums").toDouble();
    }
    EXPECT_NEAR(bought.value("money").toDouble(), amount, 0.005);
    EXPECT_NEAR(bought.value("price").toDouble(), amount / 200, 0.0005);
    EXPECT_EQ(bought.value("date").toString(),
              m_peer.state<peer::StateB>().currentDay().toString("yyyy-MM-dd"));
}

} // namespace
