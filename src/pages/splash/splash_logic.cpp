/*
 * Runs start-up as a chain of callbacks: the services configuration is fetched and recorded, then
 * language and database are set up and four reference loads go out side by side. A load that
 * succeeds files its reply in m_state, sets its loaded flag and goes to gotoMain(), which counts
 * the flags; a load that fails goes to loadFailed() with its attempt number. One timer, m_stall,
 * watches the whole chain and is restarted whenever something succeeds. The login window is pushed
 * once all four flags are set and the token wait has ended. After a failure, retry() picks up at
 * the configuration or at the loads still missing.
 */
#include "pages/splash/splash_logic.h"

#include <QDebug>
#include <algorithm>
#include <iterator>

#include "common/config/services_config.h"
#include "kit/router.h"
#include "services/api/common_api.h"
#include "services/api/load_init_api.h"
#include "services/api/market_api.h"
#include "services/bean/resp_services_config.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/file/file_helpers.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"

SplashLogic::SplashLogic(QObject *parent)
    : kit::Logic(parent)
{
    // Single shot: after a time-out nothing more is reported until getServicesConfig(),
    // progressMade() or retry() starts the timer again.
    m_stall.setSingleShot(true);
    m_stall.setInterval(kDefaultStallTimeoutMs);
    connect(&m_stall, &QTimer::timeout, this, &SplashLogic::stalled);
}

void SplashLogic::setStallTimeout(int ms)
{
    // A wait already running begins anew with the new interval, so the time spent so far does not
    // count.
    m_stall.setInterval(ms);
    if (m_stall.isActive())
        m_stall.start();
}

void SplashLogic::onInit()
{
    FileHelpers().deleteFile();
    getServicesConfig();
}

void SplashLogic::getServicesConfig()
{
    // Started before the request goes out, so a request that is never answered still ends in a
    // message.
    m_stall.start();
    // The answer may come after this object is gone; the QPointer is then null and the callbacks
    // do nothing.
    QPointer<SplashLogic> self(this);
    auto onConfig = [self](const RespServicesConfig &config) {
        if (self)
            self->handleServiceConfig(config);
    };
    // A failure that is already known is shown at once, not after the stall time-out.
    auto onFailure = [self](CommonApi::ConfigFailure kind, const QString &text) {
        // The kind travels as an int and is cast back in configFailed(), so the class declaration
        // does not depend on CommonApi.
        if (self)
            self->configFailed(int(kind), text);
    };
    switch (ServicesConfig::getHomeEnvironment()) {
    case ServicesConfig::Test:
        CommonApi::getQAServicesConfig(onConfig, onFailure);
        break;
    case ServicesConfig::Development:
        CommonApi::getDevServicesConfig(onConfig, onFailure);
        break;
    default:
        CommonApi::getOnlineServicesConfig(onConfig, onFailure);
        break;
    }
}

