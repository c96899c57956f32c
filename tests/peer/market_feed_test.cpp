// The test peer's market-table data: the made-up A-share list, quote snapshots as the market
// table asks for them (empty code text, unknown codes, books left empty), the program options
// and the quote burst.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include <cmath>
#include <functional>
#include <google/protobuf/descriptor.h>
#include <limits>

#include <QCommandLineParser>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtEndian>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include "kit/clock.h"
#include "market_feed.h"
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

namespace {

// The JSON rows of a GetTick reply for `codes` sent as the terminal sends them.
QJsonArray tick(PeerServer &peer, const QString &codes)
{
    const QByteArray query
        = "businType=2&contractNo=" + QUrl::toPercentEncoding(codes) + "&tickType=1&isDelay=1";
    return testsupport::peerGet(peer, "HqQueryApi/GetTick?" + query).value("data").toArray();
}

} // namespace

TEST(MarketFeed, SnapshotsAnswerTheCodesTheyKnowAndRecordTheTextAsSent)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    installPeerRoutes(peer);
    peer::StateA &state = peer.state<peer::StateA>();
    const int before = state.listedCount();
    const QStringList added = peer::fileSyntheticAShares(state, 300);
    ASSERT_EQ(added.size(), 300);
    EXPECT_EQ(state.listedCount(), before + 300);
    EXPECT_TRUE(added[0].endsWith("_XSHG"));
    EXPECT_TRUE(added[1].endsWith("_XSHE"));
    EXPECT_EQ(state.instrumentByInnerCode(added[1])->value("marketNo").toString(), "102");

    const QJsonArray rows = tick(peer, added[5] + ",NOPE_XXXX," + added[7] + ",");
    ASSERT_EQ(rows.size(), 2) << "the unknown code is left out";
    EXPECT_EQ(rows[0].toObject().value("ContractNo1").toString(), added[5]);
    EXPECT_EQ(rows[0].toObject().value("QBidPrice").toArray().size(), 5);
    EXPECT_EQ(peer.lastRequest("HqQueryApi/GetTick")
                  .query.queryItemValue("contractNo", QUrl::FullyDecoded),
              added[5] + ",NOPE_XXXX," + added[7] + ",");

    EXPECT_TRUE(tick(peer, QString()).isEmpty()) << "an empty window is answered with no rows";
    EXPECT_EQ(peer.requestCount("HqQueryApi/GetTick"), 2);

    state.tickWithoutBooks = true;
    const QJsonObject bare = tick(peer, added[0] + ",").at(0).toObject();
    EXPECT_TRUE(bare.value("QBidPrice").toArray().isEmpty());
    EXPECT_TRUE(bare.value("QAskQty").toArray().isEmpty());
    EXPECT_FALSE(bare.contains("QTotalQty"));
    // Without a book or a volume the figures worked out from them have nothing to stand on.
    for (const char *key : { "QEntrustRate", "QTurnoverRatio", "QVolRatio" })
        EXPECT_FALSE(bare.contains(QLatin1String(key))) << key;
    EXPECT_TRUE(bare.contains("QAmplitude"));
}

TEST(MarketFeed, ProgramOptions)
{
    struct Case
    {
        QStringList args;
        bool ok;
        int shares;
        bool bare;
        int burst;
    };
    const Case cases[] = {
        { {}, true, 0, false, 0 },
        { { "--synthetic-ashares", "5000", "--tick-without-books", "--quote-burst", "20000" },
          true,
          5000,
          true,
          20000 },
        { { "--synthetic-ashares", "200001" }, false, 0, false, 0 },
        { { "--synthetic-ashares", "-3" }, false, 0, false, 0 },
        { { "--quote-burst", "fast" }, false, 0, false, 0 },
        { { "--quote-burst", "1000001" }, false, 0, false, 0 },
    };
    for (const Case &c : cases) {
        QCommandLineParser parser;
        peer::addMarketOptions(parser);
        ASSERT_TRUE(parser.parse(QStringList { "quorvex-peer" } + c.args))
            << c.args.join(' ').toStdString();
        peer::MarketOptions options;
        QString error;
        EXPECT_EQ(peer::readMarketOptions(parser, &options, &error), c.ok)
            << c.args.join(' ').toStdString();
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(options.syntheticAShares, c.shares);
        EXPECT_EQ(options.tickWithoutBooks, c.bare);
        EXPECT_EQ(options.quoteBurst, c.burst);
    }
}

