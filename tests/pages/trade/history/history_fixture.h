#pragma once
// The history and pool tabs against the in-process test peer: a logged-in demo user whose
// securities account is logged in (local database), a window whose overlay shows the loading
// indicator and records toasts, a fixed clock, and an instrument lookup that knows one Hong
// Kong and one Shanghai code.

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/config/services_config.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/trade/order_test_support.h"
#include "peer_session.h"
#include "state_b.h"
#include "test_support.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "services/api/login_api.h"
#include "utils/http/loading.h"

namespace historytest {

inline const QString kDeals = QStringLiteral("FinanceAppAPI/stock/queryStockDeal");
inline const QString kSummary = QStringLiteral("FinanceAppAPI/trade/getTradeTotal");
inline const QString kOrders = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");
inline const QString kPool = QStringLiteral("FinanceAppAPI/trade/queryRqList");
inline const QString kHk = QStringLiteral("HK700");
inline const QString kSh = QStringLiteral("SH600000");

class HistoryPeerTest : public testing::Test
{
protected:
    static inline const QStringList commonKeys { "marketNo", "versionNo", "token", "uid", "lang" };

    void SetUp() override
    {
        ordertest::pinTimeZone();
        ordertest::useChinese();
        m_clock = std::make_unique<ordertest::FixedClock>(QDateTime(QDate(2024, 5, 7), QTime(10, 0)));
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        m_window.resize(1200, 600);
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
        m_window.show();
        AppTool::setInstrumentLookup([](const QString &code) -> std::optional<AppTool::InstrumentKind> {
            if (code == kHk)
                return AppTool::InstrumentKind { 1, QStringLiteral("103") };
            if (code == kSh)
                return AppTool::InstrumentKind { 1, QStringLiteral("101") };
            return std::nullopt;
        });
        logIn(0);
    }

    void TearDown() override
    {
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        AppTool::setInstrumentLookup({});
        AppTool::setUrlOpener({});
        Loading::dismiss();
        m_overlay.reset();
        DBManager::closeConnection();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        SharedPrefs::useMemoryStore();
        m_clock.reset();
    }

    // A session on the peer, its token and id in the preferences, the user row and a logged-in
    // securities account in the local database.
    void logIn(int index, qint64 algorithmState = 0, qint64 tradeStatus = 1)
    {
        peer::StateA &a = m_peer.state<peer::StateA>();
        Q_UNUSED(index);
        m_user = a.userByEmail(QStringLiteral("demo@quorvex.test"));
        ASSERT_NE(m_user, nullptr);
        std::optional<RespEmailLogin> reply;
        LoginApi::userEmailLogin({ .email = m_user->email,
                                   .loginType = 2,
                                   .captcha = peer::StateA::md5(peer::StateA::demoPassword()),
                                   .entryPoint = QJsonValue() },
                                 [&](const RespEmailLogin &r) { reply = r; }, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        ASSERT_GT(await(DBManager::getInstance()->saveUser(*reply)), 0);
        m_token = SharedPrefs::getString("token");
        DBUser user = await(DBManager::getInstance()->getUser());
        user.algorithmState = algorithmState;
        ASSERT_GT(await(DBManager::getInstance()->saveUserByDBUser(user)), 0);
        DBUserTradeAccount account
            = await(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount));
        ASSERT_FALSE(account.isEmpty());
        account.status = tradeStatus;
        ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(account)), 0);
    }

    template <class T> static T await(QFuture<T> future)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return future.isFinished(); }));
        return future.result();
    }

    peer::PeerAccount &account()
    {
        return m_peer.state<peer::StateB>().account(m_user->id, m_user->organUserType != 0);
    }
    peer::StateB &stateB() { return m_peer.state<peer::StateB>(); }

    // Waits until the peer answered `count` requests to `path` and the reply was handled.
    bool answered(const QString &path, int count = 1)
    {
        const bool sent = testsupport::waitUntil([&] { return m_peer.requestCount(path) >= count; });
        // Every answer handled, and the database reads they started answered.
        const bool handled = testsupport::everyRequestAnswered() && testsupport::databaseAnswered();
        testsupport::drainEvents();
        return sent && handled;
    }
    // Lets a load that should not happen have its chance.
    void idle() { testsupport::pause(250); }

    QStringList sentKeys(const QString &path) const
    {
        QStringList own;
        for (const QString &key : m_peer.lastRequest(path).bodyKeys()) {
            if (!commonKeys.contains(key))
                own.append(key);
        }
        return own;
    }
    QJsonObject sentBody(const QString &path) const { return m_peer.lastRequest(path).json; }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    QWidget m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    std::unique_ptr<ordertest::FixedClock> m_clock;
    QStringList m_toasts;
    peer::DemoUser *m_user = nullptr;
    QString m_token;
};

} // namespace historytest