// Two passes over the entries: the first rejects, the second records. Just the two socket entries
// are checked, because their ports are turned into numbers here; the API entries hand their port
// to baseUrl() as text. Entries with other names are skipped in both passes.
bool SplashLogic::handleServiceConfig(const RespServicesConfig &config)
{
    if (m_configApplied)
        return true; // a retry crossed an answer that came late
    // Check every socket port first, so a bad entry leaves no address half recorded.
    for (const ServicesConfigInfo &entry : config.data) {
        if (entry.cnfName != QLatin1String("tradestock")
            && entry.cnfName != QLatin1String("hqsocket"))
            continue;
        bool ok = false;
        const int port = entry.svrPort.toInt(&ok, 10);
        // An empty or non-decimal port clears ok, and "65536" is out of range; "0" and "65535"
        // pass.
        if (!ok || port < 0 || port > 65535) {
            qWarning().noquote() << "services configuration: port of" << entry.cnfName
                                 << "is not a port number";
            configUnusable(entry.cnfName, entry.svrPort);
            return false;
        }
    }
    for (const ServicesConfigInfo &entry : config.data) {
        if (entry.cnfName == QLatin1String("tradestock"))
            ServicesConfig::setTradeSocket(entry.svrAddr, entry.svrPort.toInt(nullptr, 10));
        else if (entry.cnfName == QLatin1String("financeappapi"))
            ServicesConfig::setFinanceApiBaseUrl(
                ServicesConfig::baseUrl(entry.svrAddr, entry.svrPort));
        else if (entry.cnfName == QLatin1String("hqsocket"))
            ServicesConfig::setQuoteSocket(entry.svrAddr, entry.svrPort.toInt(nullptr, 10));
        else if (entry.cnfName == QLatin1String("hqdataapistc"))
            ServicesConfig::setQuoteDataApiBaseUrl(
                ServicesConfig::baseUrl(entry.svrAddr, entry.svrPort));
    }
    // Set before anything else starts: from here a second answer returns early, a late
    // configuration failure is ignored, and both retry() and showMissingLoads() deal with the
    // loads instead of the configuration.
    m_configApplied = true;
    progressMade();
    initApplicationData();
    return true;
}

void SplashLogic::initApplicationData()
{
    Messages::instance()->applyStoredLanguage();
    DBManager::getInstance()->initDB();
    // All four are on their way before the first can report a failure.
    std::fill(std::begin(m_pending), std::end(m_pending), true);
    // Should a load fail before the next ones are sent, their raised m_pending flags keep
    // tellFailedLoads() quiet, so a list of missing loads does not appear too early.
    getStockData();
    getMarketData();
    getRateData();
    getLoadInitData();
}

void SplashLogic::getStockData()
{
    QPointer<SplashLogic> self(this);
    // The attempt is quoted by the failure callback alone. A success counts whichever attempt it
    // belongs to, since late data is as good as data from the retry.
    const int attempt = loadStarted(StockLoad);
    MarketApi::getStockIndex(
        [self](const RespStockIndex &reply) {
            // After a retry two answers may arrive; the second one is dropped here instead of
            // being filed again.
            if (!self || self->m_state.stockDataLoaded)
                return;
            self->m_state.fileStocks(reply);
            // The flag has to be up before gotoMain(), which works out the progress from the
            // flags.
            self->m_state.stockDataLoaded = true;
            self->installInstrumentLookup();
            self->gotoMain();
        },
        [self, attempt](const BaseResponse &) {
            if (self)
                self->loadFailed(StockLoad, attempt);
        });
}

void SplashLogic::installInstrumentLookup()
{
    // Price decimals everywhere follow the instruments filed here.
    QPointer<SplashLogic> self(this);
    // The lookup reads the map at the time of each call, so it needs no reinstalling when more
    // instruments are filed. It may be called after this object is gone, hence the guarded
    // pointer. An unknown code or an empty entry gives nullopt, and an instrument without a stock
    // type is reported as type 0.
    AppTool::setInstrumentLookup(
        [self](const QString &innerCode) -> std::optional<AppTool::InstrumentKind> {
            if (!self)
                return std::nullopt;
            const std::shared_ptr<StockInfo> *stock = self->m_state.stockListMaps.find(innerCode);
            if (!stock || !*stock)
                return std::nullopt;
            return AppTool::InstrumentKind { (*stock)->stockType.value_or(0), (*stock)->marketNo };
        });
}

void SplashLogic::getMarketData()
{
    QPointer<SplashLogic> self(this);
    // Same pattern as getStockData(): first success wins, and a failure counts for the current
    // attempt alone.
    const int attempt = loadStarted(MarketLoad);
    MarketApi::queryMarkets(
        [self](const RespStockMarket &reply) {
            if (!self || self->m_state.marketDataLoaded)
                return;
            self->m_state.fileMarkets(reply);
            self->m_state.marketDataLoaded = true;
            self->gotoMain();
        },
        [self, attempt](const BaseResponse &) {
            if (self)
                self->loadFailed(MarketLoad, attempt);
        });
}

