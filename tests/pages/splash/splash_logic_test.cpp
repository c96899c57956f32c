/*
 * Runs the splash sequence against a local peer server: fetch the service configuration, load
 * stocks, markets, rates and the account-opening lists, then push the login route. The fixture
 * gives a test its own directories, peer, router and page host. A test shapes the peer's answers
 * by routes, faults or a configuration of its own, then calls start() and waits for either the
 * login route or a failure text. Settings, stored preferences, the registry and the log file
 * outlive a single page, so a test that starts several times in a loop has to drop the pages and
 * make a new router between rounds.
 */
#include <gtest/gtest.h>

#include <QThreadPool>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "pages/splash/splash_page.h"
#include "peer_server.h"
#include "services/api/market_api.h"
#include "test_support.h"
#include "utils/http/http_manager.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/file/file_helpers.h"
#include "utils/file/storage_paths.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// The peer's routes, injected faults and request counts are keyed by these paths, so a test must
// use the same constant for all three.
const QString kStockPath = QStringLiteral("FinanceAppAPI/stock/index");
const QString kMarketPath = QStringLiteral("FinanceAppAPI/trade/queryMarkets");
const QString kRatePath = QStringLiteral("FinanceAppAPI/trade/queryRate");
const QString kSelectPath = QStringLiteral("Customer/openaccount/v1/loadSelectList");
// Port 1 on the loopback, where normally nothing listens: a request sent here by mistake fails
// instead of reaching another server.
const QString kDeadServer = QStringLiteral("http://127.0.0.1:1/");

// Takes an object at the top level only: QJsonDocument::object() gives an empty object for an
// array or for broken text. That is why the callers wrap a list as {"l": [...]} and take
// value("l").
kit::OrderedJson parse(const QByteArray &json)
{
    return kit::OrderedJson::fromJsonValue(QJsonDocument::fromJson(json).object());
}

// One market group with one stock and one index. Only the stock's name varies, so a test can tell
// a cached list from a served one by the name that ends up in the state.
kit::OrderedJson instrumentList(const char *name)
{
    return kit::OrderedJson::fromJsonValue(
        QJsonDocument::fromJson(
            QStringLiteral(R"([{"id":1,"name":"HK","marketCode":"HK","stockList":[
                {"id":7,"name":"%1","code":"00700","innerCode":"00700_XHKG","marketNo":"103","type":1,"state":1}],
                "hotPlateList":[],"stockIndexList":[{"id":9,"name":"恒生指数","code":"HSI","innerCode":"HSI_XHKG","state":0}],
                "plateList":[]}])")
                .arg(QString::fromUtf8(name))
                .toUtf8())
            .array());
}

// A fatal failure in SetUp skips the test body, but TearDown still runs, so the clean-up must cope
// with a fixture that was only partly set up.
class SplashSequenceTest : public testing::Test
{
protected:
    // Directories and stores are put in place first, then the peer is started and its deployment
    // installed, and only then can a page be pushed: the page's first request already depends on
    // all of them.
    void SetUp() override
    {
        ASSERT_TRUE(m_docs.isValid() && m_data.isValid());
        StoragePaths::setDocumentsDir(m_docs.path());
        StoragePaths::setAppDataDir(m_data.path());
        SharedPrefs::useMemoryStore();
        ServicesConfig::reset();
        ASSERT_TRUE(m_peer.start());
        DeploymentSettings::install(m_peer.deployment());
        // Default answers for the four loads. A test that needs another answer registers the same
        // path again before start(), as the price decimals test does with the stock list.
        m_peer.route("POST", kStockPath,
                     [](const PeerRequest &) { return PeerReply::ok(instrumentList("腾讯控股")); });
        m_peer.route("POST", kMarketPath, [](const PeerRequest &) {
            return PeerReply::ok(parse(R"({"l":[{"id":"103","name":"港股"}]})").value("l"));
        });
        m_peer.route("POST", kRatePath, [](const PeerRequest &) {
            return PeerReply::ok(
                parse(R"({"l":[{"name":"RATE_USD_HKD_STOCK_BUY","value":"7.8"}]})").value("l"));
        });
        m_peer.route("GET", kSelectPath, [](const PeerRequest &) {
            return PeerReply::ok(parse(R"({"data":{"banktype":[],"countrytype":[]}})"));
        });

        makeRouter();
    }

