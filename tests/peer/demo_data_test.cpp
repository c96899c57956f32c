// The test peer's demo data as a market would give it: prices on their exchange's steps, also
// the made-up instruments' and what follows from them; seeded rows on trading days, inside their
// market's sessions and never after the clock, whatever day and hour the peer starts at; trading
// rules whose minimum is a whole lot; a quote stream that ranges over a day about as far as the
// history's days; and every state word of the demo data in English.
#include <gtest/gtest.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QUrl>
#include <cmath>
#include <ctime>
#include <optional>

#include "algo_modes.h"
#include "kit/clock.h"
#include "market_feed.h"
#include "market_series.h"
#include "peer_routes.h"
#include "peer_http.h"
#include "peer_server.h"
#include "price_steps.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "synthetic_instruments.h"
#include "test_support.h"

namespace demodata {
namespace {

constexpr qint64 kDemoUser = 1001;

// Hong Kong's time zone and a fixed clock for one test; the test's zone (TimeZoneKeeper in
// test_main) and the system clock come back at its end.
class PinnedClock
{
public:
    explicit PinnedClock(const QDate &day, const QTime &time)
    {
        qputenv("TZ", "HKT-8");
        tzset();
        at(QDateTime(day, time, Qt::LocalTime));
    }
    ~PinnedClock() { kit::Clock::setSource({}); }
    void at(const QDateTime &moment)
    {
        m_now = moment;
        kit::Clock::fix(moment);
    }
    const QDateTime &now() const { return m_now; }

private:
    QDateTime m_now;
};

QJsonObject postJson(PeerServer &peer, const QString &path, const QJsonObject &body)
{
    return testsupport::peerPost(peer, path.toUtf8(), body);
}

QJsonObject getJson(PeerServer &peer, const QString &pathAndQuery)
{
    return testsupport::peerGet(peer, pathAndQuery.toUtf8());
}

bool onItsStep(int type, double price)
{
    const double units = price / peer::priceStep(type, price);
    return price > 0 && std::abs(units - std::round(units)) < 1e-6;
}

// The market of an instrument by its exchange: 1 Hong Kong, 2 US, 3 A-shares.
int marketOf(const QString &innerCode)
{
    if (innerCode.endsWith(QLatin1String("_XHKG")))
        return 1;
    return innerCode.endsWith(QLatin1String("_XSHG")) || innerCode.endsWith(QLatin1String("_XSHE"))
        ? 3
        : 2;
}

bool weekday(const QDate &d) { return d.dayOfWeek() <= 5; }

// The exchanges' hours in Hong Kong time, both ends inclusive: Hong Kong 09:30-12:00 and
// 13:00-16:00, A-shares 09:30-11:30 and 13:00-15:00, on weekdays; US shares from 21:30 of a
// weekday to 04:00 of the next morning.
bool inSession(int market, const QDateTime &t)
{
    const QTime c = t.time();
    const auto within
        = [&c](int h1, int m1, int h2, int m2) { return QTime(h1, m1) <= c && c <= QTime(h2, m2); };
    if (market == 2)
        return (weekday(t.date()) && c >= QTime(21, 30))
            || (weekday(t.date().addDays(-1)) && c <= QTime(4, 0));
    if (!weekday(t.date()))
        return false;
    return market == 1 ? within(9, 30, 12, 0) || within(13, 0, 16, 0)
                       : within(9, 30, 11, 30) || within(13, 0, 15, 0);
}

QDateTime stampOf(const QJsonObject &row, const char *key)
{
    return QDateTime::fromString(row.value(QLatin1String(key)).toString(),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The Hong Kong or A-share trading day under way at `now` (the last weekday whose 09:30 has
// come), and `back` weekdays before it.
QDate tradingDayBack(const QDateTime &now, int back)
{
    QDate day = now.date();
    while (!weekday(day) || (day == now.date() && now.time() < QTime(9, 30)))
        day = day.addDays(-1);
    for (int i = 0; i < back; ++i) {
        do
            day = day.addDays(-1);
        while (!weekday(day));
    }
    return day;
}

// A peer as the program runs it, with a session of `uid`.
struct RunningPeer
{
    PeerServer peer;
    QString token;

    bool start(qint64 uid = kDemoUser)
    {
        if (!peer.start())
            return false;
        installPeerRoutes(peer);
        token = peer.state<peer::StateA>().openSession(uid);
        return true;
    }
    QJsonArray rows(const QString &path, QJsonObject body)
    {
        body.insert("token", token);
        return postJson(peer, path, body).value("data").toArray();
    }
};

// Made-up instruments of every market are listed with a close and a last price on their steps,
// and the snapshots, the books and the stream that start from them stay on the steps.
TEST(DemoPrices, SyntheticInstrumentsAndWhatFollowsFromThemLieOnTheirSteps)
{
    const PinnedClock clock(peer::MarketSeries::anchorDay(), QTime(10, 15));
    RunningPeer running;
    ASSERT_TRUE(running.start());
    peer::StateA &state = running.peer.state<peer::StateA>();
    ASSERT_GT(peer::addSyntheticInstruments(state, 400), 300);

    const QJsonArray groups
        = postJson(running.peer, "FinanceAppAPI/stock/index", {}).value("data").toArray();
    ASSERT_EQ(groups.size(), 3);
    QStringList codes;
    QHash<int, int> byMarket;
    for (const QJsonValue &group : groups) {
        for (const QJsonValue &v : group.toObject().value("stockList").toArray()) {
            const QJsonObject row = v.toObject();
            const QString code = row.value("innerCode").toString();
            const int type = row.value("type").toInt();
            const double close = row.value("closePrice").toDouble();
            const double last = row.value("lastPrice").toDouble();
            SCOPED_TRACE(code.toStdString());
            EXPECT_TRUE(onItsStep(type, close)) << close;
            EXPECT_TRUE(onItsStep(type, last)) << last;
            EXPECT_NEAR(row.value("riseNum").toDouble(), last - close, 1e-9);
            codes << code;
            ++byMarket[type];
        }
    }
    EXPECT_GT(byMarket.value(1), 150);
    EXPECT_GT(byMarket.value(2), 70);
    EXPECT_GT(byMarket.value(3), 120);

    // The snapshots: last, previous close, high, low and the books, a hundred codes a request.
    int ticks = 0;
    for (qsizetype from = 0; from < codes.size(); from += 100) {
        const QString list = codes.mid(from, 100).join(u',');
        const QJsonArray rows = getJson(running.peer,
                                        "HqQueryApi/GetTick?businType=2&contractNo="
                                            + QString::fromLatin1(QUrl::toPercentEncoding(list))
                                            + "&tickType=1&isDelay=1")
                                    .value("data")
                                    .toArray();
        for (const QJsonValue &v : rows) {
            const QJsonObject t = v.toObject();
            const QString code = t.value("ContractNo1").toString();
            const int type = marketOf(code);
            SCOPED_TRACE(code.toStdString());
            for (const char *key : { "QLastPrice", "QPreClosingPrice", "QHighPrice", "QLowPrice" })
                EXPECT_TRUE(onItsStep(type, t.value(QLatin1String(key)).toDouble())) << key;
            for (const char *side : { "QBidPrice", "QAskPrice" }) {
                for (const QJsonValue &p : t.value(QLatin1String(side)).toArray())
                    EXPECT_TRUE(onItsStep(type, p.toDouble())) << side << " " << p.toDouble();
            }
            ++ticks;
        }
    }
    EXPECT_EQ(ticks, codes.size());

    // The stream of a made-up instrument of each market.
    QuoteServer quotes;
    peer::wireQuotes(running.peer, quotes);
    for (const QString &code : { QStringLiteral("10001_XHKG"), QStringLiteral("QAAAB_XNYS"),
                                 QStringLiteral("200000_XSHE") }) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(state.instrumentByInnerCode(code));
        const int type = marketOf(code);
        for (int i = 0; i < 30; ++i) {
            const YsHqInfo q = quotes.nextQuote(code);
            ASSERT_TRUE(onItsStep(type, q.qlastprice())) << q.qlastprice();
            ASSERT_TRUE(onItsStep(type, q.qpreclosingprice())) << q.qpreclosingprice();
            ASSERT_TRUE(onItsStep(type, q.qbidprice(0)) && onItsStep(type, q.qaskprice(0)));
        }
    }
}

// The notices say of the market what the peer's market does: the trading-hours notice gives
// Hong Kong's sessions as its calendar has them, and no notice announces a closed day.
TEST(DemoNotices, WhatTheyAnnounceOfTheMarketIsWhatItDoes)
{
    RunningPeer running;
    ASSERT_TRUE(running.start());
    const QJsonArray notices = running.rows("FinanceAppAPI/sysnotice/query",
                                            { { "start", 0 }, { "size", 500 }, { "state", 0 } });
    ASSERT_FALSE(notices.isEmpty());
    static const QRegularExpression session(QStringLiteral("(\\d\\d:\\d\\d)-(\\d\\d:\\d\\d)"));
    QStringList hours;
    for (const QJsonValue &v : notices) {
        const QString content = v.toObject().value("noticeContent").toString();
        EXPECT_FALSE(content.contains(QStringLiteral("休市")))
            << v.toObject().value("noticeName").toString().toStdString();
        if (v.toObject().value("noticeName").toString() != QStringLiteral("港股交易时段"))
            continue;
        for (auto it = session.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            hours << m.captured(1) + '-' + m.captured(2);
        }
    }
    EXPECT_EQ(hours.join('|'), peer::MarketCalendar::periodsOfType(1));
}

// The trading rules of every instrument the demo lists or holds, as the order form asks for
// them: the least an order may be is one whole lot (00005: 1,000 a lot, so 1,000).
TEST(DemoRules, AnOrdersMinimumIsAWholeLot)
{
    RunningPeer running;
    ASSERT_TRUE(running.start());
    const auto rule = [&](qint64 id) {
        return postJson(running.peer, "FinanceAppAPI/trade/queryMinChange",
                        { { "token", running.token }, { "id", QString::number(id) } })
            .value("data")
            .toObject();
    };
    const struct
    {
        qint64 id;
        const char *what;
        qint64 lot;
    } cases[] = {
        { 10002, "00005, listed only", 1000 },
        { 10001, "00700, held, a lot of 100", 100 },
        { 10004, "00939, held", 1000 },
        { 20002, "TSLA, listed only", 1 },
        { 20001, "AAPL, held", 1 },
        { 30001, "600000, listed only", 100 },
        { 30901, "600519, held", 100 },
    };
    for (const auto &c : cases) {
        const QJsonObject r = rule(c.id);
        EXPECT_EQ(r.value("handsnum").toInteger(), c.lot) << c.what;
        EXPECT_EQ(r.value("minValue").toInteger(), c.lot) << c.what;
    }
    const QJsonArray groups
        = postJson(running.peer, "FinanceAppAPI/stock/index", {}).value("data").toArray();
    for (const QJsonValue &group : groups) {
        for (const QJsonValue &v : group.toObject().value("stockList").toArray()) {
            const QJsonObject r = rule(v.toObject().value("id").toInteger());
            const qint64 lot = r.value("handsnum").toInteger();
            ASSERT_GT(lot, 0) << v.toObject().value("code").toString().toStdString();
            EXPECT_EQ(r.value("minValue").toInteger() % lot, 0)
                << v.toObject().value("code").toString().toStdString();
            EXPECT_GE(r.value("minValue").toInteger(), lot);
        }
    }
}

// The demo accounts' orders, deals, algorithmic orders and records, seeded by a peer started on
// a weekday morning, at lunch, after the close, at night, on a Saturday and on a Sunday: every
// row lies on a trading day, inside its market's sessions and not after the clock; "today" is
// the market's trading day under way and "3 days ago" three trading days before it.
TEST(DemoRows, SeededRowsFallInTheirMarketsSessionsAndNeverAfterTheClock)
{
    const struct
    {
        QDate day;
        QTime time;
    } starts[] = {
        { QDate(2026, 12, 16), QTime(10, 15) }, // Wednesday, 45 minutes into the day
        { QDate(2026, 12, 22), QTime(12, 30) }, // Tuesday's lunch
        { QDate(2026, 12, 18), QTime(17, 0) }, // Friday after the close
        { QDate(2026, 12, 17), QTime(2, 0) }, // Thursday night: Wednesday's US session runs
        { QDate(2026, 12, 21), QTime(8, 0) }, // Monday before any open
        { QDate(2026, 12, 19), QTime(11, 0) }, // Saturday
        { QDate(2026, 12, 20), QTime(20, 0) }, // Sunday
    };
    for (const auto &start : starts) {
        const PinnedClock clock(start.day, start.time);
        const QDateTime now = clock.now();
        SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
        RunningPeer running;
        ASSERT_TRUE(running.start());
        const QString from = now.date().addDays(-30).toString("yyyy-MM-dd");
        const QString to = now.date().toString("yyyy-MM-dd");
        const auto checkRow = [&](const QJsonObject &row, const char *key) {
            const QDateTime t = stampOf(row, key);
            const QString code = row.value("innerCode").toString();
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(code, QLatin1String(key), row.value(key).toString())
                             .toStdString());
            ASSERT_TRUE(t.isValid());
            EXPECT_LE(t, now);
            EXPECT_TRUE(inSession(marketOf(code), t));
        };

        const QJsonArray orders = running.rows(
            "FinanceAppAPI/stock/queryStockOrder",
            { { "cancel", 1 }, { "type", 2 }, { "startDate", from }, { "endDate", to } });
        const QJsonArray deals = running.rows("FinanceAppAPI/stock/queryStockDeal",
                                              { { "startDate", from }, { "endDate", to } });
        EXPECT_EQ(orders.size(), 12);
        EXPECT_EQ(deals.size(), 5);
        for (const QJsonValue &v : orders) {
            checkRow(v.toObject(), "orderDate");
            checkRow(v.toObject(), "dModifyTime");
        }
        for (const QJsonValue &v : deals)
            checkRow(v.toObject(), "tradeTime");
        for (const QJsonValue &v : running.rows("FinanceAppAPI/algo/algoQuery", {})) {
            checkRow(v.toObject(), "createTime");
            checkRow(v.toObject(), "startTime");
        }

        // Deals of today and of three days back: on their market's day under way, and three
        // trading days before it.
        for (const QJsonValue &v : deals) {
            const QJsonObject deal = v.toObject();
            const QDateTime t = stampOf(deal, "tradeTime");
            const int market = marketOf(deal.value("innerCode").toString());
            if (market == 2)
                continue;
            const int back = deal.value("stockId").toInteger() == 30901 ? 3 : 0;
            EXPECT_EQ(t.date(), tradingDayBack(now, back)) << deal.value("dealNo").toInteger();
        }

        // The records of the account: days Hong Kong trades on, none after today.
        const peer::PeerAccount &account = running.peer.state<peer::StateB>().account(kDemoUser);
        const auto checkDay = [&](const QString &text) {
            const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
            EXPECT_TRUE(d.isValid() && weekday(d) && d <= now.date()) << text.toStdString();
        };
        for (const QJsonValue &v : account.goldenEntries)
            checkDay(v.toObject().value("chargeDate").toString());
        for (const QJsonValue &v : account.statements)
            checkDay(v.toObject().value("date").toString());
        // A deal's fee and profit rows are booked at its trade time, in its market's session;
        // the other movements in Hong Kong's.
        for (const QJsonValue &v : account.cashFlows) {
            const QJsonObject flow = v.toObject();
            const bool ofADeal = flow.value("type").toInt() == 100 || flow.value("type").toInt() == 101;
            QJsonObject deal;
            for (const QJsonValue &d : deals) {
                if (QString::number(d.toObject().value("dealNo").toInteger())
                    == flow.value("dealNo").toString())
                    deal = d.toObject();
            }
            ASSERT_EQ(ofADeal, !deal.isEmpty()) << flow.value("typestr").toString().toStdString();
            for (const char *key : { "createDate", "checkdate", "tradeTime" }) {
                // A request under review has no check date yet.
                if (QLatin1String(key) == QLatin1String("checkdate") && flow.value(key).isNull()
                    && flow.value("statusStr").toString() == QStringLiteral("审核中"))
                    continue;
                if (ofADeal)
                    EXPECT_EQ(flow.value(key), deal.value("tradeTime"));
                else
                    EXPECT_TRUE(inSession(1, stampOf(flow, key)))
                        << flow.value(key).toString().toStdString();
                EXPECT_LE(stampOf(flow, key), now);
            }
        }
        for (const QJsonArray *options : { &account.currentOptions, &account.endedOptions }) {
            for (const QJsonValue &v : *options)
                checkDay(v.toObject().value("tradeDate").toString());
        }

        // The algorithmic-order user's parents and their child orders. A parent still at work
        // whose day's window has passed was submitted for the next trading day: it starts in
        // that day's session.
        RunningPeer algo;
        ASSERT_TRUE(algo.start(peer::AlgoModes::kUserId));
        for (const QJsonValue &v : algo.rows("FinanceAppAPI/algo/algoQuery", {})) {
            const QJsonObject parent = v.toObject();
            if (!parent.contains("innerCode"))
                continue;
            checkRow(parent, "createTime");
            const QDateTime start = stampOf(parent, "startTime");
            EXPECT_TRUE(inSession(marketOf(parent.value("innerCode").toString()), start))
                << parent.value("startTime").toString().toStdString();
            EXPECT_LE(stampOf(parent, "createTime"), start);
            if (start > now) {
                EXPECT_EQ(parent.value("status").toString(),
                          parent.value("algoName") == "Trigger" ? "2" : "1");
            }
        }
        for (const QJsonValue &v : algo.rows(
                 "FinanceAppAPI/stock/queryStockOrder",
                 { { "cancel", 1 }, { "type", 2 }, { "startDate", from }, { "endDate", to } }))
            checkRow(v.toObject(), "orderDate");
    }
}

// A K-line bar of the peer's own replies: its end, its period, its close, high and low.
struct Bar
{
    QDateTime end;
    qint64 period = 0; // seconds
    double close = 0, high = 0, low = 0;
};

// The newest 200 bars of `klineType` minutes (24: days) of an instrument.
QList<Bar> barsOf(PeerServer &peer, const QString &code, int klineType)
{
    QList<Bar> out;
    const QJsonArray data
        = getJson(peer,
                  QStringLiteral("HqQueryApi/GetCurrentKline?businType=2&contractNo=%1"
                                 "&klineType=%2&limit=200&isDelay=1")
                      .arg(code)
                      .arg(klineType))
              .value("data")
              .toArray();
    for (const QJsonValue &row : data) {
        const QStringList f = row.toObject().value("strkline").toString().split('|');
        if (f.size() == 7)
            out.append({ QDateTime::fromString(f[6], "yyyyMMddHHmmss"), qint64(klineType) * 60,
                         f[0].toDouble(), f[1].toDouble(), f[3].toDouble() });
    }
    return out;
}

// The bar `t` falls in: the first ending after it, or at a session's close the one ending on it.
std::optional<Bar> barAt(const QList<Bar> &bars, const QDateTime &t)
{
    std::optional<Bar> next;
    for (const Bar &b : bars) {
        if (b.end > t && (!next || b.end < next->end))
            next = b;
    }
    if (next && next->end.addSecs(-next->period) <= t)
        return next;
    for (const Bar &b : bars) {
        if (b.end == t)
            return b;
    }
    return std::nullopt;
}

// Seeded deals and orders are priced by the market at their time, as the peer's own K-line
// replies give it: a deal within the bar its time falls in (the finest of 1, 5 and 30 minutes
// whose 200 bars reach it) and within its day's range; a partly dealt order that still works at
// its deals' price, with no bar after its deal up to the clock trading past it (a sell's high
// under it, a buy's low over it), so its rest could not have filled; and an order with nothing
// dealt 3 % off the market at its time (a buy under it, a sell over it).
TEST(DemoRows, SeededPricesAreTheMarketsAtTheirTime)
{
    const struct
    {
        QDate day;
        QTime time;
        bool hkOpen; // 建設銀行's partly dealt orders still work
    } starts[] = {
        { QDate(2026, 12, 16), QTime(13, 45), true }, // Wednesday afternoon in Hong Kong
        { QDate(2026, 12, 19), QTime(11, 0), false }, // Saturday: Friday's close ended them
    };
    for (const auto &start : starts) {
        const PinnedClock clock(start.day, start.time);
        const QDateTime now = clock.now();
        SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
        RunningPeer running;
        ASSERT_TRUE(running.start());
        const QString from = now.date().addDays(-30).toString("yyyy-MM-dd");
        const QString to = now.date().toString("yyyy-MM-dd");
        const QJsonArray orders = running.rows(
            "FinanceAppAPI/stock/queryStockOrder",
            { { "cancel", 1 }, { "type", 2 }, { "startDate", from }, { "endDate", to } });
        const QJsonArray deals = running.rows("FinanceAppAPI/stock/queryStockDeal",
                                              { { "startDate", from }, { "endDate", to } });
        ASSERT_EQ(orders.size(), 12);
        ASSERT_EQ(deals.size(), 5);

        QHash<QString, QList<QList<Bar>>> history; // by code: 1, 5 and 30 minutes
        const auto barsAt = [&](const QString &code, const QDateTime &t) {
            if (!history.contains(code))
                history.insert(code,
                               { barsOf(running.peer, code, 1), barsOf(running.peer, code, 5),
                                 barsOf(running.peer, code, 30) });
            for (const QList<Bar> &bars : history.value(code)) {
                if (const std::optional<Bar> b = barAt(bars, t))
                    return b;
            }
            return std::optional<Bar>();
        };

        QHash<qint64, QJsonObject> dealOfOrder; // the deal of each order, by price and side
        for (const QJsonValue &v : deals) {
            const QJsonObject deal = v.toObject();
            const QString code = deal.value("innerCode").toString();
            const int type = marketOf(code);
            const QDateTime t = stampOf(deal, "tradeTime");
            const double price = deal.value("tradePrice").toDouble();
            SCOPED_TRACE(QStringLiteral("deal %1 %2 at %3 %4")
                             .arg(code, deal.value("tradeTime").toString())
                             .arg(price)
                             .arg(deal.value("dealNo").toInteger())
                             .toStdString());
            EXPECT_TRUE(onItsStep(type, price));
            const std::optional<Bar> bar = barsAt(code, t);
            ASSERT_TRUE(bar.has_value());
            EXPECT_GE(price, bar->low - 1e-9);
            EXPECT_LE(price, bar->high + 1e-9);
            if (type != 2) {
                bool found = false;
                for (const Bar &d : barsOf(running.peer, code, 24)) {
                    if (d.end.date() != t.date())
                        continue;
                    found = true;
                    EXPECT_GE(price, d.low - 1e-9);
                    EXPECT_LE(price, d.high + 1e-9);
                }
                EXPECT_TRUE(found);
            }
        }

        int resting = 0, waiting = 0;
        for (const QJsonValue &v : orders) {
            const QJsonObject order = v.toObject();
            const QString code = order.value("innerCode").toString();
            const int type = marketOf(code);
            const QString status = order.value("status").toString();
            const bool buy = order.value("tradeFlag").toInt() == 1;
            const double price = order.value("orderPrice").toDouble();
            const QDateTime placed = stampOf(order, "orderDate");
            SCOPED_TRACE(QStringLiteral("order %1 %2 %3 at %4")
                             .arg(order.value("orderNo").toInteger())
                             .arg(code, status)
                             .arg(price)
                             .toStdString());
            EXPECT_TRUE(onItsStep(type, price));
            if (order.value("dealAmount").toInteger() > 0) {
                // Its deal: the one of its instrument and side at or after its time.
                std::optional<QDateTime> dealt;
                for (const QJsonValue &d : deals) {
                    const QJsonObject deal = d.toObject();
                    if (deal.value("innerCode").toString() == code
                        && deal.value("tradeFlag") == order.value("tradeFlag")
                        && stampOf(deal, "tradeTime") >= placed
                        && (!dealt || stampOf(deal, "tradeTime") < *dealt)) {
                        dealt = stampOf(deal, "tradeTime");
                        EXPECT_DOUBLE_EQ(price, deal.value("tradePrice").toDouble());
                        EXPECT_DOUBLE_EQ(order.value("avgPrice").toDouble(), price);
                    }
                }
                ASSERT_TRUE(dealt.has_value());
                // 建設銀行's partly dealt orders rest at their price, working while the session
                // of their day runs, else ended by its close.
                const qint64 no = order.value("orderNo").toInteger() % 1000;
                if (no != 2 && no != 10)
                    continue;
                EXPECT_EQ(status, start.hkOpen ? (no == 2 ? "3" : "6") : "9");
                ++resting;
                // Every bar wholly after its deal's up to the clock, on the day of its deal.
                const std::optional<Bar> at = barsAt(code, *dealt);
                ASSERT_TRUE(at.has_value());
                for (const QList<Bar> &bars : history.value(code)) {
                    for (const Bar &b : bars) {
                        if (b.end.addSecs(-b.period) < at->end || b.end.date() != dealt->date()
                            || b.end > now)
                            continue;
                        if (buy) {
                            EXPECT_GT(b.low, price) << b.end.toString().toStdString();
                        } else {
                            EXPECT_LT(b.high, price) << b.end.toString().toStdString();
                        }
                    }
                }
                continue;
            }
            ++waiting;
            // 3 % off the market at its time: the minute's close when the minute bars reach it,
            // else within the bar's range so moved.
            const double f = buy ? 0.97 : 1.03;
            const std::optional<Bar> bar = barsAt(code, placed);
            ASSERT_TRUE(bar.has_value());
            const double step = peer::priceStep(type, price) + 1e-9;
            if (bar->period == 60) {
                EXPECT_NEAR(price, bar->close * f, step);
            } else {
                EXPECT_GE(price, bar->low * f - step);
                EXPECT_LE(price, bar->high * f + step);
            }
        }
        EXPECT_EQ(resting, 2);
        EXPECT_EQ(waiting, 7);
    }
}

// An algorithmic order's progress is its child orders': 委托比例 what they placed (all of one
// working or dealt, what dealt of one that ended otherwise) and 成交比例 what they dealt, over the
// parent's quantity, for the demo user's parents and the algorithmic-order user's. A child that
// dealt has its deals at its price, a completed parent dealt all of it, and a Trigger that ran
// dealt at a price its trigger allowed.
TEST(DemoRows, AnAlgorithmicOrdersProgressIsItsChildOrders)
{
    const PinnedClock clock(QDate(2026, 12, 16), QTime(11, 0));
    const QString from = QStringLiteral("2026-11-16");
    const QString to = QStringLiteral("2026-12-16");
    const auto percent = [](qint64 part, qint64 whole) {
        QString text = QString::number(100.0 * double(part) / double(whole), 'f', 2);
        while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
            text.chop(1);
        return text + '%';
    };
    for (const qint64 user : { kDemoUser, peer::AlgoModes::kUserId }) {
        SCOPED_TRACE(user);
        RunningPeer running;
        ASSERT_TRUE(running.start(user));
        const QJsonArray deals = running.rows("FinanceAppAPI/stock/queryStockDeal",
                                              { { "startDate", from }, { "endDate", to } });
        int withChildren = 0;
        for (const QJsonValue &v : running.rows("FinanceAppAPI/algo/algoQuery", {})) {
            const QJsonObject parent = v.toObject();
            if (!parent.contains("uid"))
                continue;
            SCOPED_TRACE(parent.value("uid").toInteger());
            qint64 placed = 0;
            qint64 dealt = 0;
            double dealtValue = 0;
            for (const QJsonValue &o : running.rows("FinanceAppAPI/stock/queryStockOrder",
                                                    { { "cancel", 1 },
                                                      { "type", 2 },
                                                      { "startDate", from },
                                                      { "endDate", to },
                                                      { "algoId", parent.value("uid") } })) {
                const QJsonObject child = o.toObject();
                const qint64 done = child.value("dealAmount").toInteger();
                const QString status = child.value("status").toString();
                placed += QStringList { "1", "2", "3", "4", "6", "7" }.contains(status)
                    ? child.value("orderAmount").toInteger()
                    : done;
                dealt += done;
                dealtValue += done * child.value("avgPrice").toDouble();
                EXPECT_EQ(child.value("tradeFlag").toInt(), parent.value("tradeType").toInt());
                if (done == 0)
                    continue;
                // Its deals: on its instrument and side, at its price.
                qint64 inDeals = 0;
                for (const QJsonValue &d : deals) {
                    const QJsonObject deal = d.toObject();
                    if (deal.value("stockId") == child.value("stockId")
                        && deal.value("tradeFlag") == child.value("tradeFlag")
                        && deal.value("tradeTime").toString().left(10)
                            == child.value("orderDate").toString().left(10)
                        && deal.value("tradePrice").toDouble() == child.value("avgPrice").toDouble())
                        inDeals += deal.value("tradeNums").toInteger();
                }
                EXPECT_GE(inDeals, done) << child.value("orderNo").toInteger();
            }
            withChildren += placed > 0 ? 1 : 0;
            const qint64 num = parent.value("num").toString().toLongLong();
            ASSERT_GT(num, 0);
            EXPECT_EQ(parent.value("weiTuoRate").toString(), percent(placed, num));
            EXPECT_EQ(parent.value("cengJiaoRate").toString(), percent(dealt, num));
            if (parent.value("status").toString() == QLatin1String("3")) {
                EXPECT_EQ(dealt, num) << "a completed parent dealt all of it";
            }
            if (parent.value("algoName").toString() == QLatin1String("Trigger") && dealt > 0) {
                EXPECT_LE(parent.value("trigger_price").toString().toDouble(),
                          dealtValue / double(dealt) + 1e-9);
            }
        }
        EXPECT_GE(withChildren, 2);
    }
}

// The algorithmic-order user's seeded rows are priced by the market at their time too: each of
// its deals within the minute it falls in and its day's range; a parent's limit on its
// exchange's steps, one that dealt no worse than its deals (a buy's at or over them, a sell's at
// or under), and the waiting Trigger's trigger over every price its market traded since its
// start.
TEST(DemoRows, SeededAlgorithmicOrdersArePricedByTheMarketAtTheirTime)
{
    const PinnedClock clock(QDate(2026, 12, 16), QTime(11, 0));
    RunningPeer running;
    ASSERT_TRUE(running.start(peer::AlgoModes::kUserId));
    const QJsonArray deals
        = running.rows("FinanceAppAPI/stock/queryStockDeal",
                       { { "startDate", "2026-11-16" }, { "endDate", "2026-12-16" } });
    ASSERT_GE(deals.size(), 7);
    for (const QJsonValue &v : deals) {
        const QJsonObject deal = v.toObject();
        const QString code = deal.value("innerCode").toString();
        const double price = deal.value("tradePrice").toDouble();
        const QDateTime t = stampOf(deal, "tradeTime");
        SCOPED_TRACE(QStringLiteral("deal %1 %2 at %3")
                         .arg(deal.value("dealNo").toInteger())
                         .arg(code)
                         .arg(price)
                         .toStdString());
        std::optional<Bar> bar;
        for (const int minutes : { 1, 5, 30 }) {
            if (!bar)
                bar = barAt(barsOf(running.peer, code, minutes), t);
        }
        ASSERT_TRUE(bar.has_value());
        EXPECT_GE(price, bar->low - 1e-9);
        EXPECT_LE(price, bar->high + 1e-9);
    }
    int waitingTriggers = 0;
    for (const QJsonValue &v : running.rows("FinanceAppAPI/algo/algoQuery", {})) {
        const QJsonObject parent = v.toObject();
        const QString code = parent.value("innerCode").toString();
        if (code.isEmpty() || !parent.contains("uid"))
            continue;
        SCOPED_TRACE(parent.value("uid").toInteger());
        const double limit = parent.value("price").toString().toDouble();
        const bool buy = parent.value("tradeType").toInt() == 1;
        EXPECT_TRUE(onItsStep(marketOf(code), limit)) << limit;
        for (const QJsonValue &o : running.rows("FinanceAppAPI/stock/queryStockOrder",
                                                { { "cancel", 1 },
                                                  { "type", 2 },
                                                  { "startDate", "2026-11-16" },
                                                  { "endDate", "2026-12-16" },
                                                  { "algoId", parent.value("uid") } })) {
            const QJsonObject child = o.toObject();
            if (child.value("dealAmount").toInteger() == 0)
                continue;
            const double dealt = child.value("avgPrice").toDouble();
            EXPECT_TRUE(buy ? limit >= dealt - 1e-9 : limit <= dealt + 1e-9) << dealt;
        }
        if (parent.value("algoName") == "Trigger" && parent.value("status") == "2") {
            ++waitingTriggers;
            const QDateTime start = stampOf(parent, "startTime");
            const double trigger = parent.value("trigger_price").toString().toDouble();
            for (const Bar &b : barsOf(running.peer, code, 1)) {
                if (b.end > start) {
                    EXPECT_GT(trigger, b.high) << b.end.toString(Qt::ISODate).toStdString();
                }
            }
        }
    }
    EXPECT_EQ(waitingTriggers, 1);
}

// A start after the close draws nothing in: the rows keep the times they were seeded with,
// except the deals of the partly dealt orders that still work (建設銀行's), which fall where
// their market stood at its extreme after the order was placed (10:02:40 and 13:30:18), before
// the close.
TEST(DemoRows, AfterTheCloseTodaysRowsKeepTheirTimes)
{
    const PinnedClock clock(QDate(2026, 12, 18), QTime(17, 0));
    RunningPeer running;
    ASSERT_TRUE(running.start());
    QStringList times;
    int resting = 0;
    for (const QJsonValue &v : running.rows("FinanceAppAPI/stock/queryStockDeal", {})) {
        const QJsonObject deal = v.toObject();
        if (deal.value("innerCode").toString() != "00939_XHKG") {
            times << deal.value("tradeTime").toString();
            continue;
        }
        ++resting;
        const QDateTime t = stampOf(deal, "tradeTime");
        const QTime placed = deal.value("tradeFlag").toInt() == 2 ? QTime(10, 2, 40)
                                                                  : QTime(13, 30, 18);
        EXPECT_GE(t, QDateTime(QDate(2026, 12, 18), placed));
        EXPECT_LE(t, QDateTime(QDate(2026, 12, 18), QTime(16, 0)));
        EXPECT_TRUE(inSession(1, t));
    }
    times.sort();
    EXPECT_EQ(times, QStringList({ "2026-12-18 00:11:05", "2026-12-18 02:41:02" }));
    EXPECT_EQ(resting, 2);
}

// The quote stream of a trading day, quoted every three seconds through the sessions, ranges
// about as far as the history's days of the same instrument (however often it quotes), in Hong
// Kong, on the A-share market and in the US; its quotes still move from one to the next, on the
// market's steps.
TEST(QuoteWalk, ADayOfQuotesRangesAboutAsFarAsTheHistorysDays)
{
    const PinnedClock clock(QDate(2026, 12, 15), QTime(9, 0));
    const struct
    {
        QString code;
        QTime open, close; // a US session's close is the next morning's
    } instruments[] = {
        { QStringLiteral("00700_XHKG"), QTime(9, 30), QTime(16, 0) },
        { QStringLiteral("03988_XHKG"), QTime(9, 30), QTime(16, 0) },
        { QStringLiteral("600000_XSHG"), QTime(9, 30), QTime(15, 0) },
        { QStringLiteral("AAPL_XNAS"), QTime(21, 30), QTime(4, 0) },
    };
    const QDate days[] = { QDate(2026, 12, 15), QDate(2026, 12, 16), QDate(2026, 12, 17) };
    for (const auto &instrument : instruments) {
        SCOPED_TRACE(instrument.code.toStdString());
        const int type = marketOf(instrument.code);
        PeerServer peer;
        ASSERT_TRUE(peer.start());
        installPeerRoutes(peer);
        // The history's days: high less low against the day before's close, forty days back.
        const QJsonArray bars = getJson(peer,
                                        "HqQueryApi/GetCurrentKline?businType=2&contractNo="
                                            + instrument.code + "&klineType=24&limit=42&isDelay=1")
                                    .value("data")
                                    .toArray();
        ASSERT_EQ(bars.size(), 42);
        double historyRange = 0;
        for (qsizetype i = 1; i + 1 < bars.size(); ++i) {
            const QStringList f = bars[i].toObject().value("strkline").toString().split('|');
            const QStringList before
                = bars[i + 1].toObject().value("strkline").toString().split('|');
            historyRange += (f[1].toDouble() - f[3].toDouble()) / before[0].toDouble();
        }
        historyRange /= double(bars.size() - 2);

        QuoteServer quotes;
        peer::wireQuotes(peer, quotes);
        double streamRange = 0;
        int moved = 0, quoted = 0;
        for (const QDate &day : days) {
            QDateTime t(day, instrument.open, Qt::LocalTime);
            const QDateTime end(instrument.close < instrument.open ? day.addDays(1) : day,
                                instrument.close, Qt::LocalTime);
            double high = 0, low = 1e9, previous = 0, preClose = 0;
            for (; t < end; t = t.addSecs(3)) {
                if (!inSession(type, t))
                    continue;
                kit::Clock::fix(t);
                const YsHqInfo q = quotes.nextQuote(instrument.code);
                const double last = q.qlastprice();
                ASSERT_TRUE(onItsStep(type, last)) << last;
                preClose = q.qpreclosingprice();
                high = std::max(high, last);
                low = std::min(low, last);
                moved += previous > 0 && last != previous;
                ++quoted;
                previous = last;
            }
            streamRange += (high - low) / preClose;
        }
        streamRange /= double(std::size(days));
        EXPECT_GT(streamRange, historyRange * 0.5) << streamRange << " against " << historyRange;
        EXPECT_LT(streamRange, historyRange * 2.0) << streamRange << " against " << historyRange;
        EXPECT_GT(moved, quoted / 4) << "quotes move from one to the next";
    }
}

// Quotes of one moment (no time passes) trade at the bid or the ask of where the market stands:
// they move, by one step at most, and the market does not walk away without time.
TEST(QuoteWalk, WithoutTimeQuotesBounceBetweenTheBidAndTheAsk)
{
    const PinnedClock clock(QDate(2026, 12, 16), QTime(10, 15));
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    installPeerRoutes(peer);
    QuoteServer quotes;
    peer::wireQuotes(peer, quotes);
    for (const QString &code : { QStringLiteral("00700_XHKG"), QStringLiteral("600000_XSHG") }) {
        SCOPED_TRACE(code.toStdString());
        QSet<double> prices;
        for (int i = 0; i < 200; ++i)
            prices.insert(quotes.nextQuote(code).qlastprice());
        ASSERT_EQ(prices.size(), 2);
        const QList<double> two = prices.values();
        EXPECT_DOUBLE_EQ(peer::nextStep(marketOf(code), std::min(two[0], two[1]), true),
                         std::max(two[0], two[1]));
    }
}

// The state words the peer's replies carry (statuses, sides, kinds, periods): each key whose
// value says what a row is, not what it is called.
bool isStateKey(const QString &key)
{
    static const QSet<QString> names { "contractName", "bankName",    "branchName",
                                       "stockName",    "realName",    "noticeName",
                                       "fileName",     "versionName", "algoName" };
    static const QSet<QString> words { "status",      "exerciseStyle", "timeLimit",
                                       "effectMonth", "cardType",      "Content" };
    return words.contains(key)
        || (!names.contains(key)
            && (key.endsWith(QLatin1String("Str")) || key.endsWith(QLatin1String("str"))
                || key.endsWith(QLatin1String("Name"))));
}

void collectWords(const QJsonValue &value, const QString &key, QSet<QString> &words)
{
    static const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectWords(v, key, words);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collectWords(it.value(), it.key(), words);
    } else if (value.isString() && isStateKey(key) && value.toString().contains(chinese)) {
        words.insert(value.toString());
    }
}

// Every Chinese word in a state field of any seeded account, of the accounts' trade accounts,
// of the trading rules and of the financing choices reads in English when the request asks for
// English; the demo user's order list in English names every state in English.
TEST(DemoWords, EveryStateWordOfTheDemoDataReadsInEnglish)
{
    // The seeded day orders work only while their session runs: the accounts first used in
    // Hong Kong's and the A-shares' afternoon, and in the US session that night.
    PinnedClock clock(QDate(2026, 12, 16), QTime(23, 30));
    QSet<QString> words;
    const auto collectAccounts = [&words](RunningPeer &running) {
        peer::StateA &a = running.peer.state<peer::StateA>();
        peer::StateB &b = running.peer.state<peer::StateB>();
        // Every account a user of the peer logs in to.
        for (const peer::DemoUser &user : a.users)
            b.account(user.id, user.organUserType != 0);
        for (const peer::DemoUser &user : a.users) {
            for (const peer::DemoTradeAccount &t : user.accounts)
                collectWords(t.statusStr, QStringLiteral("statusStr"), words);
        }
        for (peer::PeerAccount *account : b.accounts()) {
            QJsonArray orders;
            for (const peer::PeerOrder &o : account->orders)
                orders.append(o.row);
            for (const QJsonArray &list :
                 { account->positions, orders, account->deals, account->goldenEntries,
                   account->cashFlows, account->statements, account->bankCards,
                   account->organBankCards, account->currentOptions, account->endedOptions,
                   account->algoOrders, account->financeRecords })
                collectWords(list, QString(), words);
        }
    };
    {
        RunningPeer night;
        ASSERT_TRUE(night.start());
        collectAccounts(night);
    }
    clock.at(QDateTime(QDate(2026, 12, 16), QTime(14, 30), Qt::LocalTime));
    RunningPeer running;
    ASSERT_TRUE(running.start());
    collectAccounts(running);
    peer::StateB &b = running.peer.state<peer::StateB>();
    for (const QJsonObject &rule : std::as_const(b.tradingRules))
        collectWords(rule, QString(), words);
    collectWords(b.financeConfig, QString(), words);
    collectWords(b.pool, QString(), words);
    // The states the routes give rows later (a cancel, a fill, a stop, an application).
    for (const char *word :
         { "已撤", "部撤", "已成", "已报", "已终止", "待审核", "待签署", "变更审核中", "执行中" })
        words.insert(QString::fromUtf8(word));
    ASSERT_GT(words.size(), 30);

    // One reply with every word, through the peer's answer in English.
    const QStringList all(words.cbegin(), words.cend());
    running.peer.route("POST", "DemoWords/all", [all](const PeerRequest &) {
        kit::OrderedJson list = kit::OrderedJson::array();
        for (const QString &word : all) {
            kit::OrderedJson row = kit::OrderedJson::object();
            row.insert("statusStr", word);
            list.append(row);
        }
        return PeerReply::ok(list);
    });
    const QJsonArray english
        = postJson(running.peer, "DemoWords/all", { { "lang", "en" } }).value("data").toArray();
    ASSERT_EQ(english.size(), all.size());
    static const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_FALSE(english[i].toObject().value("statusStr").toString().contains(chinese))
            << all[i].toStdString() << " has no English word";

    const QJsonArray orders = running.rows("FinanceAppAPI/stock/queryStockOrder",
                                           { { "cancel", 1 }, { "type", 1 }, { "lang", "en" } });
    ASSERT_FALSE(orders.isEmpty());
    QSet<QString> states;
    for (const QJsonValue &v : orders)
        states.insert(v.toObject().value("statusStr").toString());
    for (const char *state : { "Submitted", "Cancelling" })
        EXPECT_TRUE(states.contains(QLatin1String(state))) << state;
    for (const QString &state : states)
        EXPECT_FALSE(state.contains(chinese)) << state.toStdString();
}

} // namespace
} // namespace demodata