void SplashLogic::getRateData()
{
    QPointer<SplashLogic> self(this);
    const int attempt = loadStarted(RateLoad);
    MarketApi::queryRate(
        [self](const RespRate &reply) {
            if (!self || self->m_state.rateDataLoaded)
                return;
            self->m_state.fileRates(reply);
            self->m_state.rateDataLoaded = true;
            self->gotoMain();
        },
        [self, attempt](const BaseResponse &) {
            if (self)
                self->loadFailed(RateLoad, attempt);
        });
}

void SplashLogic::getLoadInitData()
{
    QPointer<SplashLogic> self(this);
    const int attempt = loadStarted(InitLoad);
    LoadInitApi::getLoadConfigInfo(
        [self, attempt](const QJsonObject &map) {
            if (!self || self->m_state.initConfigLoaded)
                return;
            // An answer that arrives but cannot be parsed leaves initConfigLoaded false, so
            // retry() will ask for it again.
            if (!self->m_state.fileLoadInitConfig(map)) {
                // Unreadable lists: the load has not succeeded.
                self->loadFailed(InitLoad, attempt);
                return;
            }
            self->m_state.initConfigLoaded = true;
            self->gotoMain();
        },
        [self, attempt] {
            if (self)
                self->loadFailed(InitLoad, attempt);
        });
}

// Attempts count from 1 for each load. If attempt 1 is still open when a retry sends attempt 2, a
// later failure quoting 1 no longer matches m_attempt and is ignored, while attempt 2 stays
// pending.
int SplashLogic::loadStarted(Load load)
{
    m_pending[load] = true;
    return ++m_attempt[load];
}

bool SplashLogic::loaded(Load load) const
{
    switch (load) {
    case StockLoad:
        return m_state.stockDataLoaded;
    case MarketLoad:
        return m_state.marketDataLoaded;
    case RateLoad:
        return m_state.rateDataLoaded;
    case InitLoad:
        return m_state.initConfigLoaded;
    default:
        return false;
    }
}

void SplashLogic::loadFailed(Load load, int attempt)
{
    // An earlier attempt's failure says nothing about the one a retry sent.
    if (attempt != m_attempt[load] || loaded(load))
        return;
    m_pending[load] = false;
    tellFailedLoads();
}

// Reports once every load has either succeeded or failed. With stocks loaded, markets failed and
// rates still pending, it returns at rates; when the last pending load ends, it is called again
// and names the markets.
void SplashLogic::tellFailedLoads()
{
    bool failed = false;
    for (int load = 0; load < kLoadCount; ++load) {
        // Tested before m_pending, because a load finished by a late answer can still have its
        // pending flag raised.
        if (loaded(Load(load)))
            continue;
        if (m_pending[load])
            return; // still on its way: it may yet succeed
        failed = true;
    }
    if (!failed)
        return;
    m_stall.stop();
    showMissingLoads();
}

// Called after every successful load, not just the last. With two loads done, the progress becomes
// 55 and the function stops at the count test; the fourth success goes on to the login step.
void SplashLogic::gotoMain()
{
    const int loaded = m_state.loadedCount();
    m_state.progress = SplashState::progressFor(loaded);
    // Clears a message that is now out of date. If other loads have failed and none is pending,
    // tellFailedLoads() below puts up a new one with the shorter list.
    progressMade();
    update();
    if (loaded < 4) {
        tellFailedLoads(); // one that failed earlier is told once none is on its way
        return;
    }
    // progressMade() no longer restarts the timer at four loads, but the run begun earlier is
    // still active and has to be ended.
    m_stall.stop();
    if (m_loginPushed || m_waitingForToken)
        return;
    // The splash stays until the credential store has answered: the login window chooses
    // between quick login and the e-mail page by whether a token was restored.
    m_waitingForToken = true;
    // m_waitingForToken keeps a second wait from being started while this one is open; it is
    // lowered before pushLogin(), whose own flag then takes over.
    SharedPrefs::whenTokenRead(this, m_tokenWaitMs, [this] {
        m_waitingForToken = false;
        pushLogin();
    });
}