TEST(MarketFeed, TheBurstSendsQuotesForCodesNobodySubscribed)
{
    QuoteServer server;
    ASSERT_TRUE(server.listen());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(client.waitForConnected(testsupport::scaledMs(2000)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.clientCount() == 1; }));
    peer::QuoteBurst burst(&server, { "A_X", "B_X", "C_X" }, 1000);
    QByteArray received;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        received += client.readAll();
        return burst.sent() >= 30;
    }));
    testsupport::waitUntil(
        [&] {
            received += client.readAll();
            return false;
        },
        100);
    EXPECT_TRUE(server.subscribed().isEmpty());
    EXPECT_TRUE(received.contains("A_X"));
    EXPECT_TRUE(received.contains("C_X"));
}

// Each streamed quote is one more trade of the instrument's day: the volume starts where the
// reference says and only grows by the trade, the high and low take in every price and never
// move back.
TEST(MarketFeed, StreamedQuotesMakeOneCoherentDay)
{
    const QString code = QStringLiteral("600000_XSHG");
    constexpr qint64 start = 1234500;
    QuoteServer server;
    server.reference = [](const QString &) {
        return std::optional<QuoteServer::Reference>({ 10.0, 9.8, start });
    };
    qint64 total = start;
    double high = 10.0, low = 9.8;
    for (int i = 0; i < 500; ++i) {
        const YsHqInfo quote = server.nextQuote(code);
        const double price = quote.qlastprice();
        EXPECT_EQ(quote.qtotalqty(), total + qint64(quote.qlastqty())) << i;
        EXPECT_GT(quote.qlastqty(), 0);
        total = quote.qtotalqty();
        EXPECT_GE(quote.qhighprice(), high);
        EXPECT_LE(quote.qlowprice(), low);
        EXPECT_GE(quote.qhighprice(), price);
        EXPECT_LE(quote.qlowprice(), price);
        high = quote.qhighprice();
        low = quote.qlowprice();
    }
    // Another instrument keeps its own day.
    EXPECT_LT(server.nextQuote(QStringLiteral("000001_XSHE")).qtotalqty(), total);
}

// The stream's quotes walk from the demo's own prices, through the composition the peer program
// uses: where the market history of a listed instrument stands, or of a held one the list does not
// carry, as the snapshot has it.
TEST(MarketFeed, QuotesWalkFromTheListedOrTheHeldInstrumentsPrices)
{
    PeerServer peer;
    installPeerRoutes(peer);
    const auto reference = peer::quoteReferences(peer);
    const peer::StateA &state = peer.state<peer::StateA>();
    ASSERT_TRUE(state.instrumentByInnerCode("00939_XHKG"));
    ASSERT_FALSE(state.instrumentByInnerCode("600519_XSHG"));
    for (const QString code : { "00939_XHKG", "600519_XSHG" }) {
        SCOPED_TRACE(code.toStdString());
        const auto known = reference(code);
        ASSERT_TRUE(known);
        // The day so far, as the snapshot and the bars have it.
        const QJsonObject tick = state.tickData({ code }).at(0).toObject();
        EXPECT_DOUBLE_EQ(known->lastPrice, tick.value("QLastPrice").toDouble());
        EXPECT_DOUBLE_EQ(known->preClose, tick.value("QPreClosingPrice").toDouble());
        EXPECT_EQ(known->totalQty, state.seriesOf(code)->volumeUntil(peer::StateA::marketNow()));
        EXPECT_GT(known->totalQty, 0);

        QuoteServer server;
        server.reference = reference;
        EXPECT_NEAR(server.nextQuote(code).qlastprice(), known->lastPrice,
                    known->lastPrice * 0.002);
    }
    EXPECT_FALSE(reference("NOPE_XXXX"));
}