    // The splash route builds the real page, while the login route is a bare widget, so the
    // sequence ends there without starting anything of the login. Call it again after dropPages(),
    // which destroys the router.
    void makeRouter()
    {
        m_router = std::make_unique<kit::Router>(&m_host);
        kit::OrderedMap<QString, kit::Router::Factory> routes;
        routes.insert(QStringLiteral("/"), [] { return new SplashPage(); });
        routes.insert(QStringLiteral("/login"), [] {
            auto *login = new QWidget();
            login->setObjectName(QStringLiteral("LoginPage"));
            return login;
        });
        m_router->setRoutes(routes);
    }

    // Drops every page and controller, as at the end of a process.
    void dropPages()
    {
        // The router goes before the pages because it works on m_host. The registry is cleared
        // next, so that the following start registers a new controller and does not find the old
        // one.
        m_router.reset();
        // Deleting a widget takes it out of the stack, so index 0 is the next page each time and
        // the loop ends at an empty host.
        while (m_host.count() > 0)
            delete m_host.widget(0);
        kit::Registry::instance().clear();
        testsupport::drainEvents();
    }

    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone(); // a cache refresh still writing
        dropPages();
        // Requests still in flight end here, not in the next test.
        HttpManager::getInstance()->abortAll();
        // Drained a second time because aborting requests can queue events of its own; they should
        // run while the database and the settings are still there.
        testsupport::drainEvents();
        // Closed before the fixture's members are destroyed, since the temporary directories are
        // removed with them.
        DBManager::closeConnection();
        DeploymentSettings::reset();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir({});
        StoragePaths::setAppDataDir({});
    }

    // Pushes the splash and sets how long the sequence may stall before it is reported. Tests pass
    // a short time to have the stall fire soon, or ten minutes to prove that a failure is told
    // without it.
    SplashPage *start(int stallMs = testsupport::scaledMs(SplashLogic::kDefaultStallTimeoutMs))
    {
        auto *page = qobject_cast<SplashPage *>(m_router->push(QStringLiteral("/")));
        page->logic()->setStallTimeout(stallMs);
        return page;
    }

    // Runs the event loop until the login route is on top and returns false on time-out. It is
    // true at once if login is already current, so in a loop the router must be renewed first.
    bool reachesLogin(int timeoutMs = 10000)
    {
        return testsupport::waitUntil(
            [&] { return m_router->current() == QLatin1String("/login"); }, timeoutMs);
    }

    // An unreadable or absent log gives an empty list, so a test can look for a line before
    // anything has been written.
    QStringList logLines() const
    {
        QFile file(FileHelpers::logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The text "a\nb\n" splits into "a", "b" and an empty string; the last is no line. An
        // empty file splits into one empty string and so yields no lines.
        lines.removeLast(); // after the last line feed
        return lines;
    }

    // The entries are pasted into a JSON array, so they must be objects joined by commas. They
    // replace the peer's whole configuration: a service that is not listed is absent.
    void serveConfig(const char *entries)
    {
        m_peer.setServicesConfig(parse(QStringLiteral(R"({"code":0,"message":"ok","data":[%1]})")
                                           .arg(QString::fromUtf8(entries))
                                           .toUtf8()));
    }

    // Name and address are filled in one call, then the port takes %3, the lowest place left. The
    // port is sent as a string, for example "7001"; a quint16 cannot hold a bad port, so the test
    // of bad ports writes its entry by hand.
    QString entry(const char *name, const QString &addr, quint16 port) const
    {
        return QStringLiteral(
                   R"({"cnf_name":"%1","svr_name":"s","svr_type":1,"svr_addr":"%2","svr_port":"%3","svr_user":"","svr_pwd":"","remark":""})")
            .arg(QString::fromUtf8(name), addr)
            .arg(port);
    }

    QTemporaryDir m_docs;
    QTemporaryDir m_data;
    PeerServer m_peer;
    // Declared before the router, which keeps a pointer to it: members are destroyed in reverse
    // order, so the host outlives the router.
    QStackedWidget m_host;
    std::unique_ptr<kit::Router> m_router;
};

