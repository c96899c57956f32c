// The figures a quote gives beside its prices follow from the quote itself, the instrument's
// history and its shares: the amplitude from the day's high and low over the previous close, 委比
// from the five levels sent, 换手率 from the day's volume over the circulating shares, 量比 from
// that volume against the same minutes of the five trading days before (as the K-line bars give
// them), the market value from the total shares at the last price, PE and PB at the last price
// against one per-share figure; in the snapshot and in each streamed quote alike. An index has
// no shares, so none of their figures.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <cmath>

#include "market_feed.h"
#include "peer_http.h"
#include "peer_on_the_clock.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"

namespace quote_ratios_test {

QJsonObject snapshot(PeerServer &peer, const QString &code)
{
    const QJsonObject reply = testsupport::peerGet(
        peer,
        QStringLiteral("HqQueryApi/GetTick?businType=2&contractNo=%1&tickType=1&isDelay=1")
            .arg(code)
            .toUtf8());
    return reply.value("data").toArray().at(0).toObject();
}

struct Bar
{
    QDateTime end;
    qint64 volume = 0;
    QString third; // the record's third value, which the terminal keeps and never shows
};

// The bars of a K-line reply, newest first: their ends, volumes and third values.
QList<Bar> bars(PeerServer &peer, const QString &code, int klineType)
{
    const QJsonObject reply = testsupport::peerGet(
        peer,
        QStringLiteral("HqQueryApi/GetCurrentKline?businType=2&contractNo=%1&klineType=%2"
                       "&limit=200&isDelay=1")
            .arg(code)
            .arg(klineType)
            .toUtf8());
    QList<Bar> out;
    for (const QJsonValue &row : reply.value("data").toArray()) {
        const QStringList f = row.toObject().value("strkline").toString().split('|');
        if (f.size() == 7)
            out.append({ QDateTime::fromString(f[6], "yyyyMMddHHmmss"), f[5].toLongLong(), f[2] });
    }
    return out;
}

// A quote's figures as the snapshot's keys name them, from either road.
struct Figures
{
    double last = 0, preClose = 0, high = 0, low = 0;
    qint64 volume = 0;
    qint64 bids = 0, asks = 0;
    QJsonObject ratios; // the keys below, where the quote carries them
};

const char *const kRatioKeys[]
    = { "QAmplitude", "QEntrustRate",       "QTurnoverRatio", "QVolRatio",   "QPeRate",
        "QDynPbRate", "QCirculationAmount", "QTotalShares",   "QMarketValue" };

Figures figuresOf(const QJsonObject &t)
{
    Figures f;
    f.last = t.value("QLastPrice").toDouble();
    f.preClose = t.value("QPreClosingPrice").toDouble();
    f.high = t.value("QHighPrice").toDouble();
    f.low = t.value("QLowPrice").toDouble();
    f.volume = t.value("QTotalQty").toInteger();
    for (const QJsonValue &v : t.value("QBidQty").toArray())
        f.bids += v.toInteger();
    for (const QJsonValue &v : t.value("QAskQty").toArray())
        f.asks += v.toInteger();
    for (const char *key : kRatioKeys) {
        if (t.contains(QLatin1String(key)))
            f.ratios.insert(QLatin1String(key), t.value(QLatin1String(key)));
    }
    return f;
}

Figures figuresOf(const YsHqInfo &q)
{
    Figures f;
    f.last = q.qlastprice();
    f.preClose = q.qpreclosingprice();
    f.high = q.qhighprice();
    f.low = q.qlowprice();
    f.volume = q.qtotalqty();
    for (const qint64 v : q.qbidqty())
        f.bids += v;
    for (const qint64 v : q.qaskqty())
        f.asks += v;
    const auto put = [&f](const char *key, bool has, double value) {
        if (has)
            f.ratios.insert(QLatin1String(key), value);
    };
    put("QAmplitude", q.has_qamplitude(), q.qamplitude());
    put("QEntrustRate", q.has_qentrustrate(), q.qentrustrate());
    put("QTurnoverRatio", q.has_qturnoverratio(), q.qturnoverratio());
    put("QVolRatio", q.has_qvolratio(), q.qvolratio());
    put("QPeRate", q.has_qperate(), q.qperate());
    put("QDynPbRate", q.has_qdynpbrate(), q.qdynpbrate());
    put("QCirculationAmount", q.has_qcirculationamount(), double(q.qcirculationamount()));
    put("QTotalShares", q.has_qtotalshares(), double(q.qtotalshares()));
    put("QMarketValue", q.has_qmarketvalue(), q.qmarketvalue());
    return f;
}

double ratio(const Figures &f, const char *key) { return f.ratios.value(key).toDouble(); }

// The figures that follow from the quote alone: amplitude, 委比, 换手率 and the market value;
// 量比 against `usualVolume`, the average of the same minutes of the five days before.
void expectFollowsFromItself(const Figures &f, double usualVolume)
{
    EXPECT_NEAR(ratio(f, "QAmplitude"), (f.high - f.low) / f.preClose * 100, 1e-4);
    ASSERT_GT(f.bids + f.asks, 0);
    EXPECT_NEAR(ratio(f, "QEntrustRate"), double(f.bids - f.asks) / double(f.bids + f.asks) * 100,
                1e-4);
    ASSERT_GT(ratio(f, "QCirculationAmount"), 0);
    EXPECT_NEAR(ratio(f, "QTurnoverRatio"), double(f.volume) / ratio(f, "QCirculationAmount") * 100,
                1e-4);
    EXPECT_LE(ratio(f, "QCirculationAmount"), ratio(f, "QTotalShares"));
    EXPECT_NEAR(ratio(f, "QMarketValue"), ratio(f, "QTotalShares") * f.last, 0.01);
    ASSERT_GT(usualVolume, 0);
    EXPECT_NEAR(ratio(f, "QVolRatio"), double(f.volume) / usualVolume, 1e-4);
    EXPECT_GT(ratio(f, "QPeRate"), 0);
    EXPECT_GT(ratio(f, "QDynPbRate"), 0);
}

using PeerQuoteRatios = PeerOnTheClock;

const QString kHk = QStringLiteral("00700_XHKG");
const QString kAShare = QStringLiteral("600000_XSHG");
const QString kUs = QStringLiteral("AAPL_XNAS");

// The average volume of the first hour of the five trading days before `day`, by the hourly
// bars (Hong Kong and the A-shares open at 09:30: the first bar ends at 10:30).
double usualFirstHour(PeerServer &peer, const QString &code, QDate day)
{
    const QList<Bar> hours = bars(peer, code, 60);
    qint64 total = 0;
    for (int i = 0; i < 5; ++i) {
        day = day.addDays(-1);
        while (day.dayOfWeek() > 5)
            day = day.addDays(-1);
        const QDateTime end(day, QTime(10, 30), Qt::LocalTime);
        const auto bar = std::find_if(hours.cbegin(), hours.cend(),
                                      [&end](const Bar &b) { return b.end == end; });
        EXPECT_NE(bar, hours.cend()) << end.toString(Qt::ISODate).toStdString();
        if (bar != hours.cend())
            total += bar->volume;
    }
    return double(total) / 5;
}

// At 10:29:30 on a Wednesday Hong Kong and Shanghai are an hour into their day (60 minutes begun)
// and the US day before is over: each instrument's figures agree with the same reply's high,
// low, previous close, book and volume, with its history, and with its own shares.
TEST_F(PeerQuoteRatios, TheSnapshotsFiguresFollowFromItsOwnQuoteAndHistory)
{
    const QDate day(2026, 12, 16);
    at(QDateTime(day, QTime(10, 29, 30), Qt::LocalTime));
    const struct
    {
        QString code;
        double usualVolume;
    } cases[] = {
        { kHk, usualFirstHour(m_peer, kHk, day) },
        { kAShare, usualFirstHour(m_peer, kAShare, day) },
        // The US day is whole: the daily bars of the five days before the last.
        { kUs,
          [&] {
              const QList<Bar> days = bars(m_peer, kUs, 24);
              qint64 total = 0;
              for (int i = 1; i <= 5; ++i)
                  total += days.at(i).volume;
              return double(total) / 5;
          }() },
    };
    QSet<qint64> circulating;
    QSet<double> amplitudes, entrustRates;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const Figures f = figuresOf(snapshot(m_peer, c.code));
        expectFollowsFromItself(f, c.usualVolume);
        circulating.insert(f.ratios.value("QCirculationAmount").toInteger());
        amplitudes.insert(ratio(f, "QAmplitude"));
        entrustRates.insert(ratio(f, "QEntrustRate"));
    }
    EXPECT_EQ(circulating.size(), 3) << "each instrument has its own shares";
    EXPECT_EQ(amplitudes.size(), 3);
    EXPECT_EQ(entrustRates.size(), 3) << "each instrument has its own book";
    // A bar's third value is nothing made up from its prices: 0, as in a bar built from quotes.
    QSet<QString> thirds;
    for (const Bar &b : bars(m_peer, kHk, 24))
        thirds.insert(b.third);
    EXPECT_EQ(thirds, QSet<QString> { QStringLiteral("0") });