// Streamed quotes of an A-share carry the day's limits, as its snapshot does, and stay within
// them; other markets have none. The demo's ids are one per instrument: the held 00939 is the
// listed 10004, whose trading rules the peer holds.
TEST(MarketFeed, AShareQuotesCarryTheirLimitsAndTheHeldBankKeepsItsListedId)
{
    // The limits are the day's previous close ±10 %: the listed close is the demo day's.
    kit::Clock::fix(QDateTime(peer::MarketSeries::anchorDay(), QTime(10, 0), Qt::LocalTime));
    const auto restore = qScopeGuard([] { kit::Clock::setSource({}); });
    PeerServer peer;
    installPeerRoutes(peer);
    QuoteServer server;
    server.reference = peer::quoteReferences(peer);
    const YsHqInfo a = server.nextQuote(QStringLiteral("600000_XSHG")); // close 10.40
    EXPECT_DOUBLE_EQ(a.qlimitupprice(), 11.44);
    EXPECT_DOUBLE_EQ(a.qlimitdownprice(), 9.36);
    const YsHqInfo hk = server.nextQuote(QStringLiteral("00700_XHKG"));
    EXPECT_FALSE(hk.has_qlimitupprice());

    const auto &listing = peer.state<peer::StateA>();
    const QJsonObject *bank = listing.instrumentByInnerCode(QStringLiteral("00939_XHKG"));
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->value("id").toInteger(), 10004);
    const auto &b = peer.state<peer::StateB>();
    EXPECT_TRUE(b.tradingRules.contains(QStringLiteral("10004")));
    EXPECT_FALSE(b.tradingRules.contains(QStringLiteral("10002"))) << "滙豐控股 is not held";
}

// The peer program's snapshot of a streamed instrument starts from the stream's price.
TEST(MarketFeed, TheSnapshotFollowsTheStreamedPrice)
{
    // After Hong Kong's close the demo day stands at its listed last price; the clock is put
    // back after.
    kit::Clock::fix(QDateTime(peer::MarketSeries::anchorDay(), QTime(17, 0), Qt::LocalTime));
    const auto restore = qScopeGuard([] { kit::Clock::setSource({}); });
    PeerServer peer;
    installPeerRoutes(peer);
    QuoteServer server;
    peer::wireQuotes(peer, server);
    peer::StateA &state = peer.state<peer::StateA>();
    const QString code = QStringLiteral("00700_XHKG");
    EXPECT_FALSE(server.streamedPrice(code)) << "not streamed yet";
    EXPECT_DOUBLE_EQ(state.tickData({ code }).at(0).toObject().value("QLastPrice").toDouble(),
                     388.4);
    double last = 0;
    for (int i = 0; i < 20; ++i)
        last = server.nextQuote(code).qlastprice();
    const QJsonObject tick = state.tickData({ code }).at(0).toObject();
    EXPECT_DOUBLE_EQ(tick.value("QLastPrice").toDouble(), last);
    EXPECT_NEAR(tick.value("QChangeValue").toDouble(), last - 380.2, 1e-9);
}

