// Services configuration, selection lists, instrument list (cache first), markets and rates
// against the test peer.
#include "endpoint_fixture.h"

#include "common/config/aes_util.h"
#include "services/api/common_api.h"
#include "services/api/load_init_api.h"
#include "services/api/market_api.h"
#include "services/bean/load_init_config.h"
#include "utils/file/file_util.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

namespace {

using ReferenceApiTest = EndpointFixture;

// Expected in this order in the body of each POST below; the GET sends no body at all.
const QStringList kReferenceApiCommonKeys = { "marketNo", "versionNo", "token", "uid", "lang" };

TEST_F(ReferenceApiTest, EachEndpointUsesItsVerbPathAndBaseWithoutLoading)
{
    struct Case
    {
        const char *path;
        const char *method;
        // Each entry passes a success callback only, so a failing call shows up as a wait that
        // runs out.
        std::function<void(Outcome &)> call;
    };
    const Case cases[] = {
        { "Customer/openaccount/v1/loadSelectList", "GET",
          [](Outcome &o) {
              LoadInitApi::getLoadConfigInfo([&o](const QJsonObject &) { ++o.successCount; });
          } },
        { "FinanceAppAPI/stock/index", "POST",
          [](Outcome &o) {
              MarketApi::getStockIndex([&o](const RespStockIndex &) { ++o.successCount; });
          } },
        { "FinanceAppAPI/trade/queryMarkets", "POST",
          [](Outcome &o) {
              MarketApi::queryMarkets([&o](const RespStockMarket &) { ++o.successCount; });
          } },
        { "FinanceAppAPI/trade/queryRate", "POST",
          [](Outcome &o) { MarketApi::queryRate([&o](const RespRate &) { ++o.successCount; }); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Outcome o;
        c.call(o);
        // Read straight after the call, while the request is still open: these background loads
        // must not put up the overlay.
        EXPECT_FALSE(overlay->isLoading());
        ASSERT_TRUE(testsupport::waitUntil([&] { return o.done(); }));
        const PeerRequest r = peer.lastRequest(c.path);
        EXPECT_EQ(r.method, c.method);
        // The peer tells its listeners apart, and these four must arrive at "http"; the services
        // configuration further down arrives at "config".
        EXPECT_EQ(r.listener, "http");
        // One side is turned into a QString because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(r.bodyKeys(),
                  QString(c.method) == "POST" ? kReferenceApiCommonKeys : QStringList());
        EXPECT_TRUE(r.query.isEmpty());
    }
}

TEST_F(ReferenceApiTest, ServicesConfigurationIsDecipheredAndTheProductionStepsLogged)
{
    std::optional<RespServicesConfig> config;
    // Only a success callback exists for this call, so the reply is awaited through the optional
    // it fills.
    CommonApi::getOnlineServicesConfig([&](const RespServicesConfig &c) { config = c; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return config.has_value(); }));
    QStringList names;
    // Only two known names are looked for, so the peer may offer more services without breaking
    // the test.
    for (const ServicesConfigInfo &s : config->data)
        names << s.cnfName;
    EXPECT_TRUE(names.contains("financeappapi"));
    EXPECT_TRUE(names.contains("hqdataapistc"));
    const PeerRequest r = peer.lastRequest(CommonApi::configPath);
    EXPECT_EQ(r.listener, "config");
    EXPECT_EQ(r.method, "GET");
    EXPECT_TRUE(r.query.isEmpty());
    // The whole log is compared, which fixes both the order and the number of lines: parsing
    // started, parsing succeeded, configuration obtained.
    EXPECT_EQ(logLines(),
              QStringList({ "获取服务器配置：开始解析", "获取服务器配置：解析成功",
                            "获取服务器配置成功" }));

    // The test and development variants reach their own servers and log nothing.
    int delivered = 0;
    CommonApi::getQAServicesConfig([&](const RespServicesConfig &) { ++delivered; });
    CommonApi::getDevServicesConfig([&](const RespServicesConfig &) { ++delivered; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return delivered == 2; }));
    // Still the three lines of the production call, so the other two variants have added nothing.
    EXPECT_EQ(logLines().size(), 3);
}

