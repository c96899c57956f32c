// Quote snapshots, index quotes, K-line and minute data, quote rights, trading periods and the
// watch list against the test peer.
#include "endpoint_fixture.h"

#include <QFile>
#include <cmath>
#include <cstdio>

#include "services/api/api_call.h"
#include "services/api/market_api.h"
#include "services/bean/quote_bounds.h"

namespace {

using MarketApiTest = EndpointFixture;

// Compared as the tail of every POST body in the watch list test, after the endpoint's own keys.
// The comparison is by list, so changing the order here changes the expected order on the wire.
const QStringList kMarketApiCommonKeys = { "marketNo", "versionNo", "token", "uid", "lang" };

// Keeps the keys in the order they appear in the URL, repeats included, so comparing with a
// literal list catches a moved, missing, extra or doubled parameter.
QStringList queryKeys(const PeerRequest &r)
{
    QStringList keys;
    for (const auto &item : r.query.queryItems())
        keys << item.first;
    return keys;
}

TEST_F(MarketApiTest, MarketDataGetsCarryTheirQueryInOrderOnTheMarketDataBase)
{
    // Only the market-data base reaches the peer: a GET on the trading base would fail.
    ServicesConfig::setFinanceApiBaseUrl(QStringLiteral("http://127.0.0.1:1/"));
    // One row per call. The tick endpoint has two rows, which differ in instrument, business type
    // and the optional last argument.
    struct Case
    {
        const char *path;
        QStringList keys;
        // The overlay state expected right after the call returns, while its request is still
        // pending.
        bool loading;
        // The second argument is what noteLoading(o) returns. Each success callback calls it
        // before anything else, so it runs at the moment the reply is handed over, and
        // loadingAtCallback can then be checked.
        std::function<void(Outcome &, const std::function<void()> &)> run;
    };
    // The returned callback holds the Outcome by reference. Each loop pass owns one Outcome and
    // waits on it before going on to the next row.
    const auto fail = [](Outcome &o) { return [&o](const BaseResponse &) { ++o.failureCount; }; };
    const Case cases[] = {
        { "HqQueryApi/GetTick",
          { "businType", "contractNo", "tickType", "isDelay" },
          false,
          [&](Outcome &o, auto at) {
              // The trailing comma is deliberate input: it must reach the query string unchanged,
              // yet yield two records and not three.
              MarketApi::getStockTick(
                  "000001_XSHG,399001_XSHE,", 2,
                  [&o, at](const RespStockTick &r) {
                      at();
                      ++o.successCount;
                      o.detail = QString::number(r.count);
                  },
                  fail(o));
          } },
        { "HqQueryApi/GetTick",
          { "businType", "contractNo", "tickType", "isDelay" },
          true,
          [&](Outcome &o, auto at) {
              // Passing true as the last argument is what makes this row expect the overlay; the
              // row above leaves it out and expects none.
              MarketApi::getStockTick(
                  "00700_XHKG", 5,
                  [&o, at](const RespStockTick &r) {
                      at();
                      ++o.successCount;
                      o.detail = QString::number(r.count);
                  },
                  fail(o), true);
          } },
        { "HqQueryApi/GetMainIndexMsg",
          { "isDelay", "marketType" },
          false,
          [&](Outcome &o, auto at) {
              // This method is given no failure callback, so a failed request moves neither
              // counter and shows up as the wait running out.
              MarketApi::getStockMarketIndex([&o, at](const RespStockMarketIndex &r) {
                  at();
                  ++o.successCount;
                  o.detail = QString::number(r.data.indexInfos.size());
              });
          } },
        { "HqQueryApi/GetCurrentKline",
          { "businType", "contractNo", "klineType", "limit", "isDelay" },
          true,
          [&](Outcome &o, auto at) {
              // No limit is set here, so the 200 expected both in the query and as the number of
              // bars comes from the default.
              MarketApi::getKLineData(
                  { .businType = 2, .contractNo = "600000_XSHG", .klineType = 24 },
                  [&o, at](const RespStockKLine &r) {
                      at();
                      ++o.successCount;
                      o.detail = QString::number(r.data.size());
                  },
                  fail(o));
          } },
        { "HqQueryApi/GetCurrentFenShi",
          { "businType", "contractNo", "isDelay" },
          true,
          [&](Outcome &o, auto at) {
              MarketApi::getMinuteData(
                  { .businType = 5, .contractNo = "00700_XHKG" },
                  [&o, at](const RespStockMinute &r) {
                      at();
                      ++o.successCount;
                      o.detail = QString::number(r.data.size());
                  },
                  fail(o));
          } },
    };
    // Runs parallel to cases and is matched by position, so a row added or moved there needs the
    // same change here. The values are the reply's count for ticks and list sizes for the rest.
    const char *expectedDetail[] = { "2", "1", "3", "200", "1" };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Outcome o;
        c.run(o, noteLoading(o));
        // Must come before waitUntil: once the reply has been handled the overlay is expected to
        // be down again, as loadingAtCallback checks.
        EXPECT_EQ(overlay->isLoading(), c.loading);
        // A failed ASSERT leaves the whole test, so the remaining rows do not run after a timeout.
        ASSERT_TRUE(testsupport::waitUntil([&] { return o.done(); }));
        EXPECT_EQ(o.successCount, 1);
        EXPECT_FALSE(o.loadingAtCallback);
        // The index advances inside the check. EXPECT_EQ evaluates its arguments once whether or
        // not it passes, so a mismatch in one row does not shift the rows after it.
        EXPECT_EQ(o.detail, expectedDetail[i++]);
        // Read within the pass, because a later row may use the same path and replace the last
        // request.
        const PeerRequest r = peer.lastRequest(c.path);
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(queryKeys(r), c.keys);
        EXPECT_TRUE(r.body.isEmpty());
    }
    // first() picks the two-instrument call and lastRequest below picks the 00700_XHKG one, since
    // both rows went to the same path.
    const QUrlQuery tick = peer.requestsTo("HqQueryApi/GetTick").first().query;
    EXPECT_EQ(tick.queryItemValue("contractNo"), "000001_XSHG,399001_XSHE,");
    EXPECT_EQ(tick.queryItemValue("businType"), "2");
    EXPECT_EQ(tick.queryItemValue("tickType"), "1");
    EXPECT_EQ(peer.lastRequest("HqQueryApi/GetTick").query.queryItemValue("contractNo"),
              "00700_XHKG");
    EXPECT_EQ(peer.lastRequest("HqQueryApi/GetMainIndexMsg").query.queryItemValue("marketType"),
              "3");
    EXPECT_EQ(peer.lastRequest("HqQueryApi/GetCurrentKline").query.queryItemValue("limit"), "200");
    EXPECT_TRUE(logLines().contains("调取获取主页行情成功"));
}

