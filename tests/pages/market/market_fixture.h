#pragma once
// The market screen against the in-process test peer: the peer serves the market-data base
// with the demo instruments and 100 made-up A-shares, the reference store is filled from its
// instrument list and markets, the quote socket is connected to the peer's quote server, and
// a window with an overlay shows toasts. The market controller is registered over that store
// with a short scroll debounce.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "kit/clock.h"
#include "kit/debounce.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "market_feed.h"
#include "pages/market/market_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/splash/splash_state.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "peer_session.h"
#include "quote_server.h"
#include "services/api/market_api.h"
#include "services/protobuf/hq_msg.pb.h"
#include "state_a.h"
#include "test_support.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/file/storage_paths.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"

class MarketFixture : public ::testing::Test
{
protected:
    static inline const QString kTick = QStringLiteral("HqQueryApi/GetTick");
    static constexpr int kDebounceMs = 60;
    static constexpr int kExtraAShares = 100;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        kit::Registry::instance().clear();
        SharedPrefs::useMemoryStore();
        StoragePaths::setDocumentsDir(m_dir.path());
        StoragePaths::setAppDataDir(m_dir.path());
        testsupport::fixPeerDay();
        ASSERT_TRUE(m_peer.start());
        installPeerRoutes(m_peer);
        peer::fileSyntheticAShares(stateA(), kExtraAShares);
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        ServicesConfig::setQuoteDataApiBaseUrl(m_peer.httpBaseUrl());
        DeploymentSettings::install(m_peer.deployment());
        HttpManager::getInstance()->setBaseUrl(m_peer.httpBaseUrl());
        HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(2000),
                                                testsupport::scaledMs(2000));
        HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
        m_window.resize(900, 600);
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
        fillStore();
        ASSERT_TRUE(m_quotes.listen());
        m_socket = MQSocketManager::instance();
        m_socket->setAddress(QStringLiteral("127.0.0.1"), m_quotes.port());
        m_socket->connect();
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return m_socket->status() == ConnectStatusEnum::connect
                && !m_quotes.subscribed().isEmpty();
        }));
        m_quotes.clearRecords();
        m_pages = eventbus().on<EventJumpPageView>(
            [this](const EventJumpPageView &e) { m_jumps << e.page; });
        m_chosen = eventbus().on<EventChooseStock>(
            [this](const EventChooseStock &e) { m_chosenStocks << e.stock; });
    }

    void TearDown() override
    {
        kit::Clock::setSource({});
        AppTool::setInstrumentLookup({});
        kit::Registry::instance().clear();
        m_quotes.stopStreaming();
        // As a log-out leaves it: no connection, no key of this test's screens or positions.
        m_socket->endSession();
        // Requests still in flight end here, not in the next test.
        HttpManager::getInstance()->abortAll();
        testsupport::drainEvents();
        m_overlay.reset();
        HttpManager::getInstance()->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                                                HttpManager::defaultReceiveTimeoutMs);
        DeploymentSettings::reset();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        SharedPrefs::useMemoryStore();
    }

    // The reference store as the splash screen fills it (its instrument lookup gives the
    // price decimals).
    void fillStore()
    {
        m_splash.setStallTimeout(600000);
        m_splash.getStockData();
        m_splash.getMarketData();
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return m_store.stockDataLoaded && m_store.marketDataLoaded; }));
    }

    // Registers the controller over the test's store; the registry runs its onInit.
    MarketLogic *start()
    {
        auto logic = std::make_unique<MarketLogic>(nullptr, kDebounceMs);
        logic->setSplashState(&m_store);
        logic->setListView({
            .offset = [this] { return m_offset; },
            .height = [this] { return m_height; },
            .jumpTo =
                [this](double o) {
                    m_offset = o;
                    m_moves << QStringLiteral("jump:%1").arg(o);
                },
            .animateTo =
                [this](double o, int ms) {
                    m_offset = o;
                    m_moves << QStringLiteral("animate:%1:%2").arg(o).arg(ms);
                },
            .focus = [this] { ++m_focusCalls; },
        });
        return kit::Registry::instance().put<MarketLogic>(std::move(logic));
    }

    // Waits until the peer answered `count` snapshot requests and the reply was handled.
    void answered(int count)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kTick) >= count; }))
            << "snapshot requests: " << m_peer.requestCount(kTick);
        EXPECT_TRUE(testsupport::everyRequestAnswered());
        testsupport::drainEvents();
    }

    // The codes of the last snapshot request.
    QString lastCodes() const
    {
        return m_peer.lastRequest(kTick).query.queryItemValue(QStringLiteral("contractNo"),
                                                              QUrl::FullyDecoded);
    }
    int lastBusinType() const
    {
        return m_peer.lastRequest(kTick).query.queryItemValue(QStringLiteral("businType")).toInt();
    }

    // The codes of rows [first, last) of `map`, each followed by ",".
    static QString codesOf(const StockMap &map, qint64 first, qint64 last)
    {
        QString out;
        for (qint64 i = first; i < last && i < map.size(); ++i)
            out += map.at(i).first + QLatin1Char(',');
        return out;
    }
    static QStringList codeListOf(const StockMap &map, qint64 first, qint64 last)
    {
        QStringList out;
        for (qint64 i = first; i < last && i < map.size(); ++i)
            out << map.at(i).first;
        return out;
    }

    // Waits for the quote server to have received `count` subscription messages.
    void subscriptions(int count)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return m_quotes.subscriptions().size() >= count;
        })) << "subscription messages: "
            << m_quotes.subscriptions().size();
    }

    static YsHqInfo quote(const QString &code, double price, double change)
    {
        YsHqInfo info;
        info.set_contractno1(code.toStdString());
        info.set_qlastprice(price);
        info.set_qchangevalue(change);
        info.set_tapidtstamp("2026-12-14 10:20:00.000");
        return info;
    }

    peer::StateA &stateA() { return m_peer.state<peer::StateA>(); }

    // "Now" becomes m_now (milliseconds since the epoch) until the test ends.
    void useTestClock(qint64 start)
    {
        m_now = start;
        kit::Clock::setSource([this] { return QDateTime::fromMSecsSinceEpoch(m_now); });
    }

    qint64 m_now = 0;
    QTemporaryDir m_dir;
    PeerServer m_peer;
    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
    SplashLogic m_splash;
    SplashState &m_store = m_splash.state();
    QWidget m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    QStringList m_toasts;
    double m_offset = 0;
    double m_height = 368; // ten rows
    QStringList m_moves;
    int m_focusCalls = 0;
    QList<int> m_jumps;
    QList<std::shared_ptr<StockInfo>> m_chosenStocks;
    kit::Subscription m_pages;
    kit::Subscription m_chosen;
};