// A made-up Hong Kong instrument is listed with its close on its step (163.4, where the step is
// 0.1): the snapshot's previous close is on the step and is the stream's, on the demo day and
// on any other.
TEST(MarketFeed, ASyntheticInstrumentsPreviousCloseIsOnItsStepAsStreamed)
{
    const auto restore = qScopeGuard([] { kit::Clock::setSource({}); });
    const QString code = QStringLiteral("10002_XHKG");
    for (const QDate &day : { peer::MarketSeries::anchorDay(), QDate(2026, 12, 16) }) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        kit::Clock::fix(QDateTime(day, QTime(10, 0), Qt::LocalTime));
        PeerServer peer;
        installPeerRoutes(peer);
        peer::StateA &state = peer.state<peer::StateA>();
        peer::addSyntheticInstruments(state, state.listedCount() + 100);
        ASSERT_TRUE(state.instrumentByInnerCode(code));
        ASSERT_DOUBLE_EQ(state.instrumentByInnerCode(code)->value("closePrice").toDouble(), 163.4);
        const double before
            = state.tickData({ code }).at(0).toObject().value("QPreClosingPrice").toDouble();
        EXPECT_DOUBLE_EQ(before, peer::onStep(1, before));
        if (day == peer::MarketSeries::anchorDay()) {
            EXPECT_DOUBLE_EQ(before, 163.4);
        }
        QuoteServer server;
        peer::wireQuotes(peer, server);
        EXPECT_DOUBLE_EQ(server.nextQuote(code).qpreclosingprice(), before);
        EXPECT_DOUBLE_EQ(
            state.tickData({ code }).at(0).toObject().value("QPreClosingPrice").toDouble(), before);
    }
}

namespace {

// A client of the peer's quote socket that pushes quotes through the control route and reads
// what the socket sends.
class QuotePushClient
{
public:
    bool start(PeerServer &peer, QuoteServer &server)
    {
        m_peer = &peer;
        m_client.connectToHost(QHostAddress::LocalHost, server.port());
        return m_client.waitForConnected(testsupport::scaledMs(2000))
            && testsupport::waitUntil([&] { return server.clientCount() == 1; });
    }

    // The reply's code of a push.
    QString push(const QJsonObject &body)
    {
        QNetworkRequest request(QUrl(m_peer->httpBaseUrl() + "PeerControl/pushQuote"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = m_network.post(request, QJsonDocument(body).toJson());
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }));
        const QString code
            = QJsonDocument::fromJson(reply->readAll()).object().value("code").toString();
        reply->deleteLater();
        return code;
    }

    // The next quote the socket sent.
    bool next(YsHqInfo *quote)
    {
        const bool whole = testsupport::waitUntil([&] {
            m_received += m_client.readAll();
            return m_received.size() >= 8
                && m_received.size() >= 8 + qFromBigEndian<qint32>(m_received.constData() + 4);
        });
        if (!whole)
            return false;
        const int length = qFromBigEndian<qint32>(m_received.constData() + 4);
        HqMsgReq message;
        const bool read = message.ParseFromArray(m_received.constData() + 8, length);
        m_received.remove(0, 8 + length);
        *quote = message.yshqinfo();
        return read;
    }

    // Whether no byte more came over a short while.
    bool nothingMore()
    {
        testsupport::waitUntil(
            [&] {
                m_received += m_client.readAll();
                return false;
            },
            100);
        return m_received.isEmpty();
    }

private:
    PeerServer *m_peer = nullptr;
    QTcpSocket m_client;
    QNetworkAccessManager m_network;
    QByteArray m_received;
};

} // namespace