TEST_F(MarketApiTest, IsDelayFollowsTheQuoteRightsPreference)
{
    // An unset preference behaves like true and sends 0; only an explicit false sends 1. The flag
    // is thus the inverse of the stored value.
    const std::pair<std::optional<bool>, const char *> cases[]
        = { { std::nullopt, "0" }, { true, "0" }, { false, "1" } };
    for (const auto &[delayed, flag] : cases) {
        // Comes before the preference is written, so that each round's value goes into the memory
        // store and the unset row has nothing written after the switch.
        SharedPrefs::useMemoryStore();
        if (delayed)
            SharedPrefs::set("is_delay_market", *delayed);
        // Both replies count towards one total, so the wait ends only when the index call and the
        // minute call have each answered. With no failure handler on either, an error would leave
        // it below 2.
        int done = 0;
        MarketApi::getStockMarketIndex([&](const RespStockMarketIndex &) { ++done; });
        MarketApi::getMinuteData(
            { .businType = 2, .contractNo = "600000_XSHG" },
            [&](const RespStockMinute &) { ++done; }, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return done == 2; }));
        EXPECT_EQ(peer.lastRequest("HqQueryApi/GetMainIndexMsg").query.queryItemValue("isDelay"),
                  flag);
        EXPECT_EQ(peer.lastRequest("HqQueryApi/GetCurrentFenShi").query.queryItemValue("isDelay"),
                  flag);
    }
}

