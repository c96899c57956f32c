// The login controller against the in-process test peer: the captcha, the start step, the
// e-mail login by code and by password, each road after it, the trade-account login with both
// sockets, the grant, quick login, an expired session and the version check.
#include "login_fixture.h"

#include <QJsonObject>
#include <QRegularExpression>

#include "dialog/update/update_front_page.h"
#include "peer_fault.h"
#include "services/bean/resp_email_login.h"
#include "services/api/login_api.h"
#include "utils/common/qx_utils.h"
#include "utils/eventbus/eventbus_util.h"

namespace {

using LoginLogicTest = LoginFixture;

// A Qt message handler is a plain function pointer and cannot capture a local, so the lines are
// gathered in this global. Whoever installs the handler clears the list first.
QStringList g_loginConsole;
void captureLoginConsole(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_loginConsole.append(text);
}

// Fills the e-mail page of `logic` and logs in; the captcha answer is typed in capitals.
void typeEmailLogin(LoginLogic *logic, const QString &email, const QString &secret)
{
    LoginState &s = logic->state();
    // This writes the field directly, so it has to come after any mode switch, because
    // changeLoginType() refills the same field from the preferences.
    s.emailController->setText(email);
    (s.loginType == 1 ? s.emailCaptchaController : s.passwordController)->setText(secret);
    // The answer is taken from the code that is current now. After a failed login renewed the
    // captcha, call this helper again before the next attempt, or the old answer is sent.
    s.imageCaptchaController->setText(s.emailImageCode.toUpper());
}

// Leaves the account number alone, since the controller has filled it in by the time step 2 is
// reached. Call it only at that step, and again after each captcha renewal.
void typeAccountLogin(LoginLogic *logic, const QString &password)
{
    LoginState &s = logic->state();
    s.accountPwdController->setText(password);
    s.accountCaptchaController->setText(s.accountImageCode);
}

TEST(LoginCaptchaTest, FourLowerCaseCharactersWithoutNineAndAnswersInAnyCaseAndLookAlikes)
{
    LoginLogic logic;
    QSet<QChar> seen;
    const QRegularExpression shape(QStringLiteral("^[a-z0-8]{4}$"));
    // 3000 codes of 4 characters give 12000 draws over 35 symbols, about 340 for each if they are
    // drawn evenly, so a symbol missing from `seen` means it cannot be drawn rather than bad luck.
    for (int i = 0; i < 3000; ++i) {
        const QString code = logic.getImageCaptcha();
        ASSERT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
        for (QChar c : code)
            seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 26 + 9); // every letter and 0 to 8 occur

    struct Case
    {
        const char *answer;
        const char *code;
        bool right;
    };
    const Case cases[] = { { "k3m7", "k3m7", true },
                           { "K3M7", "k3m7", true },
                           { "k3m", "k3m7", false },
                           { " k3m7", "k3m7", false },
                           { "k3m8", "k3m7", false },
                           { "", "", false },
                           // The look-alikes the picture draws alike count as one character.
                           { "2igo", "2ig0", true },
                           { "2IG0", "2igo", true },
                           { "l1I0", "1lio", true },
                           { "2igo", "2iga", false },
                           { "o", "0a", false } };
    for (const Case &c : cases)
        EXPECT_EQ(LoginLogic::captchaMatches(c.answer, c.code), c.right) << c.answer;
}

TEST_F(LoginLogicTest, StartChoosesTheStepAndFillsTheFieldFromTheModesPreference)
{
    // Three different values, so that a field filled from the wrong preference shows up: the first
    // belongs to mode 1, the second to mode 2, and the masked one is only displayed by quick
    // login.
    SharedPrefs::set(PrefKeys::loginEmail, QStringLiteral("a@b.com"));
    SharedPrefs::set(PrefKeys::loginAccount, QStringLiteral("100200"));
    SharedPrefs::set(PrefKeys::loginEmailX, QStringLiteral("d***@quorvex.test"));

    struct Case
    {
        int loginType;
        bool emailLogin;
        const char *token; // what the credential store gave back
        int step;
        const char *field;
    };
    // Quick login only resumes a session whose token was restored.
    const Case cases[] = { { 1, false, "", 1, "a@b.com" },
                           { 2, false, "tok", 1, "100200" },
                           { 1, true, "tok", 3, "a@b.com" },
                           { 1, true, "", 1, "a@b.com" } };
    for (const Case &c : cases) {
        // The preferences must be written before start(), because the controller reads them in its
        // onInit, which runs during registration.
        SharedPrefs::set(PrefKeys::loginType, c.loginType);
        SharedPrefs::set(PrefKeys::emailLogin, c.emailLogin);
        SharedPrefs::set(PrefKeys::token, QString::fromLatin1(c.token));
        LoginLogic *logic = start();
        const LoginState &s = logic->state();
        // Step 3 needs both the emailLogin flag and a token: the second row has only the token and
        // the fourth only the flag, and both end at step 1.
        EXPECT_EQ(s.step, c.step);
        EXPECT_EQ(s.loginType, c.loginType);
        EXPECT_EQ(s.emailController->text(), QString::fromUtf8(c.field));
        // The button names the mode it switches to, not the current one: mode 1 (code) offers
        // "passwordLogin" and mode 2 offers "captchaLogin".
        EXPECT_EQ(s.changeLoginBtn.value, c.loginType == 1 ? "passwordLogin" : "captchaLogin");
        if (c.step == 3)
            EXPECT_EQ(s.quickLoginEmail, "d***@quorvex.test");
        else
            EXPECT_EQ(s.emailImageCode.size(), 4);
        // Every row needs its own controller with a fresh onInit, so the old one leaves the
        // registry and its pending events run before the next row changes the preferences.
        kit::Registry::instance().remove<LoginLogic>();
        testsupport::drainEvents();
    }
}

TEST_F(LoginLogicTest, ModeSwitchRefillsTheFieldAndRecomputesTheEnableFlagAtOnce)
{
    SharedPrefs::set(PrefKeys::loginAccount, QStringLiteral("100200"));
    LoginLogic *logic = start();
    // A reference, not a copy: the later checks read what the controller has changed in the
    // meantime.
    LoginState &s = logic->state();
    s.emailController->setText(QStringLiteral("x@y.com"));
    s.passwordController->setText(QStringLiteral("secret"));
    s.imageCaptchaController->setText(QStringLiteral("abcd"));
    EXPECT_FALSE(s.emailLoginEnable); // mode 1 lacks the e-mailed code

    // The password and captcha typed in mode 1 survive the switch. With the account refilled from
    // the preference, all that mode 2 needs is present, so the flag turns true without another
    // keystroke. It asks for text that is not blank, not for the right captcha.
    logic->changeLoginType();
    EXPECT_EQ(s.loginType, 2);
    EXPECT_EQ(s.emailController->text(), "100200");
    EXPECT_TRUE(s.emailLoginEnable);
    EXPECT_EQ(s.changeLoginBtn.value, "captchaLogin");

    s.passwordController->setText(QStringLiteral("   "));
    EXPECT_FALSE(s.emailLoginEnable); // blank text does not count
    logic->changeLoginType();
    EXPECT_EQ(s.loginType, 1);
    EXPECT_EQ(s.emailController->text(), "");
    EXPECT_FALSE(s.emailLoginEnable);
}

TEST_F(LoginLogicTest, EmailFieldIsMarkedOnlyInCodeModeAfterLosingTheFocusWithoutAt)
{
    LoginLogic *logic = start();
    LoginState &s = logic->state();
    struct Case
    {
        int mode;
        const char *text;
        bool focus;
        bool error;
    };
    // The first two rows share a text: the first leaves the error set and the second shows that
    // regaining the focus clears it. "a@b" passes because this mark looks only for an "@"; the
    // check before requesting a code is stricter. An empty field is not marked.
    const Case cases[] = { { 1, "100200", false, true },
                           { 1, "100200", true, false },
                           { 1, "a@b", false, false },
                           { 1, "", false, false },
                           { 2, "100200", false, false } };
    for (const Case &c : cases) {
        // The switch comes before setText() because it refills the field and would overwrite the
        // text of the row.
        if (s.loginType != c.mode)
            logic->changeLoginType();
        s.emailController->setText(c.text);
        logic->emailFocusChanged(c.focus);
        EXPECT_EQ(s.emailError, c.error) << c.mode << c.text;
        EXPECT_EQ(s.emailHasFocus, c.focus);
    }
}

TEST_F(LoginLogicTest, CodeRequestChecksTheAddressThenAsksThePeer)
{
    LoginLogic *logic = start();
    // One address for each reason to refuse: no "@", a blank inside, no top-level domain, and a
    // top-level domain of a single letter.
    for (const char *bad : { "demo", "a b@quorvex.test", "demo@quorvex", "demo@quorvex.t" }) {
        logic->getEmailCaptcha(QString::fromUtf8(bad));
        // value() yields an empty string when the index is out of range, so a toast that never
        // came fails the comparison instead of reading outside the list, as last() would.
        EXPECT_EQ(m_toasts.value(m_toasts.size() - 1), "请输入正确的邮箱格式") << bad;
    }
    // Lets a request that was wrongly started get out, so that the zero below means something.
    testsupport::drainEvents();
    EXPECT_EQ(m_peer.requestCount(kSendCode), 0);

    QStringList mailed;
    stateA().codeSent = [&](const QString &email, const QString &) { mailed << email; };
    logic->getEmailCaptcha(kDemo);
    answered(kSendCode);
    EXPECT_EQ(mailed, QStringList { kDemo });
    EXPECT_EQ(m_toasts.last(), "验证码已发送至您的邮箱");
}

TEST_F(LoginLogicTest, EmailLoginByCodeChecksAddressAndCaptchaThenLeadsToTheTradeAccount)
{
    SharedPrefs::set(PrefKeys::loginEmail, QStringLiteral("old@quorvex.test"));
    SharedPrefs::set(PrefKeys::loginAccount, QStringLiteral("old"));
    QString code;
    // The peer hands over the mailed code through this hook, which is how the test learns what to
    // type.
    stateA().codeSent = [&](const QString &, const QString &sent) { code = sent; };
    LoginLogic *logic = start();
    LoginState &s = logic->state();
    logic->getEmailCaptcha(kDemo);
    answered(kSendCode);
    // With an empty code the login below would be refused for a different reason, so the test
    // stops here.
    ASSERT_FALSE(code.isEmpty());

    // A text without "@" is refused before anything is sent.
    typeEmailLogin(logic, QStringLiteral("100200"), code);
    logic->emailLogin();
    EXPECT_EQ(m_toasts.last(), "请输入正确的邮箱格式");

    // A wrong captcha answer is refused and keeps the captcha.
    typeEmailLogin(logic, kDemo, code);
    // Kept before the wrong answer goes in, both to prove that the refusal did not redraw the
    // captcha and to type the right answer afterwards.
    const QString captcha = s.emailImageCode;
    s.imageCaptchaController->setText(QStringLiteral("zzzz"));
    logic->emailLogin();
    EXPECT_EQ(m_toasts.last(), "图形验证码错误");
    EXPECT_EQ(s.emailImageCode, captcha);
    testsupport::drainEvents();
    // Covers both refusals above: neither the bad address nor the wrong captcha may reach the
    // peer.
    EXPECT_EQ(m_peer.requestCount(kUserLogin), 0);

    s.imageCaptchaController->setText(captcha.toUpper());
    logic->emailLogin();
    answered(kUserLogin);
    const QJsonObject sent = m_peer.lastRequest(kUserLogin).json;
    EXPECT_EQ(sent.value("login_type").toInt(), 1);
    // In mode 1 the "captcha" field carries the mailed code as it is; in mode 2 the same field
    // carries the MD5 digest of the password.
    EXPECT_EQ(sent.value("captcha").toString(), code);
    // The key has to be sent with an explicit null. For a missing key QJsonObject::value() returns
    // an undefined value, whose isNull() is false.
    EXPECT_TRUE(sent.value("entry_point").isNull());

    // The demo's securities account is enabled and not granted: the trade-account page.
    EXPECT_TRUE(testsupport::waitUntil([&] { return s.step == 2; }));
    EXPECT_EQ(s.accountController->text(), "80012345");
    EXPECT_EQ(s.accountImageCode.size(), 4);
    EXPECT_EQ(route(), "/login");
    EXPECT_EQ(SharedPrefs::getInt(PrefKeys::loginType), 1);
    // The server sends the address masked; that is what quick login greets.
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::loginEmailX), "d***@quorvex.test");
    EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::emailLogin));
    EXPECT_FALSE(SharedPrefs::getString(PrefKeys::token).isEmpty());
    // Not remembered: the earlier values stay.
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::loginEmail), "old@quorvex.test");
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::loginAccount), "old");
}