TEST_F(SplashSequenceTest, ProductionRoadFillsTheStoreAndPushesLoginOnce)
{
    // A log of an earlier run is removed first.
    FileHelpers().writeFile(QStringLiteral("earlier run"));
    // The log check further down compares the first lines exactly, so it would fail if the text
    // written above were still in the file.
    SplashPage *page = start();
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(m_router->stack(), (QStringList { "/", "/login" }));

    // A reference into the controller, not a copy. It stays good because the splash page remains
    // on the stack beneath the login page.
    const SplashState &state = page->logic()->state();
    EXPECT_EQ(state.progress, 100);
    EXPECT_TRUE(state.stockDataLoaded && state.marketDataLoaded && state.rateDataLoaded
                && state.initConfigLoaded);
    // The stock and the index are filed in one map under their innerCode, although they come from
    // different lists of the reply.
    EXPECT_EQ(state.stockListMaps.keys(), (QStringList { "00700_XHKG", "HSI_XHKG" }));
    // The key is the initials followed by the full syllables: "txkg" and then "tengxunkonggu".
    EXPECT_EQ(state.stockListMaps.value("00700_XHKG")->pinyinKey,
              QStringLiteral("txkgtengxunkonggu"));
    EXPECT_TRUE(state.marketMaps.contains("103"));
    EXPECT_TRUE(state.rateMaps.contains("RATE_USD_HKD_STOCK_BUY"));
    EXPECT_TRUE(state.loadInitConfig.has_value());
    // The peer's configuration points every service at the peer.
    EXPECT_EQ(ServicesConfig::financeApiBaseUrl(), m_peer.httpBaseUrl());
    EXPECT_EQ(kit::Registry::instance().find<SplashLogic>(), page->logic());
    // Price decimals follow the filed instruments: Hong Kong quotes carry three.
    EXPECT_EQ(getFixed(QStringLiteral("00700_XHKG")), 3);
    EXPECT_EQ(getFixed(QStringLiteral("NOT_FILED")), 2);

    // The configuration is fetched before anything else, so its three lines have a fixed order.
    // The four loads can end in any order, so their lines are sorted before comparing. Together
    // the two comparisons demand exactly seven lines.
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList { "获取服务器配置：开始解析", "获取服务器配置：解析成功",
                             "获取服务器配置成功" }));
    QStringList loads = lines.mid(3);
    loads.sort();
    QStringList expected { "股票列表成功", "股票市场成功", "查询汇率成功", "获取配置成功" };
    expected.sort();
    EXPECT_EQ(loads, expected);

    // A late completion after the login route is up pushes nothing more.
    page->logic()->gotoMain();
    testsupport::drainEvents();
    EXPECT_EQ(m_router->stack(), (QStringList { "/", "/login" }));
}

TEST_F(SplashSequenceTest, PriceDecimalsFollowTheStockTypeAndMarketOfTheFiledInstruments)
{
    // "stockType" is not the instrument class "type": a type-6 instrument of another stock
    // type keeps two decimals, stock type 6 has three on any market.
    m_peer.route("POST", kStockPath, [](const PeerRequest &) {
        return PeerReply::ok(kit::OrderedJson::fromJsonValue(
            QJsonDocument::fromJson(R"([{"id":1,"name":"all","marketCode":"ALL","stockList":[
                {"id":1,"name":"hk","code":"00700","innerCode":"00700_XHKG","marketNo":"103","type":1,"state":1},
                {"id":2,"name":"w","code":"W6","innerCode":"W6_XNYS","marketNo":"105","type":2,"state":1,"stockType":6},
                {"id":3,"name":"t","code":"T6","innerCode":"T6_XNAS","marketNo":"106","type":6,"state":1,"stockType":1},
                {"id":4,"name":"a","code":"600000","innerCode":"600000_XSHG","marketNo":"101","type":3,"state":1}],
                "hotPlateList":[],"stockIndexList":[],"plateList":[]}])")
                .array()));
    });
    start();
    ASSERT_TRUE(reachesLogin());
    const struct
    {
        // W6 has stockType 6 and gets three decimals on market 105. T6 has type 6 but stockType 1
        // and gets two. 00700 has no stockType and gets its three from market 103. An instrument
        // that is not filed gets two.
        const char *innerCode;
        int digits;
    } cases[] = { { "00700_XHKG", 3 },
                  { "W6_XNYS", 3 },
                  { "T6_XNAS", 2 },
                  { "600000_XSHG", 2 },
                  { "NOT_FILED", 2 } };
    for (const auto &c : cases)
        EXPECT_EQ(getFixed(QString::fromLatin1(c.innerCode)), c.digits) << c.innerCode;
}