TEST_F(MarketApiTest, SnapshotsAndBarsAreReadFromThePeer)
{
    std::optional<RespStockTick> ticks;
    // One code with a trailing comma must give exactly one record, with no empty second one.
    MarketApi::getStockTick(
        "600000_XSHG,", 2, [&](const RespStockTick &r) { ticks = r; }, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return ticks.has_value(); }));
    ASSERT_EQ(ticks->data.size(), 1);
    const TickInfo &t = ticks->data.first();
    EXPECT_EQ(t.contractNo1, "600000_XSHG");
    EXPECT_DOUBLE_EQ(t.qLastPrice, 10.52);
    EXPECT_EQ(t.qBidPrice.size(), 5);
    EXPECT_EQ(t.qMoneyType, "CNH"); // the account's renminbi, as its positions and rules say

    std::optional<RespStockKLine> bars;
    // An explicit limit replaces the default of 200, and the peer answers with that many bars.
    MarketApi::getKLineData(
        { .businType = 2, .contractNo = "600000_XSHG", .klineType = 5, .limit = 20 },
        [&](const RespStockKLine &r) { bars = r; }, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return bars.has_value(); }));
    EXPECT_EQ(bars->code, "0") << "the number 0 in its text form";
    EXPECT_TRUE(MarketApi::isBusinessOK(*bars));
    ASSERT_EQ(bars->data.size(), 20);
    // A bar travels as one string with seven fields separated by '|', the same shape barReply
    // builds below.
    EXPECT_EQ(bars->data.first().strkline.split('|').size(), 7);
}