TEST_F(LoginLogicTest, EmailLoginByPasswordSendsTheDigestAndRemembersTheAccount)
{
    // Stored before start(), so the controller opens in password mode and no switch is needed.
    SharedPrefs::set(PrefKeys::loginType, 2);
    LoginLogic *logic = start();
    LoginState &s = logic->state();
    logic->rememberAccount(true);
    EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::rememberAccount));

    // A failed login renews the captcha and shows the server's message.
    typeEmailLogin(logic, QStringLiteral("DEMO@quorvex.test"), QStringLiteral("wrong"));
    const QString before = s.emailImageCode;
    logic->emailLogin();
    answered(kUserLogin);
    EXPECT_EQ(m_toasts.last(), "密码错误");
    EXPECT_NE(s.emailImageCode, before);

    // The capitals tell two sources apart: loginAccount must keep the typed spelling, while
    // loginEmail takes the lower-case address. The helper has to run again because the failed
    // attempt renewed the captcha.
    typeEmailLogin(logic, QStringLiteral("DEMO@quorvex.test"), peer::StateA::demoPassword());
    logic->emailLogin();
    // Two, because the refused attempt already counts as one answered request; waiting for one
    // would return at once.
    answered(kUserLogin, 2);
    EXPECT_EQ(m_peer.lastRequest(kUserLogin).json.value("captcha").toString(),
              QxUtils::stringMD5(peer::StateA::demoPassword()));
    EXPECT_TRUE(testsupport::waitUntil([&] { return s.step == 2; }));
    EXPECT_EQ(SharedPrefs::getInt(PrefKeys::loginType), 2);
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::loginAccount), "DEMO@quorvex.test"); // as typed
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::loginEmail), kDemo); // the reply's address
}

