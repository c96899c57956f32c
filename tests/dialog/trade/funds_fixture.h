#pragma once
// The money dialogs against the in-process test peer: a user logged in for real (session on
// the peer, user row and logged-in securities account in the local database), a shown window
// whose overlay hosts the dialogs and records toasts, the Chinese tables, and receipt files.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "common/config/services_config.h"
#include "funds_modes.h"
#include "kit/confirm_guard.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "peer_session.h"
#include "services/api/login_api.h"
#include "state_b.h"
#include "test_support.h"
#include "utils/database/db_manager.h"
#include "utils/http/loading.h"
#include "utils/translation/messages.h"
#include "widgets/pop_toast_manager.h"

namespace fundstest {

inline const QString kGolden = QStringLiteral("FinanceAppAPI/charge/queryExchangeCharge");
inline const QString kXianxia = QStringLiteral("FinanceAppAPI/charge/xianxia");
inline const QString kUpload = QStringLiteral("FinanceAppAPI/upload/uploadFile");
inline const QString kBankInfo = QStringLiteral("FinanceAppAPI/config/queryBankConfig");
inline const QString kCards = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
inline const QString kInterest = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
inline const QString kWithdraw = QStringLiteral("FinanceAppAPI/charge/withdrawal");
inline const QString kOrganList = QStringLiteral("FinanceAppAPI/organ/queryOrganList");
inline const QString kTransfer = QStringLiteral("FinanceAppAPI/organ/innerTransefer");

class FundsPeerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        m_window.resize(1200, 800);
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
        m_window.show();
    }

    void TearDown() override
    {
        kit::ConfirmGuard::setQuietMs(0);
        PopToastManager::instance()->dissmiss();
        if (m_overlay)
            m_overlay->closeAll();
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        Loading::dismiss();
        m_overlay.reset();
        DBManager::closeConnection();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        SharedPrefs::useMemoryStore();
    }

    // Logs in `email` through the login endpoint and stores the user and a logged-in
    // securities account as the login screens do.
    void logIn(const QString &email = QStringLiteral("demo@quorvex.test"))
    {
        m_user = m_peer.state<peer::StateA>().userByEmail(email);
        ASSERT_NE(m_user, nullptr);
        std::optional<RespEmailLogin> reply;
        LoginApi::userEmailLogin(
            { .email = m_user->email,
              .loginType = 2,
              .captcha = peer::StateA::md5(peer::StateA::demoPassword()),
              .entryPoint = QJsonValue() },
            [&](const RespEmailLogin &r) { reply = r; }, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        ASSERT_GT(await(DBManager::getInstance()->saveUser(*reply)), 0);
        DBUserTradeAccount account
            = await(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount));
        ASSERT_FALSE(account.isEmpty());
        account.status = 1;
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

    // Waits until the peer has answered `count` requests to `path` and the reply was handled.
    // Waits for the `count`th request of `path` and for every answer to have been handled.
    void settle(const QString &path, int count = 1)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(path) >= count; }));
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        testsupport::waitUntil([] { return !Loading::isShowing(); });
    }
    // Lets replies that might still come arrive (for roads that must send nothing).
    static void pause(int ms = 150)
    {
        testsupport::pause(ms);
        testsupport::drainEvents();
    }

    QString lastToast() const { return m_toasts.isEmpty() ? QString() : m_toasts.last(); }

    template <class W> W *find(const QString &name) const { return m_window.findChild<W *>(name); }
    QWidget *topDialog() const { return m_overlay->topDialog(); }
    void click(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        testsupport::drainEvents();
    }

    // A real picture file of `format` ("PNG" or "JPG") named `name` in the temporary folder.
    QString picture(const QString &name, const char *format = "PNG", QColor color = Qt::red)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    QWidget m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    QStringList m_toasts;
    peer::DemoUser *m_user = nullptr;
};

} // namespace fundstest
