#pragma once
// The option-contract pages against the in-process test peer: the demo user logged in with a
// logged-in securities account, the main window's controller without its start-up loads (the
// session's option list is what the pages show), a window whose overlay records toasts, the
// account-frozen check reading the local user row as the terminal does, and a clock fixed on
// 10 May 2024.

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/config/services_config.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/order_test_support.h"
#include "peer_session.h"
#include "services/api/login_api.h"
#include "services/api/trade_option_api.h"
#include "state_a.h"
#include "state_b.h"
#include "test_support.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace optiontest {

inline const QString kList = TradeOptionApi::listPath;
inline const QString kHistory = TradeOptionApi::historyPath;
inline const QString kDetail = TradeOptionApi::detailPath;
inline const QString kUpload = TradeOptionApi::uploadPath;
inline const QString kAddFile = TradeOptionApi::addFilePath;

class OptionPeerTest : public testing::Test
{
protected:
    static inline const QStringList commonKeys { "marketNo", "versionNo", "token", "uid", "lang" };

    // The session controller without its start-up sequence.
    struct QuietMain : MainLogic
    {
        void onInit() override { }
    };

    void SetUp() override
    {
        ordertest::pinTimeZone();
        ordertest::useChinese();
        m_clock = std::make_unique<ordertest::FixedClock>(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        m_window.resize(1400, 800);
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
        m_window.show();
        // As the terminal installs it: the frozen state is the local user row's.
        AppTool::setAccountStateSource([](std::function<void(std::optional<qint64>)> answer) {
            DBManager::getInstance()
                ->getUser()
                .then(QCoreApplication::instance(),
                      [answer](const DBUser &user) { answer(user.state); })
                .onFailed(QCoreApplication::instance(), [answer] { answer(std::nullopt); });
        });
        logIn();
        auto main = std::make_unique<QuietMain>();
        main->setSplashState(&ordertest::putReferenceStore()->state());
        m_main = kit::Registry::instance().put<MainLogic>(std::move(main));
    }

    void TearDown() override
    {
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        AppTool::setAccountStateSource({});
        Loading::dismiss();
        m_overlay.reset();
        DBManager::closeConnection();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        SharedPrefs::useMemoryStore();
        m_clock.reset();
    }

    // A session on the peer and the user row and securities account in the local database
    // (`tradeStatus` 1: the securities account is logged in).
    void logIn(qint64 tradeStatus = 1)
    {
        peer::StateA &a = m_peer.state<peer::StateA>();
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
        DBUserTradeAccount account
            = await(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount));
        ASSERT_FALSE(account.isEmpty());
        account.status = tradeStatus;
        ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(account)), 0);
    }

    // Marks the local user row frozen (state 2) or not.
    void setFrozen(bool frozen)
    {
        DBUser user = await(DBManager::getInstance()->getUser());
        user.state = frozen ? 2 : 1;
        ASSERT_GT(await(DBManager::getInstance()->saveUserByDBUser(user)), 0);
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

    // Waits until the peer answered `count` requests to `path` and the reply was handled.
    bool answered(const QString &path, int count = 1)
    {
        const bool sent = testsupport::waitUntil([&] { return m_peer.requestCount(path) >= count; });
        // Every answer handled, and the database reads they started answered.
        const bool handled = testsupport::everyRequestAnswered() && testsupport::databaseAnswered();
        testsupport::drainEvents();
        return sent && handled;
    }
    // Lets a request that should not happen have its chance.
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
    QString lastToast() const { return m_toasts.value(m_toasts.size() - 1); }

    // A contract row of the demo account (first of the current ones) with `changes` applied.
    QJsonObject contract(const QJsonObject &changes)
    {
        QJsonObject row = account().currentOptions.at(0).toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            row.insert(it.key(), it.value());
        return row;
    }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    QWidget m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    std::unique_ptr<ordertest::FixedClock> m_clock;
    QStringList m_toasts;
    peer::DemoUser *m_user = nullptr;
    MainLogic *m_main = nullptr;
};

} // namespace optiontest
