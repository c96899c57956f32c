// An index or a plate is no traded instrument: its quote, in the snapshot, each streamed quote on
// the quote socket and a pushed one, carries no book, no trade of its own (no 现手, so no 明细 row)
// and no 委比; its volume is its constituents' shares and its turnover their money at the level
// over kIndexLevelPerShare a share, not its volume at its level; its average price is its average
// level, as the minute bars have it. A stock's quote keeps its book, its trades and its 委比.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QtEndian>
#include <algorithm>
#include <optional>

#include "market_feed.h"
#include "market_series.h"
#include "peer_http.h"
#include "peer_on_the_clock.h"
#include "quote_server.h"
#include "quote_tap.h"
#include "services/protobuf/hq_msg.pb.h"
#include "test_support.h"

namespace index_quotes_test {

const QString kHsi = QStringLiteral("HSI_XHKG");
const QString kShanghai = QStringLiteral("000001_XSHG"); // 上证指数
const QString kPlate = QStringLiteral("BK0475_XSHG"); // 银行板块
const QString kHk = QStringLiteral("00700_XHKG");
const QString kAShare = QStringLiteral("600000_XSHG");

// A quote's figures, from either road.
struct Quote
{
    double last = 0, high = 0, low = 0, average = 0, turnover = 0;
    qint64 volume = 0;
    qsizetype bookEntries = 0; // over the four book lists
    bool hasLastQty = false;
    double lastQty = 0;
    bool hasEntrustRate = false;
};

Quote fromSnapshot(const QJsonObject &t)
{
    Quote q;
    q.last = t.value("QLastPrice").toDouble();
    q.high = t.value("QHighPrice").toDouble();
    q.low = t.value("QLowPrice").toDouble();
    q.average = t.value("QAveragePrice").toDouble();
    q.turnover = t.value("QTotalTurnover").toDouble();
    q.volume = t.value("QTotalQty").toInteger();
    for (const char *list : { "QBidPrice", "QBidQty", "QAskPrice", "QAskQty" })
        q.bookEntries += t.value(QLatin1String(list)).toArray().size();
    q.hasLastQty = t.contains("QLastQty");
    q.lastQty = t.value("QLastQty").toDouble();
    q.hasEntrustRate = t.contains("QEntrustRate");
    return q;
}

Quote fromStream(const YsHqInfo &i)
{
    Quote q;
    q.last = i.qlastprice();
    q.high = i.qhighprice();
    q.low = i.qlowprice();
    q.average = i.qaverageprice();
    q.turnover = i.qtotalturnover();
    q.volume = i.qtotalqty();
    q.bookEntries = i.qbidprice_size() + i.qbidqty_size() + i.qaskprice_size() + i.qaskqty_size();
    q.hasLastQty = i.has_qlastqty();
    q.lastQty = i.qlastqty();
    q.hasEntrustRate = i.has_qentrustrate();
    return q;
}

// An index's quote: no book, no trade of its own, no 委比; its average is its average level (within
// the day's range) and its turnover the constituents' money, far below its volume at its level.
void expectIndexQuote(const Quote &q)
{
    EXPECT_EQ(q.bookEntries, 0);
    EXPECT_FALSE(q.hasLastQty);
    EXPECT_FALSE(q.hasEntrustRate);
    ASSERT_GT(q.volume, 0);
    EXPECT_GE(q.average, q.low - 1e-9);
    EXPECT_LE(q.average, q.high + 1e-9);
    EXPECT_NEAR(q.turnover, q.average * double(q.volume) / peer::kIndexLevelPerShare,
                q.turnover * 1e-9);
    EXPECT_LT(q.turnover / double(q.volume), q.low / 100) << "a share's price, not the level";
}

// A stock's quote: five levels a side, 委比 and its turnover at its own average price; a streamed
// one with its trade's quantity.
void expectStockQuote(const Quote &q, bool streamed)
{
    EXPECT_EQ(q.bookEntries, 20);
    EXPECT_TRUE(q.hasEntrustRate);
    ASSERT_GT(q.volume, 0);
    EXPECT_NEAR(q.turnover, q.average * double(q.volume), q.turnover * 1e-9);
    if (streamed) {
        EXPECT_TRUE(q.hasLastQty);
        EXPECT_GT(q.lastQty, 0);
    }
}

QJsonObject snapshot(PeerServer &peer, const QString &code)
{
    const QJsonObject reply = testsupport::peerGet(
        peer,
        QStringLiteral("HqQueryApi/GetTick?businType=2&contractNo=%1&tickType=1&isDelay=1")
            .arg(code)
            .toUtf8());
    return reply.value("data").toArray().at(0).toObject();
}

// The minute reply's last point: its average price and the day's volume over its points.
struct MinuteDay
{
    double average = 0;
    qint64 volume = 0;
};

MinuteDay minuteDay(PeerServer &peer, const QString &code)
{
    const QJsonObject reply = testsupport::peerGet(
        peer,
        QStringLiteral("HqQueryApi/GetCurrentFenShi?businType=2&contractNo=%1&isDelay=1")
            .arg(code)
            .toUtf8());
    MinuteDay day;
    const QStringList records = reply.value("data")
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value("strkline")
                                    .toString()
                                    .split('+', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < records.size(); ++i) {
        QStringList f = records[i].split('|');
        if (i == 0)
            f.removeFirst(); // the previous close
        day.average = f.value(0).toDouble();
        day.volume += f.value(2).toLongLong();
    }
    return day;
}

using PeerIndexQuotes = PeerOnTheClock;

// At 10:29:30 on a Wednesday Hong Kong and Shanghai trade: before any quote streams, the
// snapshot of an index or a plate has no book, 委比 or trade, and the constituents' money; its
// average level is the minute bars' and its volume theirs. A stock's keeps its book and 委比.
TEST_F(PeerIndexQuotes, TheSnapshotOfAnIndexHasNoBookAndItsConstituentsMoney)
{
    at(QDateTime(QDate(2026, 12, 16), QTime(10, 29, 30), Qt::LocalTime));
    for (const QString &code : { kHsi, kShanghai, kPlate }) {
        SCOPED_TRACE(code.toStdString());
        const Quote q = fromSnapshot(snapshot(m_peer, code));
        expectIndexQuote(q);
        const MinuteDay minutes = minuteDay(m_peer, code);
        EXPECT_EQ(minutes.volume, q.volume);
        EXPECT_NEAR(minutes.average, q.average, 0.001) << "the minute chart's average level";
    }
    for (const QString &code : { kHk, kAShare }) {
        SCOPED_TRACE(code.toStdString());
        expectStockQuote(fromSnapshot(snapshot(m_peer, code)), false);
    }
}

// Over the peer's quote socket, each streamed quote of an index has no book, 委比 or trade, while
// its volume and its constituents' money grow; the snapshot after it is where it left the day. A
// pushed whole quote of an index has no book either; a stock's streamed and pushed quotes keep
// theirs.
TEST_F(PeerIndexQuotes, StreamedAndPushedQuotesOfAnIndexHaveNoBookOrTrades)
{
    at(QDateTime(QDate(2026, 12, 16), QTime(10, 29, 30), Qt::LocalTime));
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    ASSERT_TRUE(quotes.listen());
    QuoteTap tap(quotes);
    const QStringList codes { kHsi, kShanghai, kHk };
    ASSERT_TRUE(tap.subscribe(codes));
    quotes.startStreaming(300);
    constexpr int kEach = 6;
    ASSERT_TRUE(tap.readUntil([&] {
        return std::all_of(codes.cbegin(), codes.cend(),
                           [&](const QString &c) { return tap.quotes(c).size() >= kEach; });
    }));
    quotes.stopStreaming();
    for (const QString &code : { kHsi, kShanghai }) {
        SCOPED_TRACE(code.toStdString());
        const QList<YsHqInfo> streamed = tap.quotes(code);
        for (qsizetype i = 0; i < streamed.size(); ++i) {
            SCOPED_TRACE(i);
            expectIndexQuote(fromStream(streamed[i]));
            if (i > 0) {
                EXPECT_GT(streamed[i].qtotalqty(), streamed[i - 1].qtotalqty());
                EXPECT_GT(streamed[i].qtotalturnover(), streamed[i - 1].qtotalturnover());
            }
        }
        // The snapshot is where the stream left the day (the last quote sent or one more).
        const Quote after = fromSnapshot(snapshot(m_peer, code));
        expectIndexQuote(after);
        EXPECT_GE(after.volume, streamed.last().qtotalqty());
    }
    for (const YsHqInfo &q : tap.quotes(kHk))
        expectStockQuote(fromStream(q), true);

    // A whole hand-made quote, as a faulty feed sends it: the index's without a book.
    const struct
    {
        QString code;
        double value;
        int levels;
    } pushes[] = { { kHsi, 19876.5, 0 }, { kHk, 390.8, 5 } };
    for (const auto &p : pushes) {
        SCOPED_TRACE(p.code.toStdString());
        ASSERT_EQ(testsupport::peerPost(m_peer, "PeerControl/pushQuote",
                                        { { "code", p.code }, { "value", p.value } })
                      .value("code")
                      .toString(),
                  "0");
        // The pushed quote is the one whose previous close holds the value.
        std::optional<YsHqInfo> pushed;
        ASSERT_TRUE(tap.readUntil([&] {
            for (const YsHqInfo &q : tap.quotes(p.code)) {
                if (q.qpreclosingprice() == p.value)
                    pushed = q;
            }
            return pushed.has_value();
        }));
        const YsHqInfo q = *pushed;
        EXPECT_EQ(q.qlastprice(), p.value);
        EXPECT_EQ(q.qbidprice_size(), p.levels);
        EXPECT_EQ(q.qaskqty_size(), p.levels);
        EXPECT_FALSE(q.has_qlastqty());
    }
}

} // namespace index_quotes_test