// A snapshot's figures that no instrument can have reach no screen: a level below zero or past
// the bound is unknown (NaN), and so is a price the instrument trades at (last, open, high,
// low, average, previous close, an index's level) of 0, while a book price or a limit of 0
// stays; a change keeps its sign, an amount below zero is unknown, and a count below zero or
// past any market holds the unknown count.
TEST_F(MarketApiTest, SnapshotFiguresNoInstrumentCanHaveAreUnknown)
{
    // Replaces the peer's usual reply. Record A holds mostly impossible figures with a few valid
    // ones among them, B to D probe the edges of the ranges, E leaves fields out and F is about
    // zeros. The envelope says count 5 while six records follow, and all six are expected.
    peer.route("GET", "HqQueryApi/GetTick", [](const PeerRequest &) {
        return PeerReply::raw(R"({"code":0,"msg":"success","count":5,"data":[
            {"ContractNo1":"A","QLastPrice":-5,"QOpeningPrice":0,"QHighPrice":2e9,
             "QLowPrice":-5,"QPreClosingPrice":-0.01,"QAveragePrice":-5,"QLimitUpPrice":-5,
             "QLimitDownPrice":5,"QChangeValue":-5,"QChangeRate":-5,"QTurnoverRatio":-5,
             "QVolRatio":2e9,"QEntrustRate":-1e9,"QTotalTurnover":-5,"QMarketValue":2e15,
             "QTotalQty":9000000000000000000,"QBidPrice":[-5,10.2],
             "QBidQty":[9000000000000000000,500],"QAskPrice":[10.3],"QAskQty":[-5],
             "QCirculationAmount":2e15,"QTotalShares":-5},
            {"ContractNo1":"B","QTotalQty":2e15,"QCirculationAmount":1e15},
            {"ContractNo1":"C","QTotalQty":-5},
            {"ContractNo1":"D","QTotalQty":1e15,"QLastPrice":1e9,"QChangeRate":-1e9},
            {"ContractNo1":"E","QLastPrice":10.2},
            {"ContractNo1":"F","QLastPrice":0,"QHighPrice":0,"QLowPrice":0,"QAveragePrice":0,
             "QPreClosingPrice":0,"QOpeningPrice":10.2,"QLimitUpPrice":0,"QLimitDownPrice":0,
             "QBidPrice":[0,10.1],"QAskPrice":[0],"QChangeValue":0,"QChangeRate":0}]})",
                              "application/json;charset=utf-8");
    });
    std::optional<RespStockTick> ticks;
    MarketApi::getStockTick(
        "A,B,C,D,E,F,", 2, [&](const RespStockTick &r) { ticks = r; }, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return ticks.has_value(); }));
    ASSERT_EQ(ticks->data.size(), 6);
    // Quantity totals are compared as doubles, hence the conversion; the book quantities further
    // down are compared as qint64 with the constant itself.
    const double unknown = double(quote_bounds::kUnknownCount);

    const TickInfo &a = ticks->data[0];
    // value_or(0) turns an absent optional into 0, which is not NaN, so a figure that was dropped
    // instead of marked unknown fails here.
    for (const double level :
         { a.qLastPrice, a.qOpeningPrice, a.qHighPrice, a.qLowPrice, a.qPreClosingPrice,
           a.qAveragePrice, a.qLimitUpPrice, a.qBidPrice[0], a.qVolRatio.value_or(0),
           a.qTotalTurnover.value_or(0), a.qMarketValue })
        EXPECT_TRUE(std::isnan(level)) << level;
    // Each field is judged alone: the upper limit of -5 became NaN while the lower limit of 5 in
    // the same record stays.
    EXPECT_EQ(a.qLimitDownPrice, 5);
    // A bad level is replaced in place and not removed. [-5, 10.2] becomes [NaN, 10.2], so prices
    // stay lined up with the quantities at the same index.
    EXPECT_EQ(a.qBidPrice[1], 10.2);
    EXPECT_EQ(a.qAskPrice, QList<double> { 10.3 });
    // Changes and ratios may be negative, so the same -5 that is unknown as a price is kept here.
    EXPECT_EQ(a.qChangeValue, -5);
    EXPECT_EQ(a.qChangeRate, -5);
    EXPECT_EQ(a.qTurnoverRatio, -5);
    EXPECT_EQ(a.qEntrustRate, -1e9);
    // 9000000000000000000 still fits in a qint64, so it is the range check and not an overflow
    // that makes it unknown. The marker is an ordinary number, so it can be compared with
    // EXPECT_EQ, which NaN cannot.
    EXPECT_EQ(a.qTotalQty, unknown);
    EXPECT_EQ(a.qBidQty, (QList<qint64> { quote_bounds::kUnknownCount, 500 }));
    EXPECT_EQ(a.qAskQty, QList<qint64> { quote_bounds::kUnknownCount });
    EXPECT_EQ(a.qCirculationAmount, unknown);
    EXPECT_EQ(a.qTotalShares, unknown);

    EXPECT_EQ(ticks->data[1].qTotalQty, unknown);
    // The bound on counts includes 1e15; the 2e15 in the same record is already past it.
    EXPECT_EQ(ticks->data[1].qCirculationAmount, 1e15);
    EXPECT_EQ(ticks->data[2].qTotalQty, unknown);
    EXPECT_EQ(ticks->data[3].qTotalQty, 1e15);
    // Likewise 1e9 is still a valid price, while the 2e9 given as A's high is not.
    EXPECT_EQ(ticks->data[3].qLastPrice, 1e9);
    EXPECT_EQ(ticks->data[3].qChangeRate, -1e9);
    // Three states must stay distinct for a total: absent (empty optional), present but impossible
    // (unknown marker), and a real value.
    EXPECT_FALSE(ticks->data[4].qTotalQty) << "an absent total stays absent";
    EXPECT_FALSE(ticks->data[4].qTotalTurnover);
    EXPECT_EQ(ticks->data[4].qLastPrice, 10.2);

    // Zero is split by meaning: five traded prices turn into NaN, while the limits, the book
    // prices and the changes below keep their 0.
    const TickInfo &f = ticks->data[5];
    for (const double price :
         { f.qLastPrice, f.qHighPrice, f.qLowPrice, f.qAveragePrice, f.qPreClosingPrice })
        EXPECT_TRUE(std::isnan(price)) << price;
    EXPECT_EQ(f.qOpeningPrice, 10.2);
    EXPECT_EQ(f.qLimitUpPrice, 0);
    EXPECT_EQ(f.qLimitDownPrice, 0);
    EXPECT_EQ(f.qBidPrice, (QList<double> { 0, 10.1 }));
    EXPECT_EQ(f.qAskPrice, QList<double> { 0 });
    EXPECT_EQ(f.qChangeValue, 0);
    EXPECT_EQ(f.qChangeRate, 0);

    // The main indexes' quotes alike.
    peer.route("GET", "HqQueryApi/GetMainIndexMsg", [](const PeerRequest &) {
        // The four rows cover a negative level, a level and change past the bound, a normal quote
        // and a zero level.
        return PeerReply::raw(R"({"code":0,"msg":"success","data":{"indexInfos":[
            {"code":"HSI","lastPrice":-5,"changeValue":-5,"changeRate":-0.3},
            {"code":"SPX","lastPrice":2e9,"changeValue":2e9,"changeRate":1.5},
            {"code":"SSE","lastPrice":3000.5,"changeValue":0,"changeRate":0},
            {"code":"DJI","lastPrice":0,"changeValue":0,"changeRate":0}]}})",
                              "application/json;charset=utf-8");
    });
    std::optional<RespStockMarketIndex> indexes;
    MarketApi::getStockMarketIndex([&](const RespStockMarketIndex &r) { indexes = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return indexes.has_value(); }));
    const QList<IndexInfo> &rows = indexes->data.indexInfos;
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(std::isnan(rows[0].lastPrice));
    EXPECT_EQ(rows[0].changeValue, -5);
    EXPECT_EQ(rows[0].changeRate, -0.3);
    EXPECT_TRUE(std::isnan(rows[1].lastPrice));
    // A change may have either sign but is still bounded in size: -5 is kept in the row above, 2e9
    // is not.
    EXPECT_TRUE(std::isnan(rows[1].changeValue));
    EXPECT_EQ(rows[1].changeRate, 1.5);
    EXPECT_EQ(rows[2].lastPrice, 3000.5);
    EXPECT_TRUE(std::isnan(rows[3].lastPrice)) << "an index level of 0 is none";
    EXPECT_EQ(rows[3].changeValue, 0);
}