void SplashLogic::pushLogin()
{
    kit::Router *router = kit::Router::instance();
    // Without a router m_loginPushed stays false, so the push is not recorded as done.
    if (m_loginPushed || !router || router->current() == QLatin1String("/login"))
        return;
    m_loginPushed = true;
    router->push(QStringLiteral("/login"));
}

void SplashLogic::progressMade()
{
    // With all four loads in there is nothing left to wait for, so the timer is not restarted.
    if (m_state.loadedCount() < 4)
        m_stall.start();
    if (!m_failure.isEmpty()) {
        m_failure.clear();
        emit failureChanged();
        update();
    }
}

// Ends the wait at once with the reason. An undecipherable configuration hides the retry, since
// asking again would bring the same result; other kinds allow it and add the transport's text on a
// second line when there is one.
void SplashLogic::configFailed(int kind, const QString &text)
{
    if (m_configApplied)
        return;
    m_stall.stop();
    if (CommonApi::ConfigFailure(kind) == CommonApi::ConfigFailure::Undecipherable) {
        m_failure = tr_("服务器配置无法解密") + QLatin1Char('\n')
            + tr_("重试无法解决此问题，请更新终端或联系客服");
        m_retryable = false;
    } else {
        m_failure = tr_("无法获取服务器配置");
        if (!text.isEmpty())
            m_failure += QLatin1Char('\n') + text;
        m_retryable = true;
    }
    emit failureChanged();
    update();
}

void SplashLogic::configUnusable(const QString &entry, const QString &value)
{
    m_stall.stop();
    // The entry and what it holds, cut short: the text is the server's.
    m_failure = tr_("服务器配置无法使用") + QLatin1Char('\n') + entry.left(32)
        + QStringLiteral(": ") + value.left(32);
    // m_configApplied is still false at this point, so a retry fetches the configuration again.
    m_retryable = true;
    emit failureChanged();
    update();
}

void SplashLogic::stalled() { showMissingLoads(); }

// Reached from the stall timer and from tellFailedLoads(). After a stall the list also names loads
// that are still on their way. With markets and rates missing, the text ends in "股票市场、汇率".
void SplashLogic::showMissingLoads()
{
    m_retryable = true;
    if (!m_configApplied) {
        m_failure = tr_("无法获取服务器配置");
    } else {
        QStringList missing;
        if (!m_state.stockDataLoaded)
            missing.append(tr_("股票列表"));
        if (!m_state.marketDataLoaded)
            missing.append(tr_("股票市场"));
        if (!m_state.rateDataLoaded)
            missing.append(tr_("汇率"));
        if (!m_state.initConfigLoaded)
            missing.append(tr_("开户配置"));
        if (missing.isEmpty())
            return;
        m_failure = tr_("数据加载失败：") + missing.join(QStringLiteral("、"));
    }
    emit failureChanged();
    update();
}

// Clears the message first, then resends what is missing. Loads still on their way are sent again
// too; their new attempt number makes the older failure irrelevant.
void SplashLogic::retry()
{
    m_retryable = true;
    if (!m_failure.isEmpty()) {
        m_failure.clear();
        emit failureChanged();
        update();
    }
    if (!m_configApplied) {
        getServicesConfig();
        return;
    }
    m_stall.start();
    // All missing loads are marked pending before the first is sent, for the same reason as in
    // initApplicationData().
    for (int load = 0; load < kLoadCount; ++load)
        m_pending[load] = !loaded(Load(load));
    if (!m_state.stockDataLoaded)
        getStockData();
    if (!m_state.marketDataLoaded)
        getMarketData();
    if (!m_state.rateDataLoaded)
        getRateData();
    if (!m_state.initConfigLoaded)
        getLoadInitData();
}