// A hand-made quote of the control route reaches every client of the quote socket with the
// value in every price field, also the values JSON cannot carry; a value that reads as no number
// is refused and sends nothing.
TEST(MarketFeed, PushQuoteSendsValuesNoPriceCanHave)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    installPeerRoutes(peer);
    QuoteServer server;
    ASSERT_TRUE(server.listen());
    peer::wireQuotes(peer, server);
    QuotePushClient client;
    ASSERT_TRUE(client.start(peer, server));
    const auto push = [&](const QJsonValue &value) {
        return client.push({ { "code", "00700_XHKG" }, { "value", value } });
    };

    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        QJsonValue value;
        std::function<bool(double)> holds;
    } rows[] = {
        { "nan", [](double v) { return std::isnan(v); } },
        { "inf", [&](double v) { return v == inf; } },
        { "-inf", [&](double v) { return v == -inf; } },
        { "1e308", [](double v) { return v == 1e308; } },
        { -1e308, [](double v) { return v == -1e308; } },
        { 390.8, [](double v) { return v == 390.8; } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QJsonDocument(QJsonArray { row.value }).toJson().toStdString());
        ASSERT_EQ(push(row.value), "0");
        YsHqInfo quote;
        ASSERT_TRUE(client.next(&quote));
        EXPECT_EQ(quote.contractno1(), "00700_XHKG");
        for (const double v : { quote.qlastprice(), quote.qhighprice(), quote.qlowprice(),
                                quote.qpreclosingprice(), quote.qchangerate() })
            EXPECT_TRUE(row.holds(v)) << v;
        ASSERT_EQ(quote.qbidprice_size(), 5);
        EXPECT_TRUE(row.holds(quote.qbidprice(0)));
    }
    EXPECT_EQ(push("a price"), "1");
    EXPECT_EQ(push(QJsonValue()), "1");
    EXPECT_TRUE(client.nothingMore()) << "a refused quote is not sent";
}