TEST_F(SplashSequenceTest, EnvironmentPicksItsConfigurationServer)
{
    struct Case
    {
        int stored;
        int served; // environment whose server is the live peer
        bool logged; // only the production request writes log lines
    };
    // The stored value 3 has no server of its own here and is expected to fall back to production,
    // log lines included.
    for (const Case c :
         { Case { 0, 0, true }, Case { 2, 2, false }, Case { 4, 4, false }, Case { 3, 0, true } }) {
        SCOPED_TRACE(c.stored);
        // Clears the addresses of the round before; otherwise the loads could reach the peer
        // through them even if the wrong configuration server had been asked.
        ServicesConfig::reset();
        SharedPrefs::set(QStringLiteral("HOME_ENVIRONMENT"), c.stored);
        DeploymentSettings settings = m_peer.deployment();
        // Just one of the three addresses is live in a round, so reaching the login shows that the
        // right one was asked.
        settings.productionConfigUrl = c.served == 0 ? m_peer.configBaseUrl() : kDeadServer;
        settings.testConfigUrl = c.served == 2 ? m_peer.configBaseUrl() : kDeadServer;
        settings.developmentConfigUrl = c.served == 4 ? m_peer.configBaseUrl() : kDeadServer;
        DeploymentSettings::install(settings);

        start();
        ASSERT_TRUE(reachesLogin());
        // The round for 2 follows one that logged success in the same file, so expecting no such
        // line also relies on each start removing the earlier log.
        EXPECT_EQ(logLines().contains(QStringLiteral("获取服务器配置成功")), c.logged);
        dropPages();
        makeRouter();
    }
}

TEST_F(SplashSequenceTest, LaterEntryWinsAndMissingQuoteSocketStillLoads)
{
    const QString live = QStringLiteral("http://127.0.0.1");
    // The first address is a wrong one under the same name. If it won, the loads would not reach
    // the peer and the login would not open. The byte array behind constData() lives until the end
    // of this statement, which is long enough for the call.
    serveConfig(QStringLiteral("%1,%2,%3")
                    .arg(entry("financeappapi", QStringLiteral("http://127.0.0.2"), 9),
                         entry("financeappapi", live, m_peer.httpPort()),
                         entry("tradestock", QStringLiteral("127.0.0.1"), 7001))
                    .toUtf8()
                    .constData());
    SplashPage *page = start();
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(ServicesConfig::financeApiBaseUrl(), m_peer.httpBaseUrl());
    EXPECT_EQ(ServicesConfig::tradeSocketPort(), 7001);
    EXPECT_TRUE(ServicesConfig::quoteSocketHost().isEmpty());
    EXPECT_EQ(page->logic()->state().progress, 100);
}

// A Qt message handler is a plain function pointer and cannot capture, so the texts are collected
// in a global. Messages of other types are dropped while the handler is installed.
QStringList g_warnings;
void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings.append(text);
}

TEST_F(SplashSequenceTest, WithoutAMarketDataAddressMarketCallsFailLocallyAndReachNoServer)
{
    serveConfig(
        QStringLiteral("%1,%2")
            .arg(entry("financeappapi", QStringLiteral("http://127.0.0.1"), m_peer.httpPort()),
                 entry("tradestock", QStringLiteral("127.0.0.1"), 7001))
            .toUtf8()
            .constData());
    // Reaching the login also shows that the splash itself needs no market-data address.
    start();
    ASSERT_TRUE(reachesLogin());
    ASSERT_TRUE(ServicesConfig::quoteDataApiBaseUrl().isEmpty());

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    std::optional<BaseResponse> failure;
    bool succeeded = false;
    MarketApi::getStockTick(
        QStringLiteral("00700"), 5, [&](const RespStockTick &) { succeeded = true; },
        [&](const BaseResponse &envelope) { failure = envelope; });
    // Checked before the event loop runs again: the error callback has to come later, so a caller
    // can finish its own set-up after making the request.
    EXPECT_FALSE(failure.has_value()) << "never inline";
    const bool answered = testsupport::waitUntil([&] { return failure.has_value(); });
    // Restored before the next assertion, which returns from the test on failure and would
    // otherwise leave the handler installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(failure->code, BaseResponse::failureCode);
    EXPECT_EQ(m_peer.requestCount(QStringLiteral("HqQueryApi/GetTick")), 0)
        << "the trading server never sees a market-data request";
    EXPECT_TRUE(g_warnings.join('\n').contains(QStringLiteral("HqQueryApi/GetTick")))
        << g_warnings.join('\n').toStdString();
}