TEST_F(LoginLogicTest, UserWithoutTradeAccountGoesToMainWithoutSockets)
{
    SharedPrefs::set(PrefKeys::loginType, 2);
    LoginLogic *logic = start();
    typeEmailLogin(logic, kNobody, peer::StateA::demoPassword());
    logic->emailLogin();
    answered(kUserLogin);
    EXPECT_TRUE(testsupport::waitUntil([&] { return route() == "/main"; }));
    // A connection that must not happen gives no event to wait for, so the test allows it a fixed
    // time before counting.
    testsupport::pause(200);
    EXPECT_EQ(m_trade->acceptedCount(), 0);
    EXPECT_EQ(m_quote->acceptedCount(), 0);
}

TEST_F(LoginLogicTest, GrantedUserLogsInAutomaticallyAndBothSocketsConnect)
{
    // Changed in the peer before the login, so that the login reply already reports the grant and
    // the controller takes the automatic road instead of stopping at step 2.
    demo().grantLoginState = 1;
    SharedPrefs::set(PrefKeys::loginType, 2);
    LoginLogic *logic = start();
    typeEmailLogin(logic, kDemo, peer::StateA::demoPassword());
    logic->emailLogin();
    answered(kAutoLogin);
    EXPECT_TRUE(testsupport::waitUntil([&] { return route() == "/main"; }));
    // The trading server accepted the login of this session: the heartbeat runs.
    EXPECT_TRUE(
        testsupport::waitUntil([] { return SocketManager::instance()->heartbeatRunning(); }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 1; }));
    // Read from the database and not from the controller, to check that the result of the
    // automatic login was really stored.
    const DBUserTradeAccount stored = await(DBManager::getInstance()->getTradeAccount(3));
    EXPECT_EQ(stored.status, 1);
    EXPECT_EQ(stored.statusStr, "已登录");
    EXPECT_EQ(stored.followNo, 3);
    EXPECT_EQ(stored.expireDate, "2027-06-30");
}