// `rows` bar records as the server lists them.
QByteArray barReply(qsizetype rows)
{
    // The code is sent as text here and as a number in the snapshot replies above; both forms have
    // to be read as success.
    QByteArray body = R"({"code":"0","msg":"success","data":[)";
    // 56 bytes is one record without its comma, and 64 leaves room for the envelope. The reserve
    // only saves regrowth; the array still grows if the text runs longer.
    body.reserve(rows * 56 + 64);
    for (qsizetype i = 0; i < rows; ++i) {
        // The comma goes before every record but the first, so the array stays valid JSON for one
        // row and for none.
        if (i > 0)
            body += ',';
        body += R"({"strkline":"10.5|10.8|0|10.1|10.2|1500|20240105103000"})";
    }
    body += "]}";
    return body;
}

TEST_F(MarketApiTest, BarRepliesWithMoreRowsThanAskedForAreRefusedAsTooLarge)
{
    const QString path = QStringLiteral("HqQueryApi/GetCurrentKline");
    // Tens of megabytes take a while to make and move in a slow build.
    HttpManager::getInstance()->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                                            HttpManager::defaultReceiveTimeoutMs);
    const struct
    {
        // Passed on as the request's limit, which is also the row count the reply is measured
        // against.
        qint64 limit;
        qsizetype rows;
        // True when the reply must reach the success callback whole, false when it must be
        // refused.
        bool taken;
    } cases[] = {
        { 20, 20, true },
        { 20, 21, false },
        // About 24 MB, under the byte cap: 400,000 bars would hold hundreds of megabytes once read.
        { 200, 400'000, false },
        // No limit of its own: the ceiling of every list.
        { 0, ApiCall::listRowCeiling + 1, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " asked, " << c.rows << " sent");
        // Built before the memory baseline is read, so the peer's copy of the text is not counted
        // as growth. The handler captures it by value and so does not depend on this loop
        // variable.
        const QByteArray body = barReply(c.rows);
        peer.route("GET", path, [body](const PeerRequest &) {
            return PeerReply::raw(body, "application/json;charset=utf-8");
        });
        std::optional<RespStockKLine> bars;
        std::optional<BaseResponse> failure;
        // The baseline is the resident size just before the request. The peak is reset after it so
        // that the high-water mark read later belongs to this case and not to a larger earlier
        // one.
        const qint64 before = testsupport::memoryFigure("VmRSS:");
        testsupport::resetPeak();
        MarketApi::getKLineData(
            { .businType = 2, .contractNo = "600000_XSHG", .klineType = 5, .limit = c.limit },
            [&](const RespStockKLine &r) { bars = r; },
            [&](const BaseResponse &e) { failure = e; });
        // Either callback ends the wait, so a wrong outcome fails at once in the checks below
        // instead of using up the long time limit.
        ASSERT_TRUE(testsupport::waitUntil([&] { return bars || failure; }, 30000));
        // The growth is printed for reading and not checked. Shifting right by 20 divides by
        // 1,048,576, so 52,428,800 prints as 50.
        std::printf("[ figures  ] %lld rows sent: peak growth %lld MiB\n",
                    static_cast<long long>(c.rows),
                    static_cast<long long>((testsupport::memoryFigure("VmHWM:") - before) >> 20));
        if (c.taken) {
            ASSERT_TRUE(bars);
            EXPECT_EQ(bars->data.size(), c.rows);
            continue;
        }
        // A reply with too many rows is refused as a whole. If it were cut to the limit, bars
        // would be set and this would fail.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->msg, HttpManager::tooLargeText());
        // getKLineData raises the overlay, so the refusal path has to lower it just as a normal
        // reply does.
        EXPECT_FALSE(overlay->isLoading());
    }
}