TEST_F(SplashSequenceTest, SocketPortThatIsNoPortStopsTheSequenceAtOnce)
{
    // Four ways to be no port: trailing letters, a number too large for any integer type, one
    // above the top port 65535, and a negative number.
    for (const char *port : { "80a", "99999999999999999999", "65536", "-1" }) {
        SCOPED_TRACE(port);
        // The first entry is good on purpose. That its address is still empty at the end shows
        // that one bad entry keeps the whole configuration from being applied. The inner %1 is
        // filled before the text is put into the outer one.
        serveConfig(
            QStringLiteral("%1,%2")
                .arg(entry("financeappapi", QStringLiteral("http://127.0.0.1"), m_peer.httpPort()))
                .arg(QStringLiteral(
                         R"({"cnf_name":"hqsocket","svr_name":"s","svr_type":1,"svr_addr":"h","svr_port":"%1","svr_user":"","svr_pwd":"","remark":""})")
                         .arg(QString::fromLatin1(port)))
                .toUtf8()
                .constData());
        // The default stall of 20 s: the failure is told long before it.
        SplashPage *page = start();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->logic()->failure().isEmpty(); }));
        EXPECT_EQ(page->logic()->failure(),
                  QStringLiteral(u"服务器配置无法使用\nhqsocket: ") + QString::fromLatin1(port));
        EXPECT_TRUE(page->logic()->retryable());
        EXPECT_FALSE(page->logic()->configurationApplied());
        EXPECT_EQ(m_peer.requestCount(kStockPath), 0);
        EXPECT_TRUE(ServicesConfig::financeApiBaseUrl().isEmpty()) << "nothing recorded half way";
        dropPages();
        makeRouter();
    }
}

TEST_F(SplashSequenceTest, FailedLoadLeavesTheBarAt75AndRetryFinishes)
{
    // The last argument is how often the fault applies: once, so the request made by the retry
    // gets the normal answer.
    m_peer.injectFault(kRatePath, PeerFault::errorEnvelope(QStringLiteral("1")), 1);
    SplashPage *page = start(1000);
    page->resize(620, 420);
    SplashLogic *logic = page->logic();
    // Waits for both conditions, since the other loads may still be running when the rates fail.
    // Three of four loads at 25 each make the 75 below.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !logic->failure().isEmpty() && logic->state().loadedCount() == 3; }, 15000));
    EXPECT_EQ(logic->state().progress, 75);
    EXPECT_FALSE(logic->state().rateDataLoaded);
    EXPECT_EQ(m_router->current(), QStringLiteral("/"));
    EXPECT_TRUE(logLines().contains(QStringLiteral("查询汇率失败")));

    // The view shows what failed and a retry button; the retry loads only what is missing.
    logic->flushUpdates();
    auto *retry = page->findChild<QPushButton *>(QStringLiteral("splashRetry"));
    ASSERT_NE(retry, nullptr);
    // isVisibleTo() asks whether the button would show if the page did. The host is not shown in
    // this test, so isVisible() would be false in either case.
    EXPECT_TRUE(retry->isVisibleTo(page));
    const int stockRequests = m_peer.requestCount(kStockPath);
    retry->click();
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(m_peer.requestCount(kStockPath), stockRequests);
    EXPECT_EQ(logic->state().progress, 100);
    logic->flushUpdates();
    EXPECT_FALSE(retry->isVisibleTo(page));
}