TEST_F(LoginLogicTest, RefusedAutomaticLoginStaysAtStepOneWithANewCaptcha)
{
    demo().grantLoginState = 1;
    // Only the automatic login fails. The e-mail login before it succeeds, so the return to step 1
    // and the new captcha come from the second request.
    m_peer.injectFault(kAutoLogin,
                       PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("授权已失效")));
    SharedPrefs::set(PrefKeys::loginType, 2);
    LoginLogic *logic = start();
    LoginState &s = logic->state();
    typeEmailLogin(logic, kDemo, peer::StateA::demoPassword());
    const QString before = s.emailImageCode;
    logic->emailLogin();
    answered(kAutoLogin);
    EXPECT_EQ(m_toasts.last(), "授权已失效");
    EXPECT_EQ(s.step, 1);
    EXPECT_NE(s.emailImageCode, before);
    EXPECT_EQ(route(), "/login");
    // The e-mail login itself went through, and the refusal of the automatic one does not take its
    // flag back.
    EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::emailLogin));
}

TEST_F(LoginLogicTest, TradeAccountLoginStartsBothSocketsAndTheGrant)
{
    SharedPrefs::set(PrefKeys::loginType, 2);
    LoginLogic *logic = start();
    LoginState &s = logic->state();
    typeEmailLogin(logic, kDemo, peer::StateA::demoPassword());
    logic->emailLogin();
    // The account number and the trade captcha are ready only at step 2, so typing earlier would
    // use an empty code.
    ASSERT_TRUE(testsupport::waitUntil([&] { return s.step == 2; }));

    // A wrong trade password renews the trade-account captcha.
    typeAccountLogin(logic, QStringLiteral("Wrong000"));
    const QString before = s.accountImageCode;
    logic->accountLogin(true);
    answered(kAccountLogin);
    EXPECT_EQ(m_toasts.last(), "交易密码错误");
    EXPECT_NE(s.accountImageCode, before);
    // The grant follows a successful trade-account login only; the refused attempt must not have
    // asked for it.
    EXPECT_EQ(m_peer.requestCount(kGrant), 0);

    typeAccountLogin(logic, peer::StateA::demoTradePassword());
    logic->accountLogin(true);
    answered(kAccountLogin, 2);
    // One digest serves two requests: the trade-account login and the grant after it both send it
    // as "pwd", and the plain password is in neither.
    const QString digest = QxUtils::stringMD5(peer::StateA::demoTradePassword());
    const QJsonObject sent = m_peer.lastRequest(kAccountLogin).json;
    EXPECT_EQ(sent.value("type").toInt(), 3);
    EXPECT_EQ(sent.value("account").toString(), "80012345");
    EXPECT_EQ(sent.value("pwd").toString(), digest);
    EXPECT_TRUE(testsupport::waitUntil([&] { return route() == "/main"; }));
    EXPECT_TRUE(
        testsupport::waitUntil([] { return SocketManager::instance()->heartbeatRunning(); }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 1; }));
    answered(kGrant);
    EXPECT_EQ(m_peer.lastRequest(kGrant).json.value("pwd").toString(), digest);
    // The peer having answered does not yet mean that the user row is updated, so the row is read
    // again until the new state appears.
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return await(DBManager::getInstance()->getUser()).grantLoginState == 1; }));
}