    // An index has no shares, earnings or book: none of their figures; its amplitude is its own.
    const Figures index = figuresOf(snapshot(m_peer, QStringLiteral("HSI_XHKG")));
    for (const char *key : { "QCirculationAmount", "QTotalShares", "QMarketValue", "QTurnoverRatio",
                             "QPeRate", "QDynPbRate" })
        EXPECT_FALSE(index.ratios.contains(QLatin1String(key))) << key;
    EXPECT_NEAR(ratio(index, "QAmplitude"), (index.high - index.low) / index.preClose * 100, 1e-4);
}

// Each streamed quote carries the figures of its own day as it leaves it, and the snapshot after
// it gives the same; PE and PB move with the price against one per-share earnings and book value.
TEST_F(PeerQuoteRatios, EachStreamedQuoteCarriesItsOwnFigures)
{
    const QDate day(2026, 12, 16);
    at(QDateTime(day, QTime(10, 29, 30), Qt::LocalTime));
    const double usual = usualFirstHour(m_peer, kHk, day);
    const Figures before = figuresOf(snapshot(m_peer, kHk));
    QuoteServer quotes;
    peer::wireQuotes(m_peer, quotes);
    YsHqInfo last;
    QSet<double> prices;
    for (int i = 0; i < 40; ++i) {
        last = quotes.nextQuote(kHk);
        const Figures f = figuresOf(last);
        prices.insert(f.last);
        SCOPED_TRACE(i);
        expectFollowsFromItself(f, usual);
        EXPECT_NEAR(f.last / ratio(f, "QPeRate"), before.last / ratio(before, "QPeRate"), 0.001);
        EXPECT_NEAR(f.last / ratio(f, "QDynPbRate"), before.last / ratio(before, "QDynPbRate"),
                    0.005);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(prices.size(), 1) << "the price moved";
    const Figures after = figuresOf(snapshot(m_peer, kHk));
    for (const char *key : kRatioKeys)
        EXPECT_DOUBLE_EQ(ratio(after, key), ratio(figuresOf(last), key)) << key;
}

} // namespace quote_ratios_test