TEST_F(SplashSequenceTest, LoadsThatAllFailAreToldAtOnceAndRetryFinishes)
{
    // The account service resets every connection: all four loads fail within moments. The
    // stall timer is set past any wait, so only the loads' own ends can tell the user.
    for (const QString &path : { kStockPath, kMarketPath, kRatePath, kSelectPath })
        m_peer.injectFault(path, PeerFault::close(), -1);
    SplashPage *page = start(10 * 60 * 1000);
    page->resize(620, 420);
    SplashLogic *logic = page->logic();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !logic->failure().isEmpty(); }));
    // The text is compared whole, so the failed loads must be named in this fixed order, whichever
    // of them ended first.
    EXPECT_EQ(logic->failure(),
              QStringLiteral(u"数据加载失败：股票列表、股票市场、汇率、开户配置"));
    EXPECT_EQ(logic->state().loadedCount(), 0);
    EXPECT_EQ(m_router->current(), QStringLiteral("/"));
    logic->flushUpdates();
    auto *retry = page->findChild<QPushButton *>(QStringLiteral("splashRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisibleTo(page));

    // The service is back: 重试 loads all four and the login window opens.
    m_peer.clearFaults();
    retry->click();
    ASSERT_TRUE(reachesLogin());
    EXPECT_EQ(logic->state().loadedCount(), 4);
    EXPECT_TRUE(logic->failure().isEmpty());
}

TEST_F(SplashSequenceTest, OneFailedLoadIsToldOnlyOnceTheOthersHaveEnded)
{
    // The rates fail at once; the markets answer late. The failure waits for the markets.
    m_peer.injectFault(kRatePath, PeerFault::errorEnvelope(QStringLiteral("1")), 1);
    m_peer.injectFault(kMarketPath, PeerFault::delay(600), 1);
    SplashPage *page = start(10 * 60 * 1000);
    SplashLogic *logic = page->logic();
    QStringList told; // the failure as first told, and which loads had ended then
    // Records only the first non-empty failure together with the number of finished loads at that
    // moment. A count of 3 means the markets, held back by 600 ms, were in before the rates'
    // failure was told; told at once, it would be lower.
    QObject::connect(logic, &SplashLogic::failureChanged, logic, [&] {
        if (told.isEmpty() && !logic->failure().isEmpty())
            told << logic->failure() << QString::number(logic->state().loadedCount());
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList({ QStringLiteral(u"数据加载失败：汇率"), QStringLiteral("3") }));
    logic->retry();
    ASSERT_TRUE(reachesLogin());
}

TEST_F(SplashSequenceTest, ConfigurationFailureOffersRetry)
{
    m_peer.injectFault(PeerServer::servicesConfigPath, PeerFault::httpStatus(500), 1);
    SplashPage *page = start(300);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->logic()->failure().isEmpty(); }));
    // value(0) gives an empty string for an empty log, so a missing line fails the comparison
    // instead of stopping the test. The start is logged even though the request then fails.
    EXPECT_EQ(logLines().value(0), QStringLiteral("获取服务器配置：开始解析"));
    EXPECT_FALSE(logLines().contains(QStringLiteral("获取服务器配置成功")));
    // The message and its button lie under the picture's logo, above the progress track, at
    // the splash's own size and at a larger one.
    page->logic()->flushUpdates();
    auto *panel = page->findChild<QWidget *>(QStringLiteral("splashFailure"));
    ASSERT_NE(panel, nullptr);
    // Shown for real here, because the checks below need the geometry that layouts and resize
    // events produce.
    m_host.show();
    for (const QSize size : { QSize(620, 420), QSize(930, 630) }) {
        m_host.resize(size);
        page->resize(size);
        testsupport::drainEvents();
        // Makes sure the size was taken; if a layout or minimum size had overruled it, the checks
        // below would measure against the wrong picture.
        ASSERT_EQ(page->size(), size);
        ASSERT_TRUE(panel->isVisibleTo(page));
        EXPECT_FALSE(panel->geometry().intersects(SplashPage::logoArea(size)))
            << size.width() << ": panel at " << panel->y() << ", logo down to "
            << SplashPage::logoArea(size).bottom();
        EXPECT_LE(panel->geometry().bottom(), size.height() - SplashPage::kTrackHeight);
    }
    page->logic()->retry();
    ASSERT_TRUE(reachesLogin());
}