TEST_F(LoginLogicTest, QuickLoginIsRefusedWhileAnotherMainWindowRuns)
{
    SharedPrefs::set(PrefKeys::emailLogin, true);
    SharedPrefs::set(PrefKeys::token, QStringLiteral("tok-kept"));
    // The first two preferences alone lead to step 3; this one makes getUserInfo() turn back.
    SharedPrefs::set(PrefKeys::isRunning, true);
    LoginLogic *logic = start();
    ASSERT_EQ(logic->state().step, 3);
    logic->getUserInfo();
    EXPECT_EQ(logic->state().step, 1);
    EXPECT_EQ(logic->state().emailImageCode.size(), 4);
    // Gives a request that should not be sent the time to arrive before the count is read.
    testsupport::pause(100);
    EXPECT_EQ(m_peer.requestCount(kUserInfo), 0);
}

TEST_F(LoginLogicTest, QuickLoginFollowsTheSecuritiesAccountStatus)
{
    struct Case
    {
        const char *status;
        bool tradeLogin;
        int step;
        const char *route;
        bool sockets;
    };
    // Status "2" asks for the trade login, so the step becomes 2 and the route stays. Status "1"
    // opens the main page with sockets and "0" opens it without. In those two rows the step stays
    // 3, because leaving the page is a change of route, not of step.
    const Case cases[] = { { "2", false, 2, "/login", false },
                           { "1", true, 3, "/main", true },
                           { "0", false, 3, "/main", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // A remembered session, as an earlier e-mail login left it.
        std::optional<RespEmailLogin> reply;
        // The API is called directly, without a controller, so that the session exists but nothing
        // has navigated or connected yet.
        LoginApi::userEmailLogin(
            { .email = kDemo,
              .loginType = 2,
              .captcha = peer::StateA::md5(peer::StateA::demoPassword()) },
            [&](const RespEmailLogin &r) { reply = r; }, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        ASSERT_GT(await(DBManager::getInstance()->saveUser(*reply)), 0);
        // Stands in for a trade-account login: the trading server accepts only tokens listed here,
        // and without the entry it would refuse the socket of the "1" row.
        if (c.tradeLogin)
            stateA().tradeSessions.insert(SharedPrefs::getString(PrefKeys::token));
        // Set after the user was saved, so the stored copy is older than this status and the
        // outcome has to come from the request of getUserInfo().
        demo().accounts[0].status = QString::fromLatin1(c.status);
        SharedPrefs::set(PrefKeys::emailLogin, true);
        // The "1" row ends on "/main", so the "0" row has to be brought back to the login page
        // first.
        if (route() != "/login")
            m_router->replace(QStringLiteral("/login"));
        // The server's count runs on through the rows, so a row without sockets is compared with
        // the count at its own start and not with zero.
        const int accepted = m_trade->acceptedCount();

        LoginLogic *logic = start();
        // Earlier rows have already asked for this path, so the wait below is for one request more
        // than now.
        const int before = m_peer.requestCount(kUserInfo);
        logic->getUserInfo();
        answered(kUserInfo, before + 1);
        EXPECT_TRUE(testsupport::waitUntil([&] { return route() == c.route; }));
        EXPECT_EQ(logic->state().step, c.step);
        if (c.step == 2) {
            EXPECT_EQ(logic->state().accountController->text(), "80012345");
        }
        if (c.sockets)
            EXPECT_TRUE(testsupport::waitUntil(
                [] { return SocketManager::instance()->heartbeatRunning(); }));
        else
            EXPECT_EQ(m_trade->acceptedCount(), accepted);
        // Without this the heartbeat of the "1" row would still run in the next one.
        SocketManager::instance()->closeSocket();
        MQSocketManager::instance()->disconnect();
        kit::Registry::instance().remove<LoginLogic>();
        testsupport::drainEvents();
    }
}

TEST_F(LoginLogicTest, TradingSocketRefusingAnUnauthorisedSessionReturnsToStepOne)
{
    // The stored account says "logged in", but this session never logged in to it.
    std::optional<RespEmailLogin> reply;
    // Same preparation as in the quick login test, but the token is deliberately not added to the
    // peer's trade sessions, so the trading server refuses it.
    LoginApi::userEmailLogin(
        { .email = kDemo,
          .loginType = 2,
          .captcha = peer::StateA::md5(peer::StateA::demoPassword()) },
        [&](const RespEmailLogin &r) { reply = r; }, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
    ASSERT_GT(await(DBManager::getInstance()->saveUser(*reply)), 0);
    SharedPrefs::set(PrefKeys::emailLogin, true);
    int expired = 0;
    auto sub
        = eventbus().on<EventLoginOutRefresh>([&](const EventLoginOutRefresh &) { ++expired; });

    LoginLogic *logic = start();
    m_router->replace(QStringLiteral("/login"));
    logic->getUserInfo();
    // The refusal comes back as an EventLoginOutRefresh, to which the controller listens as well.
    // The drain after it lets the controller finish its return to step 1 before the state is
    // checked.
    EXPECT_TRUE(testsupport::waitUntil([&] { return expired > 0; }));
    testsupport::drainEvents();
    EXPECT_FALSE(SocketManager::instance()->heartbeatRunning());
    EXPECT_EQ(logic->state().step, 1);
    EXPECT_EQ(logic->state().emailImageCode.size(), 4);
}

TEST_F(LoginLogicTest, SessionEndClosesTheTopDialogAndReturnsToStepOne)
{
    LoginLogic *logic = start();
    LoginState &s = logic->state();
    s.step = 2;
    auto *dialog = new QWidget;
    m_overlay->showDialog(dialog);
    // Without a dialog open at this point, the zero at the end would prove nothing.
    ASSERT_EQ(m_overlay->dialogCount(), 1);
    const QString before = s.emailImageCode;
    eventbus().fire(EventLoginOutRefresh {});
    testsupport::drainEvents();
    EXPECT_EQ(s.step, 1);
    EXPECT_NE(s.emailImageCode, before);
    EXPECT_EQ(m_overlay->dialogCount(), 0);
}

TEST_F(LoginLogicTest, NewVersionOpensTheUpdateDialogOnOpening)
{
    // Must be in place before start(), because the version check is sent when the controller
    // opens.
    stateA().version = QJsonObject { { "hasNewVersion", "1" },
                                     { "versionName", "2.3.0" },
                                     { "versionNo", 20300 },
                                     { "forceUpdate", "1" },
                                     { "url", "http://127.0.0.1/setup.exe" } };
    start();
    answered(kVersion);
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_overlay->dialogCount() == 1; }));
    // The cast gives null for any other dialog, and the assertion below then ends the test before
    // the pointer is used.
    auto *dialog = qobject_cast<UpdateFrontPage *>(m_overlay->topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->forced());
    EXPECT_EQ(dialog->versionName(), "2.3.0");
}

