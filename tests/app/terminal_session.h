#pragma once
// The running terminal as main() composes it (MyApp), logged in as the demo user by e-mail and
// trade password against the test peer over loopback, its window active so that typed keys
// reach the focus widget through the terminal's own key hook; with the ways a user reaches the
// mine tab's buttons.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "my_app.h"
#include "pages/login/login_logic.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/mine/mine_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/modify_pwd_dialog.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_page.h"
#include "peer_server.h"
#include "peer_session.h"
#include "peer_session_end.h"
#include "quote_server.h"
#include "state_a.h"
#include "test_support.h"
#include "trade_server.h"
#include "utils/database/db_manager.h"
#include "utils/file/storage_paths.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/messages.h"

class TerminalSession : public ::testing::Test
{
protected:
    static constexpr int kMineIndex = 4;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ASSERT_TRUE(testsupport::startPeerSockets(m_peer, m_trade, m_quote));
        m_peer.setSocketAddress(QStringLiteral("tradestock"), m_trade->host(), m_trade->port());
        m_peer.setSocketAddress(QStringLiteral("hqsocket"), m_quote->host(), m_quote->port());
        DeploymentSettings::install(m_peer.deployment());
        HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(3000),
                                                testsupport::scaledMs(5000));
        HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        beforeStart();
        ASSERT_NO_FATAL_FAILURE(startAsDemo());
    }

    // Runs once the peer and its sockets are up, before the terminal starts and logs in.
    virtual void beforeStart() { }

    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        SocketManager::instance()->closeSocket();
        MQSocketManager::instance()->disconnect();
        m_app.reset();
        kit::Registry::instance().clear();
        HttpManager::getInstance()->abortAll();
        testsupport::drainEvents();
        testsupport::endPeerSession();
    }

    // The terminal as main() starts it, logged in by e-mail and trade password as typed.
    void startAsDemo()
    {
        m_app = std::make_unique<MyApp>();
        m_app->build();
        m_app->onWindowReady();
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return route() == QStringLiteral("/login"); }));
        auto *logic = kit::Registry::instance().find<LoginLogic>();
        ASSERT_NE(logic, nullptr);
        LoginState &s = logic->state();
        if (s.loginType != 2)
            logic->changeLoginType();
        s.emailController->setText(QStringLiteral("demo@quorvex.test"));
        s.passwordController->setText(peer::StateA::demoPassword());
        s.imageCaptchaController->setText(s.emailImageCode.toUpper());
        logic->emailLogin();
        ASSERT_TRUE(testsupport::waitUntil([&] { return s.step == 2; }));
        s.accountPwdController->setText(peer::StateA::demoTradePassword());
        s.accountCaptchaController->setText(s.accountImageCode);
        logic->accountLogin();
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return route() == QStringLiteral("/main"); }));
        ASSERT_TRUE(testsupport::waitUntil([] {
            auto *main = kit::Registry::instance().find<MainLogic>();
            return main && main->state().user && main->state().tradeAccount
                && main->state().hkdUnitAsset;
        }));
        // A desktop's window: the offscreen screen would squeeze the main window's rows.
        QWidget *window = m_app->window();
        window->setMinimumSize(1400, 860);
        window->resize(1400, 860);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        testsupport::drainEvents();
    }

    QString route() const { return m_app->router()->current(); }
    kit::Overlay *overlay() const { return m_app->overlay(); }
    MainPage *mainPage() const { return qobject_cast<MainPage *>(m_app->router()->currentPage()); }

    // A key typed into the window: the focus widget gets it, the terminal's key hook sees it.
    void key(int k)
    {
        QTest::keyClick(m_app->window()->windowHandle(), Qt::Key(k));
        testsupport::drainEvents();
    }
    static void tap(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        testsupport::drainEvents();
    }
    template <class T> T *topDialogAs(int ms = 5000)
    {
        T *dialog = nullptr;
        testsupport::waitUntil(
            [&] {
                dialog = qobject_cast<T *>(overlay()->topDialog());
                return dialog != nullptr;
            },
            ms);
        return dialog;
    }

    void goToRail(int index)
    {
        SideNavigation *rail = mainPage()->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->itemRect(index).center());
        testsupport::drainEvents();
    }
    // A button of the mine tab's account panel, once the panel shows its operations.
    QWidget *mineButton(const char *name)
    {
        goToRail(kMineIndex);
        QWidget *button = nullptr;
        testsupport::waitUntil([&] {
            auto *mine = mainPage()->findChild<MinePage *>();
            button = mine ? mine->findChild<QWidget *>(QString::fromUtf8(name)) : nullptr;
            return button && button->isVisible() && button->isEnabled();
        });
        return button;
    }

    // 设置 → 账户设置 → 修改 of the trade password: the password dialog over the settings.
    ModifyPwdDialog *openTradePassword()
    {
        SideNavigation *rail = mainPage()->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->settingRect().center());
        auto *settings = topDialogAs<SettingDialog>();
        if (!settings)
            return nullptr;
        QTest::mouseClick(settings->headline()->segments()->item(1), Qt::LeftButton);
        QWidget *button = nullptr;
        testsupport::waitUntil([&] {
            button = settings->findChild<QWidget *>(QStringLiteral("modifyTradePwdButton"));
            return button && button->isVisible();
        });
        tap(button);
        return topDialogAs<ModifyPwdDialog>();
    }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    TradeServer *m_trade = nullptr;
    QuoteServer *m_quote = nullptr;
    std::unique_ptr<MyApp> m_app;
};