TEST_F(ReferenceApiTest, RefusedOrUnreadableConfigurationsNeverCallBack)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QStringList log;
    };
    // The expected lines show how far each reply gets. A refusal is parsed and then logged as
    // failed. A record without data is logged as obtained but is still not delivered. A status 500
    // and a reply that is not ciphertext both leave just the opening line.
    const Case cases[] = {
        { "refused envelope",
          [&] {
              peer.setServicesConfig(kit::OrderedJson::fromJsonValue(
                  QJsonObject { { "code", 1 }, { "message", "维护中" } }));
          },
          { "获取服务器配置：开始解析", "获取服务器配置：解析成功", "获取服务器配置失败：" } },
        { "record without data",
          [&] {
              peer.setServicesConfig(kit::OrderedJson::fromJsonValue(
                  QJsonObject { { "code", 0 }, { "message", "" } }));
          },
          { "获取服务器配置：开始解析", "获取服务器配置：解析成功", "获取服务器配置成功" } },
        { "transport failure",
          [&] { peer.injectFault(CommonApi::configPath, PeerFault::httpStatus(500)); },
          { "获取服务器配置：开始解析" } },
        { "not ciphertext",
          [&] { peer.injectFault(CommonApi::configPath, PeerFault::notJson()); },
          { "获取服务器配置：开始解析" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log file outlives each pass, so it is removed to let every case be compared with its
        // own lines alone.
        QFile::remove(FileHelpers::logPath());
        peer.clearRequests();
        c.arrange();
        int delivered = 0;
        CommonApi::getOnlineServicesConfig([&](const RespServicesConfig &) { ++delivered; });
        // No callback is expected in any case, so the peer's answer is what marks the end of the
        // exchange.
        waitForAnswers(CommonApi::configPath);
        EXPECT_EQ(delivered, 0);
        EXPECT_EQ(logLines(), c.log);
    }
}

TEST_F(ReferenceApiTest, SelectionListsHandOverTheInnerMap)
{
    std::optional<QJsonObject> map;
    LoadInitApi::getLoadConfigInfo([&](const QJsonObject &m) { map = m; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return map.has_value(); }));
    // The map is read directly as the configuration record, which shows that the callback receives
    // the inner object and not the envelope around it.
    const auto config = LoadInitConfig::fromJson(*map);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->countryTypeList.size(), state().countryTypes.size());
    EXPECT_EQ(logLines(), QStringList { "获取配置成功" });

    peer.injectFault("Customer/openaccount/v1/loadSelectList", PeerFault::errorEnvelope("1"));
    int delivered = 0;
    LoadInitApi::getLoadConfigInfo([&](const QJsonObject &) { ++delivered; });
    // Two answers: the successful call above and the refused one. The refusal leaves no trace for
    // the caller except the log line checked below.
    waitForAnswers("Customer/openaccount/v1/loadSelectList", 2);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(logLines().last(), "获取配置失败");
}

TEST_F(ReferenceApiTest, InstrumentListComesFromTheServerAndIsCachedWhenThereIsNoCache)
{
    // Collects each delivery instead of keeping just the last.
    QList<RespStockIndex> delivered;
    MarketApi::getStockIndex([&](const RespStockIndex &r) { delivered << r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !delivered.isEmpty(); }));
    ASSERT_EQ(delivered.first().data.size(), 3);
    EXPECT_EQ(delivered.first().data[0].stockList.first()->name, QStringLiteral("騰訊控股"));
    EXPECT_EQ(logLines(), QStringList { "股票列表成功" });
    // The cache is written separately from the delivery, so the file may appear after the callback
    // has run.
    ASSERT_TRUE(testsupport::waitUntil([] { return FileUtil::getResultFromCache().has_value(); }));
    // The cached text must equal the delivered record serialised again, byte for byte.
    EXPECT_EQ(FileUtil::getResultFromCache()->toUtf8(), delivered.first().toJson().toJson());
}

TEST_F(ReferenceApiTest, ReadableCacheIsDeliveredBeforeThePostAndOnlyRewritten)
{
    // The cached list is empty while the server's has three entries, so the size alone tells where
    // a delivery came from.
    const QString cached = QStringLiteral(R"({"msg":"","code":"0","data":[]})");
    ASSERT_TRUE(FileUtil::writeToFile(cached));
    QList<int> sizes;
    // Starts at -1 to keep "not delivered yet" apart from a delivery made before any request was
    // sent.
    int requestsAtDelivery = -1;
    MarketApi::getStockIndex([&](const RespStockIndex &r) {
        sizes << int(r.data.size());
        requestsAtDelivery = peer.requestCount("FinanceAppAPI/stock/index");
    });
    EXPECT_TRUE(sizes.isEmpty()) << "decoded off the GUI thread: the caller is not held";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sizes.isEmpty(); }));
    EXPECT_EQ(sizes, QList<int> { 0 });
    EXPECT_EQ(requestsAtDelivery, 0) << "the cache is handed over before the request";
    waitForAnswers("FinanceAppAPI/stock/index");
    // Still a single entry after the server has answered: the fresh list goes into the file and is
    // not delivered a second time in this run.
    EXPECT_EQ(sizes, QList<int> { 0 }) << "the fresh list takes effect at the next start";
    // The rewrite ends at a time the test cannot observe directly, so it polls until the file
    // differs from the seeded text.
    ASSERT_TRUE(testsupport::waitUntil([&] { return FileUtil::getResultFromCache() != cached; }));
    EXPECT_TRUE(FileUtil::getResultFromCache()->startsWith(
        R"({"msg":"success","code":"0","data":[{"id":1,)"));
    // The fresh list is read off the GUI thread; its success line still reaches the log.
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return logLines() == QStringList { "股票列表成功" }; }));
}

