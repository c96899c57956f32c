#pragma once
// The login window against the in-process test peer: HTTP services, the trading and quote
// socket servers (the trading one accepts only sessions that logged in to their trade
// account), the database in a temporary folder, a window with an overlay and a router whose
// "/login" and "/main" are plain pages.

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "common/config/services_config.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "pages/login/login_logic.h"
#include "peer_session.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "quote_server.h"
#include "state_a.h"
#include "test_support.h"
#include "trade_server.h"
#include "utils/database/db_manager.h"
#include "utils/file/storage_paths.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

class LoginFixture : public ::testing::Test
{
protected:
    static inline const QString kDemo = QStringLiteral("demo@quorvex.test");
    static inline const QString kNobody = QStringLiteral("nobody@quorvex.test");
    static inline const QString kUserLogin = QStringLiteral("FinanceAppAPI/user/userLogin");
    static inline const QString kAccountLogin
        = QStringLiteral("FinanceAppAPI/user/loginByTradeAccount");
    static inline const QString kAutoLogin = QStringLiteral("FinanceAppAPI/user/grantLoginAccount");
    static inline const QString kGrant = QStringLiteral("FinanceAppAPI/user/setGrantLogin");
    static inline const QString kUserInfo
        = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");
    static inline const QString kSendCode = QStringLiteral("FinanceAppAPI/user/sendMessage");
    static inline const QString kVersion = QStringLiteral("FinanceAppAPI/version/queryAppVersion");

    void SetUp() override
    {
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ASSERT_TRUE(testsupport::startPeerSockets(m_peer, m_trade, m_quote));
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        ServicesConfig::setTradeSocket(m_trade->host(), m_trade->port());
        ServicesConfig::setQuoteSocket(m_quote->host(), m_quote->port());

        m_window.resize(900, 600);
        m_stack = new QStackedWidget(&m_window);
        m_stack->resize(900, 600);
        m_router = std::make_unique<kit::Router>(m_stack);
        kit::OrderedMap<QString, kit::Router::Factory> routes;
        routes.insert(QStringLiteral("/"), [] { return new QWidget; });
        routes.insert(QStringLiteral("/login"), [] { return new QWidget; });
        routes.insert(QStringLiteral("/main"), [] { return new QWidget; });
        m_router->setRoutes(routes);
        m_router->push(QStringLiteral("/"));
        m_router->push(QStringLiteral("/login"));
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
    }

    void TearDown() override
    {
        SocketManager::instance()->closeSocket();
        MQSocketManager::instance()->disconnect();
        kit::Registry::instance().clear();
        // Requests still in flight end here, not in the next test.
        HttpManager::getInstance()->abortAll();
        testsupport::drainEvents();
        m_overlay.reset();
        m_router.reset();
        DBManager::closeConnection();
        HttpManager::getInstance()->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                                                HttpManager::defaultReceiveTimeoutMs);
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        SharedPrefs::useMemoryStore();
    }

    // Registers a controller as the login page does; its onInit runs at once.
    LoginLogic *start()
    {
        auto logic = std::make_unique<LoginLogic>();
        return kit::Registry::instance().put<LoginLogic>(std::move(logic));
    }

    template <class T> static T await(QFuture<T> future)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return future.isFinished(); }));
        return future.result();
    }

    // Waits until the peer answered `count` requests to `path` and the event loop handled the
    // reply and what follows it (database writes included).
    void answered(const QString &path, int count = 1)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(path) >= count; }))
            << path.toStdString();
        // A reply is written to the database and what was written is read back (the user,
        // then the trade account), each step on the GUI thread after the one before it.
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(testsupport::everyRequestAnswered()) << path.toStdString();
            EXPECT_TRUE(testsupport::databaseAnswered());
        }
        testsupport::drainEvents();
    }

    peer::StateA &stateA() { return m_peer.state<peer::StateA>(); }
    peer::DemoUser &demo() { return *stateA().userByEmail(kDemo); }
    QString route() const { return m_router->current(); }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    TradeServer *m_trade = nullptr;
    QuoteServer *m_quote = nullptr;
    QWidget m_window;
    QStackedWidget *m_stack = nullptr;
    std::unique_ptr<kit::Router> m_router;
    std::unique_ptr<kit::Overlay> m_overlay;
    QStringList m_toasts;
};
