// The forgotten login and trade password dialogs against the in-process test peer: codes
// requested through the login controller, read back from the peer, the resets end to end, the
// form checks, the code button's countdown, white space refused, and the themed look.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/color/qx_color_config.h"
#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "common/tool/theme_utils.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/login/forget_login_pwd_logic.h"
#include "pages/login/forget_login_pwd_page.h"
#include "pages/login/forget_pwd_email_captcha.h"
#include "pages/login/forget_trade_pwd_logic.h"
#include "pages/login/forget_trade_pwd_page.h"
#include "pages/login/login_logic.h"
#include "peer_fault.h"
#include "peer_server.h"
#include "routes_a.h"
#include "services/api/login_api.h"
#include "state_a.h"
#include "test_support.h"
#include "theme_support.h"
#include "utils/database/db_manager.h"
#include "utils/file/file_helpers.h"
#include "utils/file/storage_paths.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "widgets/base_dialog_title_bar.h"

namespace {

const QString kDemoEmail = QStringLiteral("demo@quorvex.test");
const QString kSendPath = QStringLiteral("FinanceAppAPI/user/sendMessage");
const QString kResetLoginPath = QStringLiteral("FinanceAppAPI/users/resetLoginPasswd");
const QString kResetTradePath = QStringLiteral("FinanceAppAPI/users/resetTradePasswd");

// Everything the terminal writes through Qt's message handler while a test runs.
QStringList g_console;
// qInstallMessageHandler takes a plain function, which cannot carry a fixture along, so the lines
// go to a global list.
void captureConsole(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_console.append(text);
}

template <class T> T await(QFuture<T> future)
{
    EXPECT_TRUE(testsupport::waitUntil([&] { return future.isFinished(); }));
    return future.result();
}

class ForgetPwdTest : public testing::Test
{
protected:
    // The stores and service addresses are pointed at the temporary directory and the peer before
    // the login controller is created and before a page can read them. The peer is started first
    // because its address is asked for right after.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SharedPrefs::useMemoryStore();
        StoragePaths::setDocumentsDir(m_dir.path());
        StoragePaths::setAppDataDir(m_dir.path());
        ASSERT_TRUE(m_peer.start());
        installRoutesA(m_peer);
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        ServicesConfig::setQuoteDataApiBaseUrl(m_peer.httpBaseUrl());
        DeploymentSettings::install(m_peer.deployment());
        HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(2000),
                                                testsupport::scaledMs(2000));
        // Puts the HTTP log lines into the same list as the console output, so that the search for
        // secrets covers them as well.
        HttpManager::getInstance()->interceptor().setPrinter(
            [](const QString &line) { g_console.append(line); });
        g_console.clear();
        m_previousHandler = qInstallMessageHandler(captureConsole);
        m_window.resize(800, 600);
        m_window.show();
        // The pages' open() takes no parent and its dialogs turn up in this overlay, so the
        // overlay has to exist before a page is opened.
        m_overlay = new kit::Overlay(&m_window);
        m_login = kit::Registry::instance().put(std::make_unique<LoginLogic>());
    }

    void TearDown() override
    {
        // The controllers go first, then the overlay, and the drained events run what these
        // deletions deferred. The message handler stays in place until then, so output from the
        // closing is still captured. The database connection is closed before the directories are
        // reset.
        kit::Registry::instance().clear();
        // The window is the overlay's parent, but deleting the overlay by hand does not lead to a
        // second deletion: a QObject leaves its parent's list of children when it is destroyed.
        delete m_overlay;
        testsupport::drainEvents();
        qInstallMessageHandler(m_previousHandler);
        HttpManager::getInstance()->interceptor().setPrinter(nullptr);
        HttpManager::getInstance()->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                                                HttpManager::defaultReceiveTimeoutMs);
        DBManager::closeConnection();
        DeploymentSettings::reset();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        SharedPrefs::useMemoryStore();
    }

    // A reference into the running peer, so a test can read the codes it has issued or issue one
    // itself.
    peer::StateA &state() { return m_peer.state<peer::StateA>(); }

    // Waits for the peer to answer `path` `count` times and for the reply to be handled.
    void waitForAnswer(const QString &path, int count = 1)
    {
        // The count rises on the peer's side before the reply is handled here, hence the second
        // wait for the loading state to end and the drained events after it. The count is
        // cumulative within a test, so a second request to the same path needs a count of 2.
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(path) >= count; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !m_overlay->isLoading(); }));
        testsupport::drainEvents();
    }

    // Logs the demo user in by password and stores the session as the login window does.
    void storeDemoSession()
    {
        std::optional<RespEmailLogin> reply;
        // A login of type 2 carries the MD5 of the password in the captcha field. The callback
        // writes to a local variable, so the function has to wait for it before going on.
        LoginApi::userEmailLogin(
            { .email = kDemoEmail,
              .loginType = 2,
              .captcha = peer::StateA::md5(peer::StateA::demoPassword()),
              .entryPoint = {} },
            [&](const RespEmailLogin &r) { reply = r; }, [](const BaseResponse &) {});
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        ASSERT_GT(await(DBManager::getInstance()->saveUser(*reply)), 0);
    }

    template <class W = QLineEdit> W *child(QWidget *page, const char *name)
    {
        W *w = page->findChild<W *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    void type(QWidget *page, const char *field, const QString &text)
    {
        QLineEdit *edit = child(page, field);
        // Clears first because the e-mail field may be prefilled from the stored loginEmail. Key
        // events then pass through the field's input filter as a user's typing does.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    void confirm(QWidget *page)
    {
        QTest::mouseClick(child<QPushButton>(page, "confirmButton"), Qt::LeftButton);
    }

    // Every console line and the log file, to prove that no secret reached them.
    QString everythingWritten() const
    {
        QString all = g_console.join('\n');
        QFile log(FileHelpers::logPath());
        if (log.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(log.readAll());
        return all;
    }

    // Declared before the peer and the window, so it is destroyed after them and the directory
    // outlives whatever they still do with it.
    QTemporaryDir m_dir;
    PeerServer m_peer;
    QWidget m_window;
    kit::Overlay *m_overlay = nullptr;
    LoginLogic *m_login = nullptr;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(ForgetPwdTest, LoginPasswordResetWithTheEmailedCodeLetsTheUserLogInWithTheNewPassword)
{
    SharedPrefs::set(QStringLiteral("loginEmail"), kDemoEmail);
    ForgetLoginPwdPage *page = ForgetLoginPwdPage::open();
    EXPECT_EQ(m_overlay->topDialog(), page);
    EXPECT_EQ(child(page, "emailField")->text(), kDemoEmail);

    QTest::mouseClick(page->codeButton(), Qt::LeftButton);
    waitForAnswer(kSendPath);
    EXPECT_EQ(m_peer.lastRequest(kSendPath).json.value("email").toString(), kDemoEmail);
    EXPECT_EQ(m_overlay->lastToast(), QStringLiteral("验证码已发送至您的邮箱"));
    // The peer keeps the issued code under the address, which takes the place of the user's
    // mailbox.
    const QString code = state().emailCodes.value(kDemoEmail);
    ASSERT_FALSE(code.isEmpty());

    type(page, "codeField", code);
    type(page, "passwordField", QStringLiteral("Fresh#2026"));
    type(page, "rePasswordField", QStringLiteral("Fresh#2026"));
    confirm(page);
    waitForAnswer(kResetLoginPath);

    const PeerRequest sent = m_peer.lastRequest(kResetLoginPath);
    // The order of the keys is part of the check; keys after the first four are left open.
    EXPECT_EQ(sent.bodyKeys().mid(0, 4), (QStringList { "email", "code", "passwd", "retPasswd" }));
    EXPECT_EQ(sent.json.value("passwd").toString(), QStringLiteral("Fresh#2026")); // as typed
    EXPECT_EQ(m_overlay->lastToast(), QStringLiteral("密码设置成功"));
    // The dialog leaves by itself after the success, and its controller has to be gone from the
    // registry with it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_overlay->dialogCount() == 0; }));
    EXPECT_EQ(kit::Registry::instance().find<ForgetLoginPwdLogic>(), nullptr);

    bool loggedIn = false;
    // The reset sends the password as typed, whereas a password login sends its MD5, so a login
    // shows that the peer stored the very text that was entered. The flag is set by the success
    // callback alone.
    LoginApi::userEmailLogin(
        { .email = kDemoEmail,
          .loginType = 2,
          .captcha = peer::StateA::md5(QStringLiteral("Fresh#2026")),
          .entryPoint = {} },
        [&](const RespEmailLogin &) { loggedIn = true; }, [](const BaseResponse &) {});
    EXPECT_TRUE(testsupport::waitUntil([&] { return loggedIn; }));

    // Collected after the last request, so that whatever the reset and the login logged is
    // included.
    const QString written = everythingWritten();
    EXPECT_FALSE(written.contains(QStringLiteral("Fresh#2026")));
    EXPECT_FALSE(written.contains(code));
}

TEST_F(ForgetPwdTest, TradePasswordResetShowsTheStoredAccountAndSendsTheCodeToTheFullAddress)
{
    storeDemoSession();
    DBUser user = await(DBManager::getInstance()->getUser());
    // The label shows this masked address, but the code has to go to the full one in user.mail.
    // The two differ here so that a mix-up is noticed.
    user.mailNo = QStringLiteral("de***@quorvex.test"); // as a masking server sends it
    ASSERT_GT(await(DBManager::getInstance()->saveUserByDBUser(user)), 0);
    const DBUserTradeAccount account
        = await(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount));
    ASSERT_TRUE(user.mail && account.accountNo);

    ForgetTradePwdPage *page = ForgetTradePwdPage::open();
    QLabel *mailNo = child<QLabel>(page, "mailNoValue");
    QLabel *accountNo = child<QLabel>(page, "accountValue");
    // The page fills its labels from the stored user and account some time after open(), so the
    // test polls until both texts are there.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return mailNo->text() == *user.mailNo && accountNo->text() == *account.accountNo; }));
    EXPECT_FALSE(page->findChild<QLineEdit *>(QStringLiteral("emailField")));

    QTest::mouseClick(page->codeButton(), Qt::LeftButton);
    waitForAnswer(kSendPath);
    EXPECT_EQ(m_peer.lastRequest(kSendPath).json.value("email").toString(), *user.mail);
    const QString code = state().emailCodes.value(user.mail->toLower());
    ASSERT_FALSE(code.isEmpty());

    type(page, "codeField", code);
    type(page, "passwordField", QStringLiteral("Trade999"));
    type(page, "rePasswordField", QStringLiteral("Trade999"));
    confirm(page);
    waitForAnswer(kResetTradePath);

    const PeerRequest sent = m_peer.lastRequest(kResetTradePath);
    // This request names the address mail where the login reset says email, and has the account
    // number in third place.
    EXPECT_EQ(sent.bodyKeys().mid(0, 5),
              (QStringList { "mail", "code", "account", "passwd", "retPasswd" }));
    EXPECT_EQ(sent.json.value("account").toString(), *account.accountNo);
    EXPECT_EQ(m_overlay->lastToast(), QStringLiteral("密码设置成功"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_overlay->dialogCount() == 0; }));
    EXPECT_EQ(kit::Registry::instance().find<ForgetTradePwdLogic>(), nullptr);

    bool loggedIn = false;
    LoginApi::userAccountLogin(
        { .account = *account.accountNo, .pwd = peer::StateA::md5(QStringLiteral("Trade999")) },
        [&](const RespAccountLogin &) { loggedIn = true; }, [](const BaseResponse &) {});
    EXPECT_TRUE(testsupport::waitUntil([&] { return loggedIn; }));
    EXPECT_FALSE(everythingWritten().contains(QStringLiteral("Trade999")));
}

struct FormCase
{
    const char *email, *code, *password, *rePassword;
    const char *toast;
};

TEST_F(ForgetPwdTest, FormChecksStopAtTheFirstFailureAndSendNothing)
{
    // The rows pin the order of the checks. In the second just the e-mail is missing. In the
    // fourth the passwords also differ, yet the empty one is reported, so the comparison comes
    // last. The final row differs in the case of one letter, which already counts as a mismatch.
    const FormCase loginCases[] = {
        { "", "", "", "", "请输入电子邮箱" },
        { "", "123456", "abcdef", "abcdef", "请输入电子邮箱" },
        { "a@b.cn", "", "abcdef", "abcdef", "请输入验证码" },
        { "a@b.cn", "1", "", "abcdef", "请输入新密码" },
        { "a@b.cn", "1", "abcdef", "", "请再次输入新密码" },
        { "a@b.cn", "1", "abcdef", "abcdeF", "两次输入的密码不一致" },
    };
    for (const FormCase &c : loginCases) {
        ForgetLoginPwdPage *page = ForgetLoginPwdPage::open();
        type(page, "emailField", QString::fromUtf8(c.email));
        type(page, "codeField", QString::fromUtf8(c.code));
        type(page, "passwordField", QString::fromUtf8(c.password));
        type(page, "rePasswordField", QString::fromUtf8(c.rePassword));
        confirm(page);
        EXPECT_EQ(m_overlay->lastToast(), QString::fromUtf8(c.toast)) << c.toast;
        EXPECT_EQ(m_overlay->topDialog(), page);
        // Each case gets a fresh page; the drained events finish the closing before the next
        // open().
        page->dismiss();
        testsupport::drainEvents();
    }

    // The trade form has no e-mail input: the code is the first thing it asks for.
    const FormCase tradeCases[] = {
        { "", "", "", "", "请输入验证码" },
        { "", "1", "", "x", "请输入新密码" },
        { "", "1", "x", "", "请再次输入新密码" },
        { "", "1", "x", "y", "两次输入的密码不一致" },
    };
    for (const FormCase &c : tradeCases) {
        ForgetTradePwdPage *page = ForgetTradePwdPage::open();
        type(page, "codeField", QString::fromUtf8(c.code));
        type(page, "passwordField", QString::fromUtf8(c.password));
        type(page, "rePasswordField", QString::fromUtf8(c.rePassword));
        confirm(page);
        EXPECT_EQ(m_overlay->lastToast(), QString::fromUtf8(c.toast)) << c.toast;
        page->dismiss();
        testsupport::drainEvents();
    }
    // Lets queued events run before the counts are read, so that a request still waiting in the
    // queue would be noticed.
    testsupport::drainEvents();
    EXPECT_EQ(m_peer.requestCount(kResetLoginPath), 0);
    EXPECT_EQ(m_peer.requestCount(kResetTradePath), 0);
}

TEST_F(ForgetPwdTest, ServerRefusalShowsItsMessageAndKeepsTheDialogAndItsInputs)
{
    // Puts a valid code on the peer, so that the refusal is about a wrong code and not about a
    // missing one.
    state().sendCode(kDemoEmail);
    ForgetLoginPwdPage *page = ForgetLoginPwdPage::open();
    type(page, "emailField", kDemoEmail);
    type(page, "codeField", QStringLiteral("000000")); // not the code that was sent
    type(page, "passwordField", QStringLiteral("Valid123"));
    type(page, "rePasswordField", QStringLiteral("Valid123"));
    confirm(page);
    waitForAnswer(kResetLoginPath);
    EXPECT_EQ(m_overlay->lastToast(), QStringLiteral("验证码错误"));
    EXPECT_EQ(m_overlay->topDialog(), page);
    EXPECT_EQ(child(page, "codeField")->text(), QStringLiteral("000000"));
    EXPECT_EQ(child(page, "passwordField")->text(), QStringLiteral("Valid123"));

    // A one-character password passes the form; the server's rule decides.
    type(page, "passwordField", QStringLiteral("x"));
    type(page, "rePasswordField", QStringLiteral("x"));
    confirm(page);
    waitForAnswer(kResetLoginPath, 2);
    EXPECT_EQ(m_overlay->lastToast(), QStringLiteral("密码长度不能少于6位"));
    EXPECT_EQ(m_overlay->topDialog(), page);

    // A dead server arrives as a failure too; the dialog still stays.
    ServicesConfig::setFinanceApiBaseUrl(QStringLiteral("http://127.0.0.1:1/"));
    // The form is still filled from before and is sent again as it stands. The peer will not see
    // this request, so there is no count to wait for, just the end of the loading state.
    confirm(page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_overlay->isLoading(); }));
    testsupport::drainEvents();
    // The text for a failed connection is left open here; it has to differ from the peer's last
    // message, which would mean that no new toast came.
    EXPECT_NE(m_overlay->lastToast(), QStringLiteral("密码长度不能少于6位"));
    EXPECT_EQ(m_overlay->topDialog(), page);
}