TEST_F(MarketApiTest, FailuresReachOnlyTheMethodsThatHaveAFailureCallback)
{
    logIn();
    // One path for each of the ten calls below, so that every one of them meets an injected error.
    const char *paths[] = { "HqQueryApi/GetTick",
                            "HqQueryApi/GetMainIndexMsg",
                            "HqQueryApi/GetCurrentKline",
                            "HqQueryApi/GetCurrentFenShi",
                            "FinanceAppAPI/user/queryUserSub",
                            "FinanceAppAPI/trade/queryUserOptionalCommodity",
                            "FinanceAppAPI/trade/queryCommodityOpenTime",
                            "FinanceAppAPI/trade/queryHaveAddOptionalCommodity",
                            "FinanceAppAPI/trade/addOptionalCommodity",
                            "FinanceAppAPI/trade/deleteOptionalCommodity" };
    // The faults must be in place before the first call. The code 1 given here is what the failure
    // callbacks report after the name, as in "tick:1".
    for (const char *p : paths)
        peer.injectFault(p, PeerFault::errorEnvelope("1", "busy"));
    int successes = 0;
    QStringList failures;
    // Builds a labelled failure callback. Only the pointer to the name is captured, so pass string
    // literals, which outlive the pending reply.
    const auto failed = [&](const char *name) {
        return
            [&failures, name](const BaseResponse &e) { failures << QString(name) + ":" + e.code; };
    };
    // Generic, so the one counter serves every response type; after ten failures it must still be
    // zero.
    const auto ok = [&](const auto &) { ++successes; };
    MarketApi::getStockTick("600000_XSHG", 2, ok, failed("tick"));
    MarketApi::getStockMarketIndex(ok);
    MarketApi::getKLineData({ .businType = 2, .contractNo = "600000_XSHG", .klineType = 24 }, ok,
                            failed("kline"));
    MarketApi::getMinuteData({ .businType = 2, .contractNo = "600000_XSHG" }, ok, failed("minute"));
    MarketApi::queryMarketSub(ok, failed("sub"));
    MarketApi::getOptionalStockList(ok);
    MarketApi::getTradeTime({ .id = "30001" }, ok);
    MarketApi::isStockOptional({ .id = "30001" }, ok);
    MarketApi::addStockOptional({ .id = "30001" }, ok);
    MarketApi::deleteStockOptional({ .id = "30001" }, ok);
    // Waits on the peer's answers and not on callbacks, because six of the ten calls take no
    // failure callback and so stay silent.
    for (const char *p : paths)
        waitForAnswers(p);
    EXPECT_EQ(successes, 0);
    // Replies may arrive in any order, so the list is sorted before comparing. Exact equality also
    // shows that each callback ran once.
    failures.sort();
    EXPECT_EQ(failures, QStringList({ "kline:1", "minute:1", "sub:1", "tick:1" }));
    // Several of these calls raise the overlay, so this also checks that failures without a
    // callback still lower it.
    EXPECT_FALSE(overlay->isLoading());
    EXPECT_TRUE(logLines().contains("调取获取主页行情失败"));
}