TEST_F(ReferenceApiTest, AnUnchangedListIsNotWrittenAgain)
{
    int delivered = 0;
    MarketApi::getStockIndex([&](const RespStockIndex &) { ++delivered; });
    // Waits for the file rather than the callback, because the second start below needs a cache to
    // read.
    ASSERT_TRUE(testsupport::waitUntil([] { return FileUtil::getResultFromCache().has_value(); }));
    const QString first = *FileUtil::getResultFromCache();
    // Marked old: a rewrite would give it a new time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        // The time can only be set on an open file, and the inner block closes it again before the
        // next start reads it.
        QFile file(FileUtil::cachePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    MarketApi::getStockIndex([&](const RespStockIndex &) { ++delivered; });
    waitForAnswers("FinanceAppAPI/stock/index", 2);
    EXPECT_EQ(delivered, 2) << "the second start delivers the cache";
    // Must come after the server's answer and before the checks: a rewrite still running on the
    // pool would otherwise be missed, and the test would pass wrongly.
    QThreadPool::globalInstance()->waitForDone(); // the cache is refreshed off the GUI thread
    // secsTo counts whole seconds, so a file system that drops fractions of a second does not fail
    // the test. A rewrite would be off by about three days.
    EXPECT_EQ(QFileInfo(FileUtil::cachePath()).lastModified().secsTo(old), 0);
    EXPECT_EQ(*FileUtil::getResultFromCache(), first);
}

TEST_F(ReferenceApiTest, TheCacheReadAheadIsTakenOnceWithItsSearchKeys)
{
    // A first start leaves the server's list in the cache.
    int delivered = 0;
    MarketApi::getStockIndex([&](const RespStockIndex &) { ++delivered; });
    ASSERT_TRUE(testsupport::waitUntil([] { return FileUtil::getResultFromCache().has_value(); }));
    // The first start's work on the pool has to end here, or it could still touch the cache file
    // while the next steps read and remove it.
    QThreadPool::globalInstance()->waitForDone();

    // The next start reads the cache ahead; by the time the splash asks, the file is gone,
    // so only the read made ahead can deliver it.
    MarketApi::readStockCacheAhead();
    // The read must be complete before the file is removed, otherwise it would find nothing and
    // the list would have to come from the server.
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_TRUE(QFile::remove(FileUtil::cachePath()));
    std::optional<RespStockIndex> ahead;
    int requestsAtDelivery = -1;
    MarketApi::getStockIndex([&](const RespStockIndex &r) {
        ahead = r;
        requestsAtDelivery = peer.requestCount("FinanceAppAPI/stock/index");
    });
    EXPECT_FALSE(ahead.has_value()) << "delivered later, never inside the call";
    ASSERT_TRUE(testsupport::waitUntil([&] { return ahead.has_value(); }));
    // The one request is the first start's. A count of 2 would mean that the fresh request had
    // gone out before the list was handed over.
    EXPECT_EQ(requestsAtDelivery, 1) << "handed over before the fresh request";
    ASSERT_FALSE(ahead->data.isEmpty());
    const auto &first = ahead->data[0].stockList.first();
    EXPECT_EQ(first->name, QStringLiteral("騰訊控股"));
    // The key joins the initials and the full syllables: txkg, then tengxunkonggu. It has to be
    // there already when the list is delivered.
    EXPECT_EQ(first->pinyinKey, QStringLiteral("txkgtengxunkonggu")) << "keyed on the worker";
    waitForAnswers("FinanceAppAPI/stock/index", 2);

    // Taken once: the following call reads for itself, finds no cache file and waits for
    // the server's list.
    QThreadPool::globalInstance()->waitForDone();
    int requestsAtAgain = -1;
    MarketApi::getStockIndex([&](const RespStockIndex &) {
        requestsAtAgain = peer.requestCount("FinanceAppAPI/stock/index");
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsAtAgain >= 0; }));
    // One request from each of the three starts. Had the read-ahead list been used again, the
    // delivery would have come before the third request, with a count of 2.
    EXPECT_EQ(requestsAtAgain, 3);
}

