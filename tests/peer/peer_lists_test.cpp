// The test peer's quote lists give where each instrument's market stands, as its snapshot does:
// a row of the market lists (stocks, indexes, plates), of the watch-list groups (the demo
// user's and a shaped one's) and of the bottom bar's indexes carries the snapshot's last price,
// previous close, change and change rate, in session, after the close, before the next day's
// open and once the stream has quoted.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

#include "kit/clock.h"
#include "market_feed.h"
#include "peer_http.h"
#include "peer_on_the_clock.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "quote_server.h"
#include "state_a.h"

namespace peerlists {

QDateTime localAt(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

// One row's figures under the keys of its reply.
struct Figures
{
    double last = 0;
    double preClose = 0; // none in the bottom bar's rows
    double change = 0;
    double rate = 0;
};

class PeerLists : public PeerOnTheClock
{
protected:
    // The rows of every list of the market-list reply, by inner code (a plate is in two).
    QHash<QString, QList<Figures>> marketListRows()
    {
        QHash<QString, QList<Figures>> out;
        const QJsonObject reply
            = testsupport::peerPost(m_peer, "FinanceAppAPI/stock/index", QJsonObject());
        for (const QJsonValue &group : reply.value("data").toArray())
            for (const char *list : { "stockList", "hotPlateList", "stockIndexList", "plateList" })
                for (const QJsonValue &row : group.toObject().value(QLatin1String(list)).toArray())
                    add(out, row.toObject());
        return out;
    }
    // The rows of every group of the watch-list reply of `email`'s session, by inner code.
    QHash<QString, QList<Figures>> watchListRows(const QString &email)
    {
        peer::StateA &state = m_peer.state<peer::StateA>();
        const QString token = state.openSession(state.userByEmail(email)->id);
        QHash<QString, QList<Figures>> out;
        const QJsonObject reply = testsupport::peerPost(
            m_peer, "FinanceAppAPI/trade/queryUserOptionalCommodity", { { "token", token } });
        for (const QJsonValue &group : reply.value("data").toArray())
            for (const QJsonValue &row : group.toObject().value("list").toArray())
                add(out, row.toObject());
        return out;
    }
    // The bottom bar's index rows, by code.
    QHash<QString, Figures> indexBarRows()
    {
        QHash<QString, Figures> out;
        const QJsonObject reply
            = testsupport::peerGet(m_peer, "HqQueryApi/GetMainIndexMsg?isDelay=1&marketType=1");
        for (const QJsonValue &v : reply.value("data").toObject().value("indexInfos").toArray()) {
            const QJsonObject row = v.toObject();
            out.insert(row.value("code").toString(),
                       { row.value("lastPrice").toDouble(), 0, row.value("changeValue").toDouble(),
                         row.value("changeRate").toDouble() });
        }
        return out;
    }
    Figures snapshot(const QString &code)
    {
        const QJsonObject t
            = testsupport::peerGet(
                  m_peer,
                  QStringLiteral(
                      "HqQueryApi/GetTick?businType=2&contractNo=%1&tickType=1&isDelay=1")
                      .arg(code)
                      .toUtf8())
                  .value("data")
                  .toArray()
                  .at(0)
                  .toObject();
        return { t.value("QLastPrice").toDouble(), t.value("QPreClosingPrice").toDouble(),
                 t.value("QChangeValue").toDouble(), t.value("QChangeRate").toDouble() };
    }

    static void add(QHash<QString, QList<Figures>> &rows, const QJsonObject &row)
    {
        rows[row.value("innerCode").toString()].append(
            { row.value("lastPrice").toDouble(), row.value("closePrice").toDouble(),
              row.value("riseNum").toDouble(), row.value("risePercent").toDouble() });
    }
    // A list row agrees with the snapshot: the same last price, previous close and change rate,
    // the change as the snapshot's to a thousandth.
    static void expectAgree(const Figures &row, const Figures &tick, bool hasPreClose = true)
    {
        EXPECT_DOUBLE_EQ(row.last, tick.last);
        if (hasPreClose) {
            EXPECT_DOUBLE_EQ(row.preClose, tick.preClose);
        }
        EXPECT_NEAR(row.change, tick.change, 0.0005);
        EXPECT_DOUBLE_EQ(row.rate, tick.rate);
    }
    // Every list row of `codes`, and every bottom-bar index, against its snapshot now.
    void expectListsAgreeWithSnapshots(const QStringList &codes)
    {
        const QHash<QString, QList<Figures>> market = marketListRows();
        const QHash<QString, QList<Figures>> watch = watchListRows("demo@quorvex.test");
        const QHash<QString, QList<Figures>> shaped = watchListRows("watch-two@quorvex.test");
        for (const QString &code : codes) {
            SCOPED_TRACE(code.toStdString());
            const Figures tick = snapshot(code);
            ASSERT_GT(tick.last, 0);
            ASSERT_TRUE(market.contains(code));
            for (const Figures &row : market.value(code))
                expectAgree(row, tick);
            for (const auto *lists : { &watch, &shaped })
                for (const Figures &row : lists->value(code))
                    expectAgree(row, tick);
        }
        const QHash<QString, Figures> bar = indexBarRows();
        ASSERT_FALSE(bar.isEmpty());
        for (auto it = bar.cbegin(); it != bar.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            expectAgree(*it, snapshot(it.key()), false);
        }
    }
};

// Stocks of the three markets (each in the demo user's watch list, the first two in the shaped
// one's), an index and a plate.
const QStringList kCodes { "00700_XHKG", "AAPL_XNAS", "600000_XSHG",
                           "HSI_XHKG",   "IXIC_XNAS", "BK0475_XSHG" };

TEST_F(PeerLists, ListRowsGiveTheSnapshotsFiguresAtEveryMoment)
{
    const QDateTime moments[] = {
        // Hong Kong and the A-shares in session; the US after Tuesday's close.
        localAt(2026, 12, 16, 10, 15, 30),
        // The US in session; Hong Kong and the A-shares after their close.
        localAt(2026, 12, 16, 23, 10, 5),
        // Before Thursday's opens: Wednesday stands everywhere.
        localAt(2026, 12, 17, 8, 0),
        // A Monday before the opens, after a weekend: Friday stands.
        localAt(2026, 12, 21, 9, 0),
    };
    for (const QDateTime &moment : moments) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        at(moment);
        expectListsAgreeWithSnapshots(kCodes);
    }
}

TEST_F(PeerLists, ListRowsFollowTheStreamOnceItQuotes)
{
    at(localAt(2026, 12, 16, 10, 15, 30));
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    for (const QString &code : { QStringLiteral("00700_XHKG"), QStringLiteral("600000_XSHG") }) {
        for (int i = 0; i < 30; ++i)
            quotes.nextQuote(code);
        ASSERT_TRUE(quotes.streamedState(code));
    }
    expectListsAgreeWithSnapshots(kCodes);
    // And the stream's own last trade.
    EXPECT_DOUBLE_EQ(marketListRows().value("00700_XHKG").value(0).last,
                     quotes.streamedState("00700_XHKG")->price);
}

} // namespace peerlists