// A push that names one field sends the instrument's quote as the stream stands with only that
// field (a price, a count, one book level) set to the value; a count takes the value as a 64-bit
// integer, held at the integer's ends past them. A field or value it cannot set sends nothing.
TEST(MarketFeed, PushQuoteSetsOneNamedFieldOfTheStreamsQuote)
{
    PeerServer peer;
    ASSERT_TRUE(peer.start());
    installPeerRoutes(peer);
    QuoteServer server;
    ASSERT_TRUE(server.listen());
    peer::wireQuotes(peer, server);
    QuotePushClient client;
    ASSERT_TRUE(client.start(peer, server));
    const QString code = QStringLiteral("00700_XHKG");
    // Where the stream stands: one quote streamed (to no one).
    const YsHqInfo streamed = server.nextQuote(code);
    const auto push = [&](const QString &field, const QJsonValue &value) {
        return client.push({ { "code", code }, { "field", field }, { "value", value } });
    };

    // The last price set to the one it has: the quote as the stream has it.
    ASSERT_EQ(push("last", streamed.qlastprice()), "0");
    YsHqInfo standing;
    ASSERT_TRUE(client.next(&standing));
    EXPECT_EQ(standing.contractno1(), code.toStdString());
    EXPECT_EQ(standing.qlastprice(), streamed.qlastprice());
    EXPECT_EQ(standing.qhighprice(), streamed.qhighprice());
    EXPECT_EQ(standing.qlowprice(), streamed.qlowprice());
    EXPECT_EQ(standing.qpreclosingprice(), streamed.qpreclosingprice());
    EXPECT_EQ(standing.qtotalqty(), streamed.qtotalqty());
    EXPECT_EQ(standing.tapidtstamp(), streamed.tapidtstamp());
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(standing.qbidprice(level), streamed.qbidprice(level));
        EXPECT_EQ(standing.qaskqty(level), streamed.qaskqty(level));
    }

    using google::protobuf::FieldDescriptor;
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const qint64 top = std::numeric_limits<qint64>::max();
    const qint64 bottom = std::numeric_limits<qint64>::min();
    const struct
    {
        const char *field;
        QJsonValue value;
        const char *name; // the message's field
        int level; // the book level, or -1
        double figure; // for a double field
        qint64 count; // for a count
    } rows[] = {
        { "last", "-5", "QLastPrice", -1, -5, 0 },
        { "low", "nan", "QLowPrice", -1, nan, 0 },
        { "preClose", "inf", "QPreClosingPrice", -1, inf, 0 },
        { "high", -1e308, "QHighPrice", -1, -1e308, 0 },
        { "limitUp", "1e308", "QLimitUpPrice", -1, 1e308, 0 },
        { "average", -5, "QAveragePrice", -1, -5, 0 },
        { "QTurnoverRatio", "1e308", "QTurnoverRatio", -1, 1e308, 0 },
        { "totalQty", "9e18", "QTotalQty", -1, 0, qint64(9'000'000'000'000'000'000) },
        { "totalQty", "-5", "QTotalQty", -1, 0, -5 },
        { "totalQty", 2e15, "QTotalQty", -1, 0, qint64(2'000'000'000'000'000) },
        { "totalQty", "12.7", "QTotalQty", -1, 0, 12 },
        { "totalQty", "9223372036854775807", "QTotalQty", -1, 0, top },
        { "totalQty", "1e19", "QTotalQty", -1, 0, top },
        { "totalQty", "1e308", "QTotalQty", -1, 0, top },
        { "totalQty", "inf", "QTotalQty", -1, 0, top },
        { "totalQty", "-inf", "QTotalQty", -1, 0, bottom },
        { "totalQty", "-9223372036854775808", "QTotalQty", -1, 0, bottom },
        { "bid1", "-5", "QBidPrice", 0, -5, 0 },
        { "ask5", "nan", "QAskPrice", 4, nan, 0 },
        { "askQty1", "9e18", "QAskQty", 0, 0, qint64(9'000'000'000'000'000'000) },
        { "bidQty3", "-5", "QBidQty", 2, 0, -5 },
    };
    const google::protobuf::Reflection *reflection = standing.GetReflection();
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.field) + " "
                     + QJsonDocument(QJsonArray { row.value }).toJson().toStdString());
        ASSERT_EQ(push(row.field, row.value), "0");
        YsHqInfo quote;
        ASSERT_TRUE(client.next(&quote));
        const FieldDescriptor *field = standing.GetDescriptor()->FindFieldByName(row.name);
        ASSERT_TRUE(field);
        // The field holds the value; put back as it stood, the quote is the standing one.
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
            const double got = row.level < 0
                ? reflection->GetDouble(quote, field)
                : reflection->GetRepeatedDouble(quote, field, row.level);
            EXPECT_TRUE(std::isnan(row.figure) ? std::isnan(got) : got == row.figure) << got;
            if (row.level < 0)
                reflection->SetDouble(&quote, field, reflection->GetDouble(standing, field));
            else
                reflection->SetRepeatedDouble(
                    &quote, field, row.level,
                    reflection->GetRepeatedDouble(standing, field, row.level));
        } else {
            const qint64 got = row.level < 0
                ? reflection->GetInt64(quote, field)
                : reflection->GetRepeatedInt64(quote, field, row.level);
            EXPECT_EQ(got, row.count);
            if (row.level < 0)
                reflection->SetInt64(&quote, field, reflection->GetInt64(standing, field));
            else
                reflection->SetRepeatedInt64(
                    &quote, field, row.level,
                    reflection->GetRepeatedInt64(standing, field, row.level));
        }
        EXPECT_EQ(quote.SerializeAsString(), standing.SerializeAsString());
    }

    // A name no figure goes by (a level past the book's five, a whole book list, a text field)
    // and a value no such figure can take are refused.
    const std::pair<const char *, QJsonValue> refused[] = {
        { "nope", 1 },
        { "bid6", 1 },
        { "QBidPrice", 1 },
        { "ContractNo1", 1 },
        { "totalQty", "nan" },
        { "last", "a price" },
        { "askQty2", QJsonValue() },
    };
    for (const auto &[field, value] : refused)
        EXPECT_EQ(push(field, value), "1") << field;
    EXPECT_EQ(client.push({ { "field", "last" }, { "value", 1 } }), "1") << "no code";
    EXPECT_TRUE(client.nothingMore()) << "a refused quote is not sent";
}
