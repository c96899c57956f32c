// The running terminal's own composition (MyApp) against the test peer: the language of the
// requests, the start step chosen after the credential store answered, and the end of a
// session by the server with both sockets closed.
#include <gtest/gtest.h>

#include <QThreadPool>
#include <QLocale>
#include <QTemporaryDir>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "my_app.h"
#include "pages/login/login_logic.h"
#include "pages/splash/splash_logic.h"
#include "peer_fault.h"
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
#include "utils/translation/messages.h"

namespace {

// A credential store that answers the read only when the test says so.
class LateSecretStore : public SecretStore
{
public:
    void read(const QString &, std::function<void(std::optional<QString>)> done) override
    {
        // Keeps the callback without calling it; a second read before the answer replaces the
        // first one.
        m_pending = std::move(done);
    }
    void write(const QString &, const QString &) override { }
    void answer(std::optional<QString> token)
    {
        // The exchange empties m_pending before the call, so each read is answered at most once
        // and a read started inside the callback is not lost. Without a pending read nothing
        // happens.
        if (m_pending)
            std::exchange(m_pending, {})(std::move(token));
    }

private:
    std::function<void(std::optional<QString>)> m_pending;
};

// Each test gets its own peer, sockets and storage directory, while the managers behind instance()
// and the static settings are shared by the whole process. SetUp() therefore points them at the
// peer before a test calls launch(), and TearDown() has to put them back for the next test.
class AppSessionTest : public ::testing::Test
{
protected:
    static inline const QString kDemo = QStringLiteral("demo@quorvex.test");
    static inline const QString kStocks = QStringLiteral("FinanceAppAPI/stock/index");
    static inline const QString kSendCode = QStringLiteral("FinanceAppAPI/user/sendMessage");

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A machine whose locale is C (LANG=C.UTF-8): neither Chinese nor the user's choice.
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        // Fills m_trade and m_quote, which the next lines dereference; the assertion leaves
        // SetUp() if the sockets did not start.
        ASSERT_TRUE(testsupport::startPeerSockets(m_peer, m_trade, m_quote));
        m_peer.setSocketAddress(QStringLiteral("tradestock"), m_trade->host(), m_trade->port());
        m_peer.setSocketAddress(QStringLiteral("hqsocket"), m_quote->host(), m_quote->port());
        DeploymentSettings::install(m_peer.deployment());
        HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(3000),
                                                testsupport::scaledMs(5000));
        HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
    }

    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone(); // a cache refresh still writing
        // The sockets close while the app still exists; the app goes next, and the registry is
        // emptied after it.
        SocketManager::instance()->closeSocket();
        MQSocketManager::instance()->disconnect();
        m_app.reset();
        kit::Registry::instance().clear();
        // Requests still in flight end here, not in the next test.
        HttpManager::getInstance()->abortAll();
        // Lets the events queued by the closing and aborting above run now, before the database
        // connection and the settings are taken away.
        testsupport::drainEvents();
        DBManager::closeConnection();
        HttpManager::getInstance()->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                                                HttpManager::defaultReceiveTimeoutMs);
        DeploymentSettings::reset();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        QLocale::setDefault(QLocale::system());
        SharedPrefs::useMemoryStore();
    }

    // Starts the terminal as main() does.
    void launch()
    {
        // make_unique builds the new MyApp before the assignment destroys an old one, so a test
        // that launches repeatedly must reset m_app first.
        m_app = std::make_unique<MyApp>();
        m_app->build();
        m_app->onWindowReady();
    }

    QString route() const { return m_app->router()->current(); }
    bool reaches(const QString &target, int timeoutMs = testsupport::kWaitCeilingMs)
    {
        return testsupport::waitUntil([&] { return route() == target; }, timeoutMs);
    }
    // Looked up at each call, because a pointer kept from an earlier login page may no longer be
    // the registered one.
    LoginLogic *login() const { return kit::Registry::instance().find<LoginLogic>(); }

    // E-mail login by password, then the trade-account login, as the user types them.
    void logIn()
    {
        LoginLogic *logic = login();
        ASSERT_NE(logic, nullptr);
        LoginState &s = logic->state();
        ASSERT_EQ(s.step, 1);
        // The switch is made only when needed, since a later login in the same test may find type
        // 2 already selected.
        if (s.loginType != 2)
            logic->changeLoginType();
        s.emailController->setText(kDemo);
        s.passwordController->setText(peer::StateA::demoPassword());
        // The expected code is read from the login state rather than from the picture. Typing it
        // in upper case also exercises a code whose letter case differs from the one shown.
        s.imageCaptchaController->setText(s.emailImageCode.toUpper());
        logic->emailLogin();
        // The account fields and their image code are used only once step 2 is reached.
        ASSERT_TRUE(testsupport::waitUntil([&] { return s.step == 2; }));
        s.accountPwdController->setText(peer::StateA::demoTradePassword());
        s.accountCaptchaController->setText(s.accountImageCode);
        logic->accountLogin();
        ASSERT_TRUE(reaches(QStringLiteral("/main")));
        // The main page can show before the sockets are up. Waiting for the heartbeat and the
        // quote client lets callers read settled connection counts straight after logIn().
        ASSERT_TRUE(testsupport::waitUntil(
            [] { return SocketManager::instance()->heartbeatRunning(); }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 1; }));
    }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    TradeServer *m_trade = nullptr;
    QuoteServer *m_quote = nullptr;
    std::unique_ptr<MyApp> m_app;
};