TEST_F(ReferenceApiTest, UnreadableCacheFallsBackToTheServer)
{
    // The text is not JSON, so the cache exists but gives no list, and the call has to go on to
    // the server.
    ASSERT_TRUE(FileUtil::writeToFile(QStringLiteral("not json")));
    int delivered = 0;
    MarketApi::getStockIndex([&](const RespStockIndex &) { ++delivered; });
    EXPECT_EQ(delivered, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return delivered == 1; }));
    waitForAnswers("FinanceAppAPI/stock/index");
    // Checked again after the server's answer, so that a second delivery of the same list would be
    // noticed.
    EXPECT_EQ(delivered, 1);
}

TEST_F(ReferenceApiTest, FailedInstrumentListKeepsTheCacheAndLogsTheFailure)
{
    peer.injectFault("FinanceAppAPI/stock/index", PeerFault::errorEnvelope("1", "busy"));
    int delivered = 0;
    MarketApi::getStockIndex([&](const RespStockIndex &) { ++delivered; });
    waitForAnswers("FinanceAppAPI/stock/index");
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(logLines(), QStringList { "股票列表失败" });
    // There was no cache at the start, and the refused reply must not create one that a later
    // start would take for a list.
    EXPECT_FALSE(FileUtil::getResultFromCache().has_value());
}

TEST_F(ReferenceApiTest, MarketsAndRatesLogAndOnlyRatesReportFailures)
{
    std::optional<RespStockMarket> markets;
    std::optional<RespRate> rates;
    // Both requests are open at once and may finish in either order, which is why the log is
    // searched for each line instead of being compared as a list.
    MarketApi::queryMarkets([&](const RespStockMarket &m) { markets = m; });
    MarketApi::queryRate([&](const RespRate &r) { rates = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return markets && rates; }));
    EXPECT_EQ(markets->data.first().id, "101");
    EXPECT_EQ(rates->data.size(), state().rates.size());
    EXPECT_TRUE(logLines().contains("股票市场成功"));
    EXPECT_TRUE(logLines().contains("查询汇率成功"));

    peer.injectFault("FinanceAppAPI/trade/queryMarkets", PeerFault::httpStatus(500));
    peer.injectFault("FinanceAppAPI/trade/queryRate", PeerFault::httpStatus(502));
    int successes = 0;
    std::optional<BaseResponse> rateFailure;
    MarketApi::queryMarkets([&](const RespStockMarket &) { ++successes; });
    // queryRate takes an optional second callback for failures. queryMarkets is called without
    // one, so its failure can be seen only in the log.
    MarketApi::queryRate([&](const RespRate &) { ++successes; },
                         [&](const BaseResponse &e) { rateFailure = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return rateFailure.has_value(); }));
    // The rate failure says nothing about the markets request, so that one is awaited separately;
    // its count includes the successful call above.
    waitForAnswers("FinanceAppAPI/trade/queryMarkets", 2);
    EXPECT_EQ(successes, 0);
    // The HTTP status 502 is not passed on as the code; the failure carries 999999, the same code
    // as an unreadable record.
    EXPECT_EQ(rateFailure->code, "999999");
    EXPECT_TRUE(logLines().contains("股票市场失败"));
    EXPECT_TRUE(logLines().contains("查询汇率失败"));
}

TEST_F(ReferenceApiTest, SuccessReplyThatBreaksItsRecordReachesTheFailureRoad)
{
    // The envelope reports success, so the fault lies only in the data, which does not fit the
    // rate record.
    peer.route("POST", "FinanceAppAPI/trade/queryRate", [](const PeerRequest &) {
        return PeerReply::ok(kit::OrderedJson::fromJsonValue(
            QJsonArray { QJsonObject { { "name", "R" }, { "value", 7.8 } } }));
    });
    int successes = 0;
    QStringList failures;
    MarketApi::queryRate([&](const RespRate &) { ++successes; },
                         [&](const BaseResponse &e) { failures << e.code + ":" + e.msg; });
    waitForAnswers("FinanceAppAPI/trade/queryRate");
    EXPECT_EQ(successes, 0);
    // Comparing the whole list proves exactly one failure. The code matches that of a transport
    // failure, and only the bad-format text tells the two apart.
    EXPECT_EQ(failures, QStringList { "999999:" + HttpManager::badFormatText() });
}

} // namespace