TEST_F(MarketApiTest, WatchListAndTradingPeriodsFollowThePeerState)
{
    logIn();
    struct Case
    {
        const char *path;
        // The endpoint's own keys only; the common ones are appended when the body is compared. An
        // empty list means the body holds nothing but the common keys.
        QStringList keys;
        bool loading;
    };
    // The trading period query names its key "type" while the three watch list calls name it
    // "types", which is why its value is checked apart from the loop at the end.
    const Case posts[] = {
        { "FinanceAppAPI/user/queryUserSub", {}, false },
        { "FinanceAppAPI/trade/queryUserOptionalCommodity", {}, false },
        { "FinanceAppAPI/trade/queryCommodityOpenTime", { "type", "id" }, false },
        { "FinanceAppAPI/trade/queryHaveAddOptionalCommodity", { "types", "id" }, false },
        { "FinanceAppAPI/trade/addOptionalCommodity", { "types", "id" }, true },
        { "FinanceAppAPI/trade/deleteOptionalCommodity", { "types", "id" }, true },
    };
    std::optional<RespSubStockMarket> sub;
    MarketApi::queryMarketSub([&](const RespSubStockMarket &r) { sub = r; }, nullptr);
    // Checked while the request is pending, before the event loop can run.
    EXPECT_FALSE(overlay->isLoading());
    std::optional<RespOptionalList> list;
    MarketApi::getOptionalStockList([&](const RespOptionalList &r) { list = r; });
    std::optional<BaseResponse> periods;
    MarketApi::getTradeTime({ .id = "10001" }, [&](const BaseResponse &e) { periods = e; });
    // The three reads are independent and may overlap, so one wait covers them all.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sub && list && periods; }));
    EXPECT_EQ(sub->data.open, 2);
    ASSERT_EQ(list->data.first().type, 3);
    ASSERT_EQ(list->data.first().list.size(), 3);
    EXPECT_DOUBLE_EQ(list->data.first().list.first().closePrice, 380.2)
        << "a fractional close price reads";
    // The periods arrive as one string in the plain response's data, with '|' between sessions.
    EXPECT_EQ(periods->data.toString(), "09:30-12:00|13:00-16:00");

    // From here each step waits for the one before it, since each answer depends on what the
    // previous call left in the peer: add, found, delete, no longer found.
    std::optional<BaseResponse> added, member, removed, stillMember;
    MarketApi::addStockOptional({ .id = "30005" }, [&](const BaseResponse &e) { added = e; });
    EXPECT_TRUE(overlay->isLoading());
    ASSERT_TRUE(testsupport::waitUntil([&] { return added.has_value(); }));
    MarketApi::isStockOptional({ .id = "30005" }, [&](const BaseResponse &e) { member = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return member.has_value(); }));
    EXPECT_TRUE(member->data.toBool());
    MarketApi::deleteStockOptional({ .id = "30005" }, [&](const BaseResponse &e) { removed = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return removed.has_value(); }));
    // The same question as before the deletion, kept in a separate variable so that the earlier
    // answer cannot satisfy the wait.
    MarketApi::isStockOptional({ .id = "30005" }, [&](const BaseResponse &e) { stillMember = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return stillMember.has_value(); }));
    EXPECT_FALSE(stillMember->data.toBool());

    // Runs last, when all six endpoints have been called. For the membership query, lastRequest is
    // the one sent after the deletion.
    for (const Case &c : posts) {
        SCOPED_TRACE(c.path);
        const PeerRequest r = peer.lastRequest(c.path);
        EXPECT_EQ(r.method, "POST");
        // For addOptionalCommodity this expects types, id, marketNo, versionNo, token, uid, lang,
        // in that order.
        EXPECT_EQ(r.bodyKeys(), c.keys + kMarketApiCommonKeys);
        if (c.keys.contains("types")) {
            // The calls above set only the id, so the 3 has to be filled in by default.
            EXPECT_EQ(r.json.value("types").toInt(), 3);
        }
    }
    EXPECT_EQ(
        peer.lastRequest("FinanceAppAPI/trade/queryCommodityOpenTime").json.value("type").toInt(),
        3);
}

TEST_F(MarketApiTest, WatchListWithAnUnreadableEntryReachesNoCallback)
{
    logIn();
    // The reply is a success envelope whose single entry has no stockType, so what stops the
    // callback is reading the entry and not a server error.
    peer.route("POST", "FinanceAppAPI/trade/queryUserOptionalCommodity", [](const PeerRequest &) {
        return PeerReply::ok(kit::OrderedJson::fromJsonValue(
            QJsonDocument::fromJson(
                R"([{"type":3,"list":[{"id":1,"name":"a","code":"b","innerCode":"c","marketNo":"101","type":3,)"
                R"("lastPrice":1,"closePrice":1,"riseNum":0,"risePercent":0,"state":1,"modifyTime":0}]}])")
                .array()));
    });
    int calls = 0;
    MarketApi::getOptionalStockList([&](const RespOptionalList &) { ++calls; });
    // No callback is expected, so the peer's answer is the only thing to wait for. Without this
    // wait the zero below would hold merely because nothing had arrived yet.
    waitForAnswers("FinanceAppAPI/trade/queryUserOptionalCommodity");
    EXPECT_EQ(calls, 0) << "stockType is required";
}

} // namespace