TEST_F(SplashSequenceTest, ConfigurationFailuresAreShownAtOnce)
{
    // A refused connection and a configuration this build cannot decipher end the wait long
    // before the stall time-out; only the first can be mended by retrying.
    QString deadBase;
    {
        // A peer is started just to get an address that was valid a moment ago. It is destroyed at
        // the closing brace, so connecting to that address is refused at once.
        PeerServer gone;
        ASSERT_TRUE(gone.start());
        deadBase = gone.configBaseUrl();
    }
    DeploymentSettings refused = m_peer.deployment();
    refused.productionConfigUrl = deadBase;
    refused.testConfigUrl = deadBase;
    refused.developmentConfigUrl = deadBase;
    DeploymentSettings wrongKey = m_peer.deployment();
    // The address stays good and the reply arrives; only deciphering it fails. Asking again would
    // bring the same result, hence no retry button in this case.
    wrongKey.aesKey = QString(32, QLatin1Char('k'));
    const struct
    {
        const char *what;
        DeploymentSettings settings;
        QString firstLine;
        bool retryable;
    } cases[] = {
        { "refused", refused, QStringLiteral(u"无法获取服务器配置"), true },
        { "wrong key", wrongKey, QStringLiteral(u"服务器配置无法解密"), false },
    };
    for (const auto &c : cases) {
        DeploymentSettings::install(c.settings);
        SplashPage *page = start(); // the default stall of 20 s
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->logic()->failure().isEmpty(); }))
            << c.what;
        const QStringList lines = page->logic()->failure().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), c.firstLine) << c.what;
        EXPECT_EQ(lines.size(), 2) << c.what << " says why or that retrying cannot help";
        page->logic()->flushUpdates();
        auto *retry = page->findChild<QPushButton *>(QStringLiteral("splashRetry"));
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->isVisibleTo(page), c.retryable) << c.what;
        auto *text = page->findChild<QLabel *>(QStringLiteral("splashFailureText"));
        ASSERT_NE(text, nullptr);
        // The message can carry text from the configuration, as the bad port does, so it must be
        // shown as written and not read as markup.
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        dropPages();
        makeRouter();
    }
}

TEST_F(SplashSequenceTest, ReadableCacheCountsWhenTheFreshRequestFails)
{
    // A cache of an earlier start, with another name than the server would send.
    QDir().mkpath(m_data.path());
    QFile cache(QDir(m_data.path()).filePath(QStringLiteral("cache")));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // The cache file holds the whole reply envelope, not just the list, so it is built in the same
    // form here.
    kit::OrderedJson reply = kit::OrderedJson::object();
    reply.insert("msg", "").insert("code", "0").insert("data", instrumentList("匯豐控股"));
    cache.write(reply.toJson());
    cache.close();
    // The fresh request fails however often it is made, so the name checked below can only have
    // come from the cache.
    m_peer.injectFault(kStockPath, PeerFault::close(), -1);

    SplashPage *page = start();
    ASSERT_TRUE(reachesLogin());
    const SplashState &state = page->logic()->state();
    EXPECT_TRUE(state.stockDataLoaded);
    EXPECT_EQ(state.stockListMaps.value("00700_XHKG")->name, QStringLiteral("匯豐控股"));
    EXPECT_EQ(state.stockListMaps.value("00700_XHKG")->pinyinKey,
              QStringLiteral("hfkghuifengkonggu"));
}

TEST_F(SplashSequenceTest, LoginAlreadyCurrentIsNotPushedAgain)
{
    start();
    // Stands for a login page opened by something else while the loads are still running.
    m_router->push(QStringLiteral("/login"));
    // The controller is looked up on each pass and may not be there yet; progress 100 marks the
    // point where the sequence would push the login itself.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        auto *logic = kit::Registry::instance().find<SplashLogic>();
        return logic && logic->state().progress == 100;
    }));
    // Lets a push that was only queued take effect first; a second "/login" would then show in the
    // stack.
    testsupport::drainEvents();
    EXPECT_EQ(m_router->stack(), (QStringList { "/", "/login" }));
}

} // namespace