TEST_F(AppSessionTest, RequestsCarryTheApplicationsLanguageNotTheMachines)
{
    launch();
    ASSERT_TRUE(reaches(QStringLiteral("/login")));
    int posts = 0;
    for (const PeerRequest &request : m_peer.requests()) {
        // The language is read from the JSON body, so only POST requests are checked.
        if (request.method != QLatin1String("POST"))
            continue;
        ++posts;
        EXPECT_EQ(request.json.value("lang").toString(), "zh") << request.path.toStdString();
    }
    // Without this lower bound the loop would also pass when no POST had been recorded.
    EXPECT_GE(posts, 3) << "the start-up loads";

    // The display settings switch to English: the next request says so.
    Messages::instance()->switchLanguage(true);
    login()->getEmailCaptcha(kDemo);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kSendCode) == 1; }));
    EXPECT_EQ(m_peer.lastRequest(kSendCode).json.value("lang").toString(), "en");
}

TEST_F(AppSessionTest, ExpiredSessionClosesBothSocketsAndTheNextLoginOpensTwoNewOnes)
{
    launch();
    ASSERT_TRUE(reaches(QStringLiteral("/login")));
    logIn();
    // acceptedCount() keeps growing while clientCount() follows the open connections. If one was
    // accepted at the first login, the counts go 1 accepted and 1 open, then 1 and 0 after the
    // expiry, then 2 and 1 after the next login.
    const int tradeAccepted = m_trade->acceptedCount();
    const int quoteAccepted = m_quote->acceptedCount();
    ASSERT_EQ(m_trade->clientCount(), 1);

    // The server ends the session: the next request is answered "000002".
    m_peer.injectFault(QStringLiteral("*"), PeerFault::sessionExpired(QStringLiteral("000002")));
    // The fault is set for "*", so this request only serves to fetch the refusal; its callback
    // ignores the answer because the test watches the route.
    HttpManager::getInstance()->post(QStringLiteral("FinanceAppAPI/sysnotice/query"), false, {},
                                     [](const QJsonObject &) {});
    ASSERT_TRUE(reaches(QStringLiteral("/login")));
    // Both connections end at the peer.
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_trade->clientCount() == 0; }));
    // The peer notices a closed connection only through its own events, hence the waits; the
    // terminal's own state below is read directly.
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 0; }));
    EXPECT_FALSE(SocketManager::instance()->heartbeatRunning());
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin));

    // A new login opens a new connection on each socket.
    m_peer.clearFaults();
    logIn();
    // Exactly one more: an extra reconnect on the way would raise the count further and fail here.
    EXPECT_EQ(m_trade->acceptedCount(), tradeAccepted + 1);
    EXPECT_EQ(m_quote->acceptedCount(), quoteAccepted + 1);
    EXPECT_EQ(m_trade->clientCount(), 1);
    EXPECT_EQ(m_quote->clientCount(), 1);
}

TEST_F(AppSessionTest, LoginStepIsChosenOnlyAfterTheCredentialStoreAnswered)
{
    struct Case
    {
        const char *what;
        std::optional<QString> token; // what the store answers
        // Tells a store that answers "no token" from one that stays silent, as both cases hold
        // nullopt in token.
        bool answers;
        int step;
    };
    const Case cases[] = {
        { "token restored", QStringLiteral("tok-kept"), true, 3 },
        { "no token kept", std::nullopt, true, 1 },
        { "store silent", std::nullopt, false, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A remembered e-mail login, whose token is only in the credential store.
        auto prefs = std::make_unique<MemoryPrefsBackend>(QHash<QString, QVariant> {
            { PrefKeys::emailLogin, true }, { PrefKeys::loginEmailX, "d***@quorvex.test" } });
        auto secrets = std::make_unique<LateSecretStore>();
        // Ownership moves to SharedPrefs below, so this plain pointer is kept to trigger the
        // answer later.
        LateSecretStore *store = secrets.get();
        SharedPrefs::install(std::move(prefs), std::move(secrets));

        launch();
        auto *splash = kit::Registry::instance().find<SplashLogic>();
        ASSERT_NE(splash, nullptr);
        // With 60000 ms the wait cannot run out during the test, so only the answer can end the
        // splash; the silent case has to get past it by the 500 ms running out.
        splash->setTokenWait(c.answers ? 60000 : 500);
        // Once the four loads are done, the credential store is what the splash still waits for.
        ASSERT_TRUE(testsupport::waitUntil([&] { return splash->state().loadedCount() == 4; }));
        // Gives a splash that ignores the store time to move on; checking at once could pass
        // merely by being early.
        testsupport::pause(200);
        if (c.answers) {
            EXPECT_EQ(route(), "/") << "the splash stays while the store is silent";
            store->answer(c.token);
        }
        ASSERT_TRUE(reaches(QStringLiteral("/login")));
        ASSERT_NE(login(), nullptr);
        // A restored token leads to step 3, while a missing token and a silent store both lead to
        // step 1.
        EXPECT_EQ(login()->state().step, c.step);

        // Takes the terminal down in the order TearDown() uses, so the next case launches anew on
        // the same peer and directory with its own preferences installed.
        m_app.reset();
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        DBManager::closeConnection();
        ServicesConfig::reset();
    }
}

} // namespace