// The server sets the password (and spends the code), then the connection drops before its
// answer. A double press and a press once told send nothing more: the reset is said to be
// unknown once, never as set or refused, and the dialog goes (the user tries the new
// password when logging in).
TEST_F(ForgetPwdTest, AResetWhoseAnswerIsLostIsSentOnceToldOnceAndTheDialogGoes)
{
    // Needed for the second round: the trade reset works on the stored user and account.
    storeDemoSession();
    QStringList toasts;
    // lastToast() gives just the latest text, while this test has to count one text and rule out
    // others, so it collects them from the signal.
    QObject::connect(m_overlay, &kit::Overlay::toastShown,
                     [&](const QString &text) { toasts << text; });
    const QString told = QStringLiteral("密码设置结果未知，请用新密码登录确认");
    for (const bool trade : { false, true }) {
        SCOPED_TRACE(trade ? "trade password" : "login password");
        const QString path = trade ? kResetTradePath : kResetLoginPath;
        QWidget *page = trade ? static_cast<QWidget *>(ForgetTradePwdPage::open())
                              : ForgetLoginPwdPage::open();
        if (!trade)
            type(page, "emailField", kDemoEmail);
        type(page, "codeField", state().sendCode(kDemoEmail));
        type(page, "passwordField", QStringLiteral("Fresh#2027"));
        type(page, "rePasswordField", QStringLiteral("Fresh#2027"));
        // The reset then goes out on a fresh connection and not on one kept from an earlier
        // request.
        HttpManager::getInstance()->dropConnections();
        m_peer.injectFault(path, PeerFault::actThenClose(), -1);
        toasts.clear();
        // The dialog goes once the outcome is told and takes its button along. QPointer turns null
        // at that moment, where a plain pointer would dangle.
        QPointer<QPushButton> button = child<QPushButton>(page, "confirmButton");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return toasts.contains(told); }));
        testsupport::drainEvents();
        // If the dialog is still on screen after the message, a third press must not send the
        // reset again.
        if (button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        // Gives a repeated request time to reach the peer before the count is read.
        testsupport::pause(300);
        testsupport::drainEvents();
        m_peer.clearFaults();
        EXPECT_EQ(m_peer.requestCount(path), 1);
        EXPECT_EQ(toasts.count(told), 1) << toasts.join(" | ").toStdString();
        EXPECT_FALSE(toasts.contains(QStringLiteral("密码设置成功")));
        EXPECT_FALSE(toasts.contains(QStringLiteral("验证码错误")));
        EXPECT_TRUE(testsupport::waitUntil([&] { return m_overlay->dialogCount() == 0; }));
    }
}