TEST_F(LoginLogicTest, NoSecretReachesTheConsole)
{
    g_loginConsole.clear();
    QString code;
    stateA().codeSent = [&](const QString &, const QString &sent) { code = sent; };
    // Sends the HTTP log through qInfo(), so that it passes the message handler installed next and
    // lands in the captured text.
    HttpManager::getInstance()->interceptor().setPrinter(
        [](const QString &text) { qInfo().noquote() << text; });
    // Installed before start(), so that the requests made on opening are captured too.
    const QtMessageHandler previous = qInstallMessageHandler(captureLoginConsole);
    LoginLogic *logic = start();
    LoginState &s = logic->state();
    logic->getEmailCaptcha(kDemo);
    answered(kSendCode);
    typeEmailLogin(logic, kDemo, code);
    logic->emailLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return s.step == 2; }));
    typeAccountLogin(logic, peer::StateA::demoTradePassword());
    logic->accountLogin(true);
    // The grant request carries the password digest as well, so the capture has to last until it
    // is answered.
    answered(kGrant);
    EXPECT_TRUE(
        testsupport::waitUntil([] { return SocketManager::instance()->heartbeatRunning(); }));
    qInstallMessageHandler(previous);

    const QString all = g_loginConsole.join('\n');
    // An empty capture would contain no secret either, so this shows that logging really took
    // place.
    EXPECT_FALSE(all.isEmpty());
    // The token exists only after the e-mail login stored it, hence the late read.
    const QString token = SharedPrefs::getString(PrefKeys::token);
    // None of these may be empty: contains() is true for an empty string, and the check would fail
    // without a leak.
    for (const QString &secret :
         { token, code, peer::StateA::demoTradePassword(),
           QxUtils::stringMD5(peer::StateA::demoTradePassword()), s.accountImageCode })
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

} // namespace
