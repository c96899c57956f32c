#pragma once
// A logged-in session against the in-process test peer: the peer serves the trading and the
// market-data bases, the database and the caches live in a temporary folder, the reference
// store is filled from the peer's instrument list and rates, and the login goes through the
// e-mail login endpoint and the database as the login window does it. A window with an
// overlay shows toasts and the loading indicator.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ctime>
#include <QWidget>
#include <memory>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "kit/clock.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_state.h"
#include "peer_session.h"
#include "peer_session_end.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "services/api/login_api.h"
#include "services/api/market_api.h"
#include "state_a.h"
#include "state_b.h"
#include "test_support.h"
#include "utils/database/db_manager.h"
#include "utils/file/storage_paths.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

class MainSessionFixture : public ::testing::Test
{
protected:
    static inline const QString kDemo = QStringLiteral("demo@quorvex.test");
    static inline const QString kNobody = QStringLiteral("nobody@quorvex.test");
    static inline const QString kPositions
        = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");
    static inline const QString kAssets = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");
    static inline const QString kNotices = QStringLiteral("FinanceAppAPI/sysnotice/query");
    static inline const QString kRights = QStringLiteral("FinanceAppAPI/user/queryUserSub");
    static inline const QString kIndexes = QStringLiteral("HqQueryApi/GetMainIndexMsg");
    static inline const QString kUserInfo
        = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");

    void SetUp() override
    {
        // The demo account's rows of "today" are all the clock's day (peer_session.h).
        kit::Clock::fix(testsupport::demoSeedMoment());
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        ServicesConfig::setQuoteDataApiBaseUrl(m_peer.httpBaseUrl());
        DeploymentSettings::install(m_peer.deployment());
        m_window.resize(900, 600);
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
        fillStore();
    }

    // The session in Hong Kong time, with the clock on the demo day's morning (2026-12-14
    // 10:00): for the fixtures whose charts and trading sessions follow the day.
    void setUpOnDemoMorning()
    {
        qputenv("TZ", "HKT-8");
        tzset();
        MainSessionFixture::SetUp();
        if (!HasFatalFailure())
            kit::Clock::fix(QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::LocalTime));
    }

    void TearDown() override
    {
        kit::Registry::instance().clear();
        // Requests still in flight end here, not in the next test.
        HttpManager::getInstance()->abortAll();
        testsupport::drainEvents();
        m_overlay.reset();
        testsupport::endPeerSession();
        kit::Clock::setSource({});
    }

    // The reference store as the splash screen leaves it.
    void fillStore()
    {
        bool stocks = false, rates = false;
        MarketApi::getStockIndex([&](const RespStockIndex &reply) {
            m_store.fileStocks(reply);
            stocks = true;
        });
        MarketApi::queryRate([&](const RespRate &reply) {
            m_store.fileRates(reply);
            rates = true;
        });
        ASSERT_TRUE(testsupport::waitUntil([&] { return stocks && rates; }));
    }

    // The e-mail login with the demo password, stored in the database.
    void logIn(const QString &email)
    {
        std::optional<RespEmailLogin> reply;
        LoginApi::userEmailLogin(
            { .email = email,
              .loginType = 2,
              .captcha = peer::StateA::md5(peer::StateA::demoPassword()),
              .entryPoint = QJsonValue() },
            [&](const RespEmailLogin &r) { reply = r; }, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        ASSERT_GT(await(DBManager::getInstance()->saveUser(*reply)), 0);
    }

    template <class T> static T await(QFuture<T> future)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return future.isFinished(); }));
        return future.result();
    }

    // Socket hooks that write what they were asked into m_socketCalls.
    MainLogic::Sockets recordingSockets()
    {
        MainLogic::Sockets s;
        s.quotesConnected = [this] { return m_quotesConnected; };
        s.bindAllRoutingKeys = [this] { m_socketCalls << QStringLiteral("bind"); };
        s.deleteAllPositionRoutingKeys = [this] { m_socketCalls << QStringLiteral("drop"); };
        s.addPositionRoutingKey = [this](const QStringList &codes) {
            m_socketCalls << QStringLiteral("add:") + codes.join(',');
        };
        return s;
    }

    // Registers a controller over the test's store and sockets; the registry runs its onInit.
    MainLogic *start()
    {
        auto logic = std::make_unique<MainLogic>();
        logic->setSplashState(&m_store);
        logic->setSockets(recordingSockets());
        return kit::Registry::instance().put<MainLogic>(std::move(logic));
    }

    // Waits until the peer answered `count` requests to `path` and the reply was handled.
    void answered(const QString &path, int count = 1)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(path) >= count; }))
            << path.toStdString();
        EXPECT_TRUE(testsupport::everyRequestAnswered()) << path.toStdString();
        EXPECT_TRUE(testsupport::databaseAnswered());
        testsupport::drainEvents();
    }

    peer::StateA &stateA() { return m_peer.state<peer::StateA>(); }
    peer::PeerAccount &demoAccount()
    {
        return m_peer.state<peer::StateB>().account(stateA().userByEmail(kDemo)->id);
    }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    SplashState m_store;
    QWidget m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    QStringList m_toasts;
    QStringList m_socketCalls;
    bool m_quotesConnected = true;
};
