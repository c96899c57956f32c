#pragma once
// The capital-flow tab and the statement dialog against the in-process test peer: a signed-in
// user (the peer's demo user, or one of its capital-flow users), a window whose overlay shows
// the loading indicator and records toasts, and a clock fixed on the peer's "today" at 10:00.

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/config/services_config.h"
#include "flow_modes.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/order_test_support.h"
#include "peer_session.h"
#include "services/api/login_api.h"
#include "state_b.h"
#include "test_support.h"
#include "utils/database/db_manager.h"
#include "utils/http/http_manager.h"
#include "utils/http/loading.h"
#include "widgets/pop_toast_manager.h"

namespace flowtest {

class FlowPeerTest : public testing::Test
{
protected:
    static inline const QStringList commonKeys { "marketNo", "versionNo", "token", "uid", "lang" };

    void SetUp() override
    {
        ordertest::pinTimeZone();
        ordertest::useChinese();
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        m_today = stateB().today;
        m_clock = std::make_unique<ordertest::FixedClock>(QDateTime(m_today, QTime(10, 0)));
        m_window.resize(1200, 700);
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
        m_window.show();
    }

    void TearDown() override
    {
        PopToastManager::instance()->dissmiss();
        // Requests still in flight end here, not in the next test.
        HttpManager::getInstance()->abortAll();
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        Loading::dismiss();
        m_overlay.reset();
        DBManager::closeConnection();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        SharedPrefs::useMemoryStore();
        m_clock.reset();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    }

    // A session on the peer for `email`, its token in the preferences and the user stored.
    // The main window's controller knows the user's role, as after a real sign-in.
    void logIn(const QString &email)
    {
        peer::StateA &a = m_peer.state<peer::StateA>();
        m_user = a.userByEmail(email);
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
        ASSERT_FALSE(m_token.isEmpty());
        struct QuietMain : MainLogic
        {
            void onInit() override { }
        };
        MainLogic *main
            = kit::Registry::instance().put<MainLogic>(std::unique_ptr<MainLogic>(new QuietMain));
        main->state().organUserType = m_user->organUserType;
    }

    template <class T> static T await(QFuture<T> future)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return future.isFinished(); }));
        return future.result();
    }

    peer::StateB &stateB() { return m_peer.state<peer::StateB>(); }
    peer::PeerAccount &account()
    {
        return stateB().account(m_user->id, m_user->organUserType != 0);
    }

    // Waits until the peer answered `count` requests to `path` and the reply was handled.
    bool answered(const QString &path, int count = 1)
    {
        const bool sent = testsupport::waitUntil([&] { return m_peer.requestCount(path) >= count; });
        return testsupport::everyRequestAnswered() && sent;
    }
    // Lets a request that should not happen have its chance.
    void idle() { testsupport::pause(250); }

    int totalRequests(const QStringList &paths) const
    {
        int n = 0;
        for (const QString &path : paths)
            n += m_peer.requestCount(path);
        return n;
    }
    // The body keys a screen sent to `path`, without the common fields.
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
    QString day(int back) const { return m_today.addDays(-back).toString("yyyy-MM-dd"); }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    QWidget m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    std::unique_ptr<ordertest::FixedClock> m_clock;
    QDate m_today;
    QStringList m_toasts;
    peer::DemoUser *m_user = nullptr;
    QString m_token;
};

} // namespace flowtest