TEST_F(ForgetPwdTest, InputsRefuseWhiteSpaceAndHidePasswords)
{
    ForgetLoginPwdPage *page = ForgetLoginPwdPage::open();
    for (const char *name : { "emailField", "codeField", "passwordField", "rePasswordField" }) {
        QLineEdit *edit = child(page, name);
        edit->clear();
        // The space is refused by itself and the letters around it stay, which gives abc.
        QTest::keyClicks(edit, QStringLiteral("ab c"));
        // Text inserted in one piece is refused whole when it holds white space: stripping would
        // have left abcde. U+3000 is the full-width space of Chinese input.
        edit->insert(QStringLiteral("d\u3000e"));
        edit->insert(QStringLiteral("\tf"));
        EXPECT_EQ(edit->text(), QStringLiteral("abc")) << name;
    }
    // The controller's copy follows the field, so it has to hold the filtered text as well.
    EXPECT_EQ(page->logic()->codeController, QStringLiteral("abc"));
    EXPECT_EQ(child(page, "emailField")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(child(page, "passwordField")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child(page, "rePasswordField")->echoMode(), QLineEdit::Password);
}

TEST_F(ForgetPwdTest, ClosingRemovesTheControllerAndReopeningStartsEmptyWithAFreshButton)
{
    SharedPrefs::set(QStringLiteral("loginEmail"), kDemoEmail);
    ForgetLoginPwdPage *page = ForgetLoginPwdPage::open();
    type(page, "codeField", QStringLiteral("123"));
    type(page, "passwordField", QStringLiteral("secret"));
    // Leaves a code request and a countdown running when the dialog is closed below.
    QTest::mouseClick(page->codeButton(), Qt::LeftButton);
    EXPECT_FALSE(page->codeButton()->isEnable());

    QAbstractButton *close
        = page->findChild<BaseDialogTitleBar *>()->findChild<QAbstractButton *>();
    QTest::mouseClick(close, Qt::LeftButton);
    // The dialog is off the overlay at once, whereas the controller is looked up after the events
    // have run.
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    testsupport::drainEvents();
    EXPECT_EQ(kit::Registry::instance().find<ForgetLoginPwdLogic>(), nullptr);

    page = ForgetLoginPwdPage::open();
    EXPECT_EQ(child(page, "emailField")->text(), kDemoEmail);
    EXPECT_TRUE(child(page, "codeField")->text().isEmpty());
    EXPECT_TRUE(child(page, "passwordField")->text().isEmpty());
    // The countdown belongs to one button, so the new one starts enabled although the first was
    // still counting when it closed.
    EXPECT_TRUE(page->codeButton()->isEnable());
    EXPECT_EQ(page->codeButton()->text(), QStringLiteral("获取验证码"));
    waitForAnswer(kSendPath); // the request of the first dialog still ends cleanly
}

TEST(ForgetPwdEmailCaptchaTest, CountsDownFromSixtyRefusingTapsAndNeverShowsZero)
{
    // Does without the fixture: the button needs an overlay for its toasts but no peer, as a tap
    // calls the function it was given.
    QWidget window;
    kit::Overlay overlay(&window);
    int sends = 0;
    ForgetPwdEmailCaptcha button([&] { ++sends; });
    button.setTickInterval(2);
    QStringList labels;
    // Connected before the first tap, so the comparison of the whole list further down also shows
    // that refused taps change no label.
    QObject::connect(&button, &ForgetPwdEmailCaptcha::codeTextChanged,
                     [&](const QString &text) { labels.append(text); });
    EXPECT_EQ(button.text(), QStringLiteral("获取验证码"));

    button.setEmail(QStringLiteral("not-an-address"));
    button.tap();
    EXPECT_EQ(overlay.lastToast(), QStringLiteral("请输入正确的邮箱格式"));
    EXPECT_EQ(sends, 0);
    EXPECT_TRUE(button.isEnable());
    EXPECT_FALSE(button.isCounting());

    // The address comes from the input when one is given.
    QLineEdit input;
    input.setText(QStringLiteral("demo@quorvex.test"));
    button.setController(&input);
    // The address from setEmail is still the invalid one, so this tap can pass by the input's text
    // alone.
    button.tap();
    EXPECT_EQ(sends, 1);
    EXPECT_FALSE(button.isEnable());
    EXPECT_EQ(button.text(), QStringLiteral("60s"));
    button.tap(); // refused while counting, whatever the server said
    EXPECT_EQ(sends, 1);

    ASSERT_TRUE(testsupport::waitUntil([&] { return button.isEnable(); }));
    QStringList expected;
    // 60 labels from 60s down to 1s and then the one offering a new code make 61, with no 0s among
    // them.
    for (int s = 60; s >= 1; --s)
        expected.append(QStringLiteral("%1s").arg(s));
    expected.append(QStringLiteral("重新获取"));
    EXPECT_EQ(labels, expected);
    // A tap is refused while counting, and the end of the count need not come together with the
    // enabled button, so the test waits for both before it taps again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !button.isCounting(); }));

    button.tap();
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(button.text(), QStringLiteral("60s"));
}

TEST_F(ForgetPwdTest, OpenDialogsFollowAThemeSwitch)
{
    const QString folder = qEnvironmentVariable("QUORVEX_GALLERY_DIR");
    const auto useTheme = [](int topic) {
        // Topic 1 is the light theme and topic 2 the dark one. The short delay makes the theme
        // update come quickly, and ASSERT_TRUE leaves just this lambda.
        ThemeUtils::setUpdateDelay(1);
        ASSERT_TRUE(testsupport::switchThemeLive(topic == 1));
    };
    storeDemoSession();
    // Dark is set before the pages are built, so the second pass of the loop switches pages that
    // already exist.
    useTheme(2);
    ForgetLoginPwdPage loginPage;
    ForgetTradePwdPage tradePage;
    QColor backgrounds[2];
    int i = 0;
    for (int topic : { 2, 1 }) {
        useTheme(topic);
        backgrounds[i++] = QxColorConfig().color01;
        for (const char *locale : { "zh_CN", "en_US" }) {
            Messages::instance()->setLocale(QString::fromLatin1(locale));
            testsupport::drainEvents();
            for (QWidget *page :
                 { static_cast<QWidget *>(&loginPage), static_cast<QWidget *>(&tradePage) }) {
                // grab() renders a widget that is not shown, which lets these pages do without
                // open() and the overlay.
                const QImage shot = page->grab().toImage();
                // Below the head, left of the labels: the panel's own background.
                EXPECT_EQ(shot.pixelColor(5, 45).rgb(), QxColorConfig().color01.rgb());
                if (!folder.isEmpty()) {
                    QDir().mkpath(folder);
                    shot.save(QStringLiteral("%1/%2_%3_%4.png")
                                  .arg(folder, page->objectName(), topic == 1 ? "light" : "dark",
                                       locale));
                }
            }
        }
    }
    // With equal backgrounds in both themes the pixel checks could not tell whether a page had
    // followed the switch.
    EXPECT_NE(backgrounds[0], backgrounds[1]);
    // Locale, theme and update delay are process-wide and the fixture's TearDown does not restore
    // them, so the test sets them back itself.
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    SharedPrefs::set(QStringLiteral("topicColor"), 0);
    ThemeUtils::apply(ThemeUtils::getLocalProfileAboutThemeModel(),
                      ThemeUtils::getLocalProfileAboutThemeData());
    ThemeUtils::setUpdateDelay(250);
}

} // namespace
