// The account safety tab in the running terminal's composition (MyApp, logged in against the
// test peer over loopback, opened by the rail's settings button): the view by account state,
// the algorithmic-trading switch, the freeze check and the account closing with its local end
// of the session.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "caption_fit.h"
#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "common/tool/theme_utils.h"
#include "dialog/common/common_dialog.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "my_app.h"
#include "pages/login/login_logic.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/setting/account_safety_logic.h"
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/modify_email_page.h"
#include "pages/setting/modify_phone_page.h"
#include "pages/setting/my_pop_area_code_page.h"
#include "pages/setting/modify_pwd_dialog.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/setting/un_login_account_page.h"
#include "pages/splash/splash_logic.h"
#include "pages/setting/unopen_account_page.h"
#include "peer_fault.h"
#include "peer_session.h"
#include "peer_session_end.h"
#include "safety_modes.h"
#include "setting_modes.h"
#include "state_a.h"
#include "test_support.h"
#include "utils/common/app_tool.h"
#include "utils/common/qx_utils.h"
#include "widgets/cross_button.h"
#include "widgets/pop_toast_manager.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/http_manager.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/messages.h"

namespace {

using peer::SafetyModes;

// These paths are the keys under which the peer counts requests, returns the last one and injects
// faults.
const QString kSwitch = QStringLiteral("FinanceAppAPI/user/openAlgorithmState");
const QString kCloseUser = QStringLiteral("FinanceAppAPI/user/closeUser");
const QString kLoginOut = QStringLiteral("FinanceAppAPI/user/loginOut");
const QString kFrozen = QStringLiteral("当前状态不能操作此功能！");

// Reads the row from the database on each call, so it shows what is stored at that moment and not
// what a page holds. The wait comes first because result() on an unfinished future would block
// this thread.
DBUser storedUser()
{
    QFuture<DBUser> f = DBManager::getInstance()->getUser();
    testsupport::waitUntil([&] { return f.isFinished(); });
    return f.result();
}

// Has no gtest base of its own. Each test class joins it with either Test or TestWithParam; since
// TestWithParam already derives from Test, a base here would give those classes two Test parts.
class AccountSafetyFixture
{
protected:
    // Starts the peer and its two sockets, then points the client at them. All of it has to come
    // before startAs() builds the application. It returns void because the ASSERT macros need
    // that, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop on a failure.
    void setUpPeer()
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ASSERT_TRUE(testsupport::startPeerSockets(m_peer, m_trade, m_quote));
        m_peer.setSocketAddress(QStringLiteral("tradestock"), m_trade->host(), m_trade->port());
        m_peer.setSocketAddress(QStringLiteral("hqsocket"), m_quote->host(), m_quote->port());
        // Starts from the peer's own settings and replaces just the account-opening address, which
        // the view test later expects to see opened.
        DeploymentSettings deployment = m_peer.deployment();
        deployment.openAccountUrl = QStringLiteral("https://open.quorvex.test/apply");
        DeploymentSettings::install(deployment);
        // Set again for each test, which also undoes the shorter timeouts one of the tests
        // chooses.
        HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(3000),
                                                testsupport::scaledMs(5000));
        HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
        // The expected texts in these tests are Chinese, so the language is fixed before any page
        // is built.
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    }

    // Closes the sockets while the application still exists, then destroys it, clears the registry
    // and lets pending events run. The URL opener is reset because a test may have installed a
    // lambda that refers to its own locals. The peer session ends last.
    void tearDownPeer()
    {
        SocketManager::instance()->closeSocket();
        MQSocketManager::instance()->disconnect();
        m_app.reset();
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        AppTool::setUrlOpener({});
        testsupport::endPeerSession();
    }

    QString route() const { return m_app->router()->current(); }
    bool reaches(const QString &target, int timeoutMs = testsupport::kWaitCeilingMs)
    {
        return testsupport::waitUntil([&] { return route() == target; }, timeoutMs);
    }

    // Builds the application and logs in through the login logic, by e-mail and, with
    // `tradeLogin`, on to the trade account. A failed ASSERT leaves just this function, so callers
    // need ASSERT_NO_FATAL_FAILURE around it.
    void startAs(const QString &email, bool tradeLogin = true)
    {
        m_app = std::make_unique<MyApp>();
        m_app->build();
        m_app->onWindowReady();
        ASSERT_TRUE(reaches(QStringLiteral("/login")));
        auto *logic = kit::Registry::instance().find<LoginLogic>();
        ASSERT_NE(logic, nullptr);
        LoginState &s = logic->state();
        // changeLoginType() takes no target, so it is called only when the form is not already on
        // type 2.
        if (s.loginType != 2)
            logic->changeLoginType();
        s.emailController->setText(email);
        s.passwordController->setText(peer::StateA::demoPassword());
        // The captcha answers come straight from the login state. This one is put in upper case,
        // the trade one below is entered as it stands.
        s.imageCaptchaController->setText(s.emailImageCode.toUpper());
        logic->emailLogin();
        if (tradeLogin) {
            // The trade fields are filled once the e-mail login has been accepted and the form has
            // moved to step 2.
            ASSERT_TRUE(testsupport::waitUntil([&] { return s.step == 2; }));
            s.accountPwdController->setText(peer::StateA::demoTradePassword());
            s.accountCaptchaController->setText(s.accountImageCode);
            logic->accountLogin();
        }
        ASSERT_TRUE(reaches(QStringLiteral("/main")));
        // Both connections are up before the test goes on. Tests that end the session wait for the
        // client counts to fall to 0, which would prove nothing if a socket had not connected yet.
        if (tradeLogin) {
            ASSERT_TRUE(testsupport::waitUntil(
                [] { return SocketManager::instance()->heartbeatRunning(); }));
            ASSERT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 1; }));
        }
        // The account tab is drawn for the account state of its opening: wait for the trade
        // login to be recorded (a loaded machine may take longer than the socket's handshake).
        ASSERT_TRUE(testsupport::waitUntil([tradeLogin] {
            auto *main = kit::Registry::instance().find<MainLogic>();
            return main && main->state().user.has_value()
                && (!tradeLogin || main->state().loginType == 2);
        }));
    }

    // Rail settings button → dialog → "账户设置"; the tab's page once the stored user is read.
    // `beforeRead` sees the page as it is drawn before that.
    AccountSafetyPage *openAccountTab(std::function<void(AccountSafetyPage *)> beforeRead = {})
    {
        // Returns null when the main page or the dialog is not there, so callers assert on the
        // result.
        auto *main = qobject_cast<MainPage *>(m_app->router()->currentPage());
        if (!main)
            return nullptr;
        SideNavigation *rail = main->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->settingRect().center());
        // Each poll overwrites m_dialog, so a pointer left from a dialog closed earlier turns null
        // until the new one is on top.
        testsupport::waitUntil([&] {
            m_dialog = qobject_cast<SettingDialog *>(m_app->overlay()->topDialog());
            return m_dialog != nullptr;
        });
        if (!m_dialog)
            return nullptr;
        return retapAccountTab(std::move(beforeRead));
    }

    // Taps the account tab in the dialog already open and returns the page now shown. Tests that
    // change the account state call it again, and they must use the returned page in place of the
    // one they had. m_dialog has to be set.
    AccountSafetyPage *retapAccountTab(std::function<void(AccountSafetyPage *)> beforeRead = {})
    {
        ButtonSegmentPage *segments = m_dialog->headline()->segments();
        QTest::mouseClick(segments->item(1), Qt::LeftButton);
        // Applies the tab change at once, without waiting on the event loop. That lets
        // `beforeRead` see the page before the stored user has been answered.
        m_dialog->headline()->logic()->flushUpdates();
        auto *page = qobject_cast<AccountSafetyPage *>(m_dialog->headline()->body());
        if (page && beforeRead)
            beforeRead(page);
        // A page with an empty view has no switches to fill, so there is no stored user to wait
        // for. Otherwise grantLoginState having a value marks the read as done.
        if (page && !page->emptyView()) {
            testsupport::waitUntil(
                [&] { return page->logic()->state().grantLoginState.has_value(); });
            page->logic()->flushUpdates();
        }
        return page;
    }

    // Looks a child up by object name, as a QPushButton unless told otherwise. The result is null
    // when there is no such child of that type.
    template <class W = QPushButton> W *find(AccountSafetyPage *page, const char *name)
    {
        return page->findChild<W *>(QString::fromLatin1(name));
    }

    // Replaces the last toast with "-" before the click. Without it toastIs() could match the same
    // text left by an earlier tap, as in the frozen-account test where four taps expect one
    // notice.
    void tap(AccountSafetyPage *page, const char *name)
    {
        m_app->overlay()->toast(QStringLiteral("-"));
        QTest::mouseClick(find(page, name), Qt::LeftButton);
    }

    // Waits, since a toast may depend on an answer from the peer. It sees just the latest toast;
    // LostAnswerTest records them all where the number matters.
    bool toastIs(const QString &text)
    {
        return testsupport::waitUntil([&] { return m_app->overlay()->lastToast() == text; });
    }

    // Uses the child unchecked, so the page must show its full view and not an empty one. Call
    // flushUpdates() on the logic first when the state has just changed.
    static bool switchOn(AccountSafetyPage *page)
    {
        return page->findChild<QPushButton *>("algorithmSwitch")->property("on").toBool();
    }

    // Declared first and so destroyed last, after the peer and the application that were started
    // with it.
    QTemporaryDir m_dir;
    PeerServer m_peer;
    // Filled in by startPeerSockets(). The fixture uses both servers but does not delete them.
    TradeServer *m_trade = nullptr;
    QuoteServer *m_quote = nullptr;
    std::unique_ptr<MyApp> m_app;
    // Set when the settings dialog opens and not cleared when it closes.
    SettingDialog *m_dialog = nullptr;
};

class AccountSafetyTest : public AccountSafetyFixture, public ::testing::Test
{
protected:
    // Passing a fatal failure on makes gtest skip the test body. TearDown() still runs then, with
    // m_app possibly empty.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(setUpPeer()); }
    void TearDown() override { tearDownPeer(); }
};

// One starting state of the algorithm switch and what a single tap should do to it. `status` is
// both the value sent and the value stored afterwards: 1 for on, 2 for off.
struct SwitchCase
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    QString email;
    bool shownOn;
    int status;
    const char *toast;
};

class AlgorithmSwitchTest : public AccountSafetyFixture, public ::testing::TestWithParam<SwitchCase>
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(setUpPeer()); }
    void TearDown() override { tearDownPeer(); }
};

// A user and whether the account-closing section is shown to that user once the stored record is
// read.
struct SectionCase
{
    const char *name;
    QString email;
    bool shown;
};

class CloseSectionTest : public AccountSafetyFixture, public ::testing::TestWithParam<SectionCase>
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(setUpPeer()); }
    void TearDown() override { tearDownPeer(); }
};

TEST_P(AlgorithmSwitchTest, TapAsksTheServerThenStoresTheAnswerBeforeTheEvent)
{
    const SwitchCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAs(c.email));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    // The position is checked before the tap as well, so the change at the end is known to come
    // from the tap.
    EXPECT_EQ(switchOn(page), c.shownOn);
    EXPECT_EQ(find(page, "algorithmSwitch")->property("picture").toString(),
              c.shownOn ? AccountSafetyPage::kSwitchOn : AccountSafetyPage::kSwitchOff);

    // Listeners of the event read the stored user again: they must see the new value.
    std::optional<qint64> seenByListener;
    // Counted apart from the value seen, so that a missing event and an event with an empty value
    // can be told apart.
    int events = 0;
    auto sub = eventbus().on<EventAlgorithmSwitch>([&](const EventAlgorithmSwitch &) {
        ++events;
        // The database is read while the event is being handled. Were the event raised before the
        // save, the "on" case would read 1 here and not the expected 2.
        seenByListener = storedUser().algorithmState;
    });
    tap(page, "algorithmSwitch");
    // The count must be exactly 1, so a tap that sent twice would be noticed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kSwitch) == 1; }));
    EXPECT_EQ(m_peer.lastRequest(kSwitch).json.value("status").toInt(), c.status);
    EXPECT_TRUE(toastIs(QString::fromUtf8(c.toast)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events == 1; }));
    // -99 is none of the expected states, so a missing value fails the comparison.
    EXPECT_EQ(seenByListener.value_or(-99), c.status);
    EXPECT_EQ(storedUser().algorithmState.value_or(-99), c.status);
    page->logic()->flushUpdates();
    // On means exactly 1. In the "on" case the status becomes 2 and the switch must show off.
    EXPECT_EQ(switchOn(page), c.status == 1);
}

// Only a user whose state is on is asked to switch off: shown on, the tap sends 2. Absent, off and
// zero are all shown off and send 1.
INSTANTIATE_TEST_SUITE_P(
    States, AlgorithmSwitchTest,
    ::testing::Values(
        SwitchCase { "absent", SafetyModes::algoAbsentEmail, false, 1, "算法交易已开启！" },
        SwitchCase { "on", SafetyModes::algoOnEmail, true, 2, "算法交易已关闭！" },
        SwitchCase { "off", SafetyModes::algoOffEmail, false, 1, "算法交易已开启！" },
        SwitchCase { "zero", QStringLiteral("demo@quorvex.test"), false, 1, "算法交易已开启！" }),
    [](const ::testing::TestParamInfo<SwitchCase> &info) { return std::string(info.param.name); });

TEST_F(AccountSafetyTest, DisabledSwitchToastsAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::algoDisabledEmail));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(switchOn(page));
    tap(page, "algorithmSwitch");
    EXPECT_TRUE(toastIs(QStringLiteral("算法交易已禁用！")));
    // Gives a request sent by mistake time to reach the peer before the count is taken.
    testsupport::drainEvents(20);
    EXPECT_EQ(m_peer.requestCount(kSwitch), 0);
    // The disabled state 3 is shown as off, yet a tap neither sends nor stores anything, unlike
    // the ordinary off state 2.
    EXPECT_EQ(storedUser().algorithmState.value_or(-99), 3);
}

TEST_F(AccountSafetyTest, RefusedOrFailedSwitchStoresNothingAndKeepsThePosition)
{
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::algoOffEmail));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    int events = 0;
    auto sub = eventbus().on<EventAlgorithmSwitch>([&](const EventAlgorithmSwitch &) { ++events; });
    // Shortened after the login, which keeps the longer limits. The unanswered request below has
    // to run into this timeout before its toast can appear.
    HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(1000),
                                            testsupport::scaledMs(1000));
    // A refusal: one fixed text whatever the server said, and the switch is free at once.
    m_peer.injectFault(kSwitch, PeerFault::errorEnvelope(QStringLiteral("1"), "参数错误"), 1);
    tap(page, "algorithmSwitch");
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kSwitch) == 1; }));
    EXPECT_TRUE(toastIs(QStringLiteral("算法交易设置失败！")));
    // Checked without waiting: a refusal is a definite answer, so the switch must already be free
    // when the toast is there.
    EXPECT_FALSE(page->logic()->switchPending());
    page->logic()->flushUpdates();
    EXPECT_FALSE(switchOn(page));
    EXPECT_EQ(storedUser().algorithmState.value_or(-99), 2);

    // No answer: whether it switched is not known. Told so; the switch is held until the user
    // read back from the server shows where it stands (here: not switched).
    m_peer.injectFault(kSwitch, PeerFault::noAnswer(), 1);
    tap(page, "algorithmSwitch");
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kSwitch) == 2; }));
    // The text differs from the refusal's, because a request without an answer may still have been
    // carried out.
    EXPECT_TRUE(toastIs(HttpManager::unknownOutcomeText()));
    // Here a wait is needed, as the hold ends with the user being read back and not with the
    // timeout.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !page->logic()->switchPending(); }));
    page->logic()->flushUpdates();
    EXPECT_FALSE(switchOn(page));
    EXPECT_EQ(storedUser().algorithmState.value_or(-99), 2);
    m_peer.clearFaults();
    testsupport::drainEvents();
    // The refusal raised no event. The one counted comes from the user read back after the lost
    // answer.
    EXPECT_EQ(events, 1) << "order entry reads the user read back";

    // The switch works again afterwards.
    tap(page, "algorithmSwitch");
    // Also shows that neither the refusal nor the lost answer left the switch held.
    EXPECT_TRUE(toastIs(QStringLiteral("算法交易已开启！")));
}

TEST_F(AccountSafetyTest, StoredUserWithoutPhoneStillGetsTheNewStateBeforeTheEvent)
{
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::algoOffEmail));
    // A stored row without a phone number.
    DBUser user = storedUser();
    // The row is saved without a number before the tab opens, so the page reads it that way.
    // Storing the new state must therefore not depend on a phone number.
    user.mobile.reset();
    QFuture<int> cleared = DBManager::getInstance()->saveUserByDBUser(user);
    ASSERT_TRUE(testsupport::waitUntil([&] { return cleared.isFinished(); }));
    ASSERT_FALSE(storedUser().mobile.has_value());

    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    std::optional<qint64> seenByListener;
    auto sub = eventbus().on<EventAlgorithmSwitch>(
        [&](const EventAlgorithmSwitch &) { seenByListener = storedUser().algorithmState; });
    tap(page, "algorithmSwitch");
    EXPECT_TRUE(toastIs(QStringLiteral("算法交易已开启！")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return seenByListener.has_value(); }));
    EXPECT_EQ(seenByListener.value_or(-99), 1);
    EXPECT_EQ(storedUser().algorithmState.value_or(-99), 1);
    // Storing the switch state must leave the empty phone field as it was.
    EXPECT_FALSE(storedUser().mobile.has_value());
}

TEST_F(AccountSafetyTest, FrozenAccountGetsTheNoticeOnEverySwitchAndModify)
{
    ASSERT_NO_FATAL_FAILURE(startAs(peer::SettingModes::frozenEmail));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    // Covers both switches and both password buttons. tap() clears the toast each time, so each of
    // the four has to raise the notice itself.
    for (const char *name :
         { "algorithmSwitch", "grantSwitch", "modifyTradePwdButton", "modifyLoginPwdButton" }) {
        SCOPED_TRACE(name);
        tap(page, name);
        EXPECT_TRUE(toastIs(kFrozen));
        // The settings dialog is still on top, so no password or grant dialog has opened over it.
        EXPECT_EQ(m_app->overlay()->topDialog(), m_dialog);
    }
    testsupport::drainEvents();
    EXPECT_EQ(m_peer.requestCount(kSwitch), 0);
    // A frozen account may not apply for closing.
    EXPECT_FALSE(find<QWidget>(page, "closeAccountSection")->isVisibleTo(page));
}

TEST_P(CloseSectionTest, ShownOnlyWhereTheUserMayCloseTheAccount)
{
    ASSERT_NO_FATAL_FAILURE(startAs(GetParam().email));
    // Until the stored user is read the tab cannot tell: an institution never sees the section
    // come and go.
    AccountSafetyPage *page = openAccountTab([](AccountSafetyPage *unread) {
        // A failed ASSERT in the lambda returns from the lambda alone; the rest of the test goes
        // on.
        ASSERT_FALSE(unread->logic()->state().grantLoginState.has_value())
            << "the stored user is answered on a later turn of the event loop";
        // isVisibleTo() tells whether the section would show if the page did, so the answer does
        // not depend on the window itself being visible.
        EXPECT_FALSE(unread->findChild<QWidget *>("closeAccountSection")->isVisibleTo(unread));
    });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(find<QWidget>(page, "closeAccountSection")->isVisibleTo(page), GetParam().shown);
}

// The organisation user must not see the section, the personal user must. Both start with it
// hidden until their record is read.
INSTANTIATE_TEST_SUITE_P(
    Roles, CloseSectionTest,
    ::testing::Values(SectionCase { "organisation", SafetyModes::organEmail, false },
                      SectionCase { "minusOne", SafetyModes::personEmail, true }),
    [](const ::testing::TestParamInfo<SectionCase> &info) { return std::string(info.param.name); });

TEST_F(AccountSafetyTest, ClosingAfterCancelThenConfirmEndsTheSessionWithoutLoginOut)
{
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::personEmail));
    // Set to true beforehand so that the false read at the end can come only from the closing.
    SharedPrefs::set(PrefKeys::emailLogin, true);
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    QLabel *tip = find<QLabel>(page, "closeAccountTip");
    // Two line breaks mean the hint has three lines.
    EXPECT_EQ(tip->toolTip().count('\n'), 2);
    // The information icon is the picture, not a glyph of whatever font is installed.
    EXPECT_TRUE(tip->text().isEmpty());
    // Compares the size without the screen's pixel ratio, so the check holds on scaled displays
    // too.
    EXPECT_EQ(tip->pixmap().deviceIndependentSize(), QSizeF(21, 21));

    // "取消" sends nothing.
    tap(page, "closeAccountButton");
    CommonDialog *confirm = nullptr;
    // The confirmation is recognised by its type. While the settings dialog is on top the cast
    // gives null and the wait goes on.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        confirm = qobject_cast<CommonDialog *>(m_app->overlay()->topDialog());
        return confirm != nullptr;
    }));
    EXPECT_EQ(confirm->title(), "账户注销");
    EXPECT_EQ(confirm->content(), "确定要销户吗?");
    QTest::mouseClick(confirm->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->topDialog() == m_dialog; }));
    // Without this pause a request sent by "取消" could still be on its way when the count is read.
    testsupport::drainEvents(20);
    EXPECT_EQ(m_peer.requestCount(kCloseUser), 0);

    // "确定": the application, then the local end of the session.
    tap(page, "closeAccountButton");
    // The lambda overwrites `confirm`, which until then still points to the cancelled dialog.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        confirm = qobject_cast<CommonDialog *>(m_app->overlay()->topDialog());
        return confirm != nullptr;
    }));
    QTest::mouseClick(confirm->findChild<QPushButton *>("okButton"), Qt::LeftButton);
    ASSERT_TRUE(reaches(QStringLiteral("/login")));
    // A count of 1 covers both rounds: none from the cancelled one, one from the confirmed one.
    EXPECT_EQ(m_peer.requestCount(kCloseUser), 1);
    EXPECT_EQ(m_app->overlay()->lastToast(), "销户申请已提交!");
    // The settings dialog beneath has to go as well, not just the confirmation.
    EXPECT_EQ(m_app->overlay()->dialogCount(), 0);
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin));
    // The server sees a socket close somewhat later than the client closes it, hence the waits.
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_trade->clientCount() == 0; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 0; }));
    testsupport::drainEvents(20);
    // The session is ended on the client's side, with no log-out request after the accepted
    // closing.
    EXPECT_EQ(m_peer.requestCount(kLoginOut), 0);
    // The tab's logic must leave the registry with the session, so that the next user does not get
    // this one's state.
    EXPECT_EQ(kit::Registry::instance().find<AccountSafetyLogic>(), nullptr);
}

TEST_F(AccountSafetyTest, RefusedClosingShowsTheServerMessageAndTheSessionGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::personEmail));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    m_peer.injectFault(kCloseUser, PeerFault::errorEnvelope(QStringLiteral("1"), "请先清空持仓"));
    tap(page, "closeAccountButton");
    CommonDialog *confirm = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        confirm = qobject_cast<CommonDialog *>(m_app->overlay()->topDialog());
        return confirm != nullptr;
    }));
    // Calls the dialog's own confirm() where the test above clicks the button.
    confirm->confirm();
    EXPECT_TRUE(toastIs(QStringLiteral("请先清空持仓")));
    EXPECT_EQ(route(), "/main");
    EXPECT_EQ(m_app->overlay()->topDialog(), m_dialog);
    // Both sockets stay connected, which together with the route shows that the refusal did not
    // end the session.
    EXPECT_EQ(m_trade->clientCount(), 1);
    EXPECT_EQ(m_quote->clientCount(), 1);
}

TEST_F(AccountSafetyTest, ViewFollowsTheAccountStateAndOpenAccountOpensTheConfiguredPage)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->emptyView(), nullptr);
    EXPECT_NE(find(page, "modifyTradePwdButton"), nullptr);

    // A reference to the live session state. Writing loginType through it stands for the account
    // states without a new login: 2 gives the full page, 1 the view asking for the trade login, 0
    // the view for opening an account.
    MainState &session = kit::Registry::instance().find<MainLogic>()->state();
    session.loginType = 1;
    // The view is chosen when the tab opens, so it has to be tapped again after the state changes.
    page = retapAccountTab();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(qobject_cast<UnLoginAccountPage *>(page->emptyView()), nullptr);
    EXPECT_EQ(page->emptyView()->findChild<QLabel *>("emptyText")->text(),
              "登录交易账户后查看详情");

    session.loginType = 0;
    page = retapAccountTab();
    ASSERT_NE(page, nullptr);
    auto *unopen = qobject_cast<UnopenAccountPage *>(page->emptyView());
    ASSERT_NE(unopen, nullptr);
    QList<QUrl> opened;
    // Catches the address, so no browser is started. The lambda refers to a local list and is
    // removed again in tearDownPeer().
    AppTool::setUrlOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    QTest::mouseClick(unopen->button(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toString(), "https://open.quorvex.test/apply");
    // Puts the logged-in state back before the tear-down closes the session.
    session.loginType = 2;
}

// --- password changes and the automatic-login grant ---------------------------------------

struct PasswordCase
{
    const char *name;
    const char *button;
    QString path;
    bool withAccountNo;
    const char *success;
};

class PasswordChangeTest : public AccountSafetyFixture,
                           public ::testing::TestWithParam<PasswordCase>
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(setUpPeer()); }
    void TearDown() override { tearDownPeer(); }

    // Opens the dialog through its button and returns null if it does not come up in time.
    ModifyPwdDialog *openDialog(AccountSafetyPage *page, const char *button)
    {
        tap(page, button);
        ModifyPwdDialog *dialog = nullptr;
        testsupport::waitUntil([&] {
            dialog = qobject_cast<ModifyPwdDialog *>(m_app->overlay()->topDialog());
            return dialog != nullptr;
        });
        return dialog;
    }

    static QLineEdit *field(QWidget *dialog, const char *name)
    {
        return dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
    }

    // Sets the texts directly, without key events. The filter on typed white space is tested apart
    // from this.
    void fill(QWidget *dialog, const QString &oldPwd, const QString &newPwd, const QString &again)
    {
        field(dialog, "passwordField")->setText(oldPwd);
        field(dialog, "newPasswordField")->setText(newPwd);
        field(dialog, "affirmPasswordField")->setText(again);
    }

    // Clears the last toast for the same reason as tap(), since the "请输入旧密码" check comes up twice
    // in the table.
    void confirm(QWidget *dialog)
    {
        m_app->overlay()->toast(QStringLiteral("-"));
        QTest::mouseClick(dialog->findChild<QPushButton *>("confirmButton"), Qt::LeftButton);
    }
};

TEST_P(PasswordChangeTest, ChecksInOrderKeepsFieldsOnRefusalAndEndsTheSessionOnSuccess)
{
    const PasswordCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::personEmail));
    SharedPrefs::set(PrefKeys::emailLogin, true);
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    ModifyPwdDialog *dialog = openDialog(page, c.button);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(field(dialog, "passwordField")->echoMode(), QLineEdit::Password);

    // The checks, first failing one only; nothing is sent.
    const struct
    {
        QString oldPwd, newPwd, again;
        const char *toast;
    } checks[] = {
        { "", "", "", "请输入旧密码" },
        { "old", "", "", "请输入新密码" },
        { "old", "new123", "", "请再次输入新密码" },
        { "old", "new123", "new124", "两次输入的密码不一致" },
        { "", "new123", "new123", "请输入旧密码" },
    };
    // One dialog is used for all five rows, so a failed check must leave it open. The last row has
    // matching new passwords and no old one, and so shows that the old password is still asked
    // for.
    for (const auto &check : checks) {
        fill(dialog, check.oldPwd, check.newPwd, check.again);
        confirm(dialog);
        EXPECT_TRUE(toastIs(QString::fromUtf8(check.toast))) << check.toast;
    }
    testsupport::drainEvents(20);
    // None of the five failed checks may reach the server, whichever field was at fault.
    EXPECT_EQ(m_peer.requestCount(c.path), 0);

    // White space is refused as it is typed.
    QLineEdit *newField = field(dialog, "newPasswordField");
    newField->clear();
    newField->setFocus();
    // Types key by key, as the filter works on input: the space is dropped and the letter after it
    // still arrives, giving "abc".
    QTest::keyClicks(newField, QStringLiteral("ab c"));
    EXPECT_EQ(newField->text(), "abc");

    // A refusal shows the server's message and keeps the dialog with its fields.
    fill(dialog, QStringLiteral("wrong1"), QStringLiteral("Fresh1234"),
         QStringLiteral("Fresh1234"));
    confirm(dialog);
    EXPECT_TRUE(toastIs(QStringLiteral("原密码错误")));
    // The same dialog object is on top, so the fields were kept and not filled again in a new one.
    EXPECT_EQ(m_app->overlay()->topDialog(), dialog);
    EXPECT_EQ(field(dialog, "passwordField")->text(), "wrong1");

    // The close icon closes it; the next one starts empty.
    QTest::mouseClick(dialog->findChild<CrossButton *>(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->topDialog() == m_dialog; }));
    // The old pointer must not be used after the close icon, so the dialog is fetched again.
    dialog = openDialog(page, c.button);
    ASSERT_NE(dialog, nullptr);
    for (const char *name : { "passwordField", "newPasswordField", "affirmPasswordField" })
        EXPECT_TRUE(field(dialog, name)->text().isEmpty()) << name;

    // Success: the body as typed, in order; the session ends.
    const QString oldPwd
        = c.withAccountNo ? peer::StateA::demoTradePassword() : peer::StateA::demoPassword();
    fill(dialog, oldPwd, QStringLiteral("Fresh1234"), QStringLiteral("Fresh1234"));
    confirm(dialog);
    ASSERT_TRUE(reaches(QStringLiteral("/login")));
    EXPECT_EQ(m_app->overlay()->lastToast(), QString::fromUtf8(c.success));
    const PeerRequest sent = m_peer.lastRequest(c.path);
    // Cuts the list to the form's own fields, 4 with the account number and 3 without. The
    // parameters that follow are common to requests and are not checked here.
    QStringList keys = sent.bodyKeys().mid(0, c.withAccountNo ? 4 : 3);
    QStringList expected = { "oldPwd", "newPwd", "repeatNewPwd" };
    if (c.withAccountNo)
        expected << "accountNo";
    EXPECT_EQ(keys, expected);
    // Looks through the whole body, so the login form may not carry the account number further
    // back either.
    EXPECT_EQ(sent.bodyKeys().contains("accountNo"), c.withAccountNo);
    // The old password arrives just as it was entered, unlike the grant dialog, which sends a
    // digest.
    EXPECT_EQ(sent.json.value("oldPwd").toString(), oldPwd);
    EXPECT_EQ(sent.json.value("repeatNewPwd").toString(), "Fresh1234");
    if (c.withAccountNo) {
        EXPECT_FALSE(sent.json.value("accountNo").toString().isEmpty());
    }
    // The settings dialog has closed together with the password dialog.
    EXPECT_EQ(m_app->overlay()->dialogCount(), 0);
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin));
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_trade->clientCount() == 0; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 0; }));
}

// The change dialogs show every hint and caption whole in both languages and stay inside the
// window; the Chinese dialog keeps its width.
TEST_P(PasswordChangeTest, DialogReadsWholeInBothLanguages)
{
    const PasswordCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::personEmail));
    // Chinese comes first, and the flag `!english` tells the check to hold that dialog to its
    // fixed width.
    for (const bool english : { false, true }) {
        SCOPED_TRACE(english ? "en_US" : "zh_CN");
        // The language changes while no dialog is open, so the tab and the dialog below are built
        // with the new texts.
        Messages::instance()->switchLanguage(english);
        testsupport::drainEvents();
        AccountSafetyPage *page = openAccountTab();
        ASSERT_NE(page, nullptr);
        ModifyPwdDialog *dialog = openDialog(page, c.button);
        ASSERT_NE(dialog, nullptr);
        testsupport::drainEvents();
        testsupport::expectDialogReadsWhole(dialog, !english, dialog->window()->width());
        // Closes the settings dialog too, since openAccountTab() begins from the rail and the next
        // round needs it rebuilt.
        m_app->overlay()->closeAll();
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->dialogCount() == 0; }));
    }
    // Puts the shared Messages object back to Chinese for whatever runs after this test.
    Messages::instance()->switchLanguage(false);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PasswordChangeTest,
    ::testing::Values(PasswordCase { "login", "modifyLoginPwdButton",
                                     QStringLiteral("FinanceAppAPI/users/modifyPwd"), false,
                                     "登录密码修改成功" },
                      PasswordCase { "trade", "modifyTradePwdButton",
                                     QStringLiteral("FinanceAppAPI/users/modifyPwdByAccount"), true,
                                     "交易密码修改成功" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AccountSafetyTest, GrantAndRevokeSendOnlyTheDigestAndStoreTheAcceptedGrant)
{
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::personEmail));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    // The one switch serves both ways: the same dialog comes up whether the grant is about to be
    // given or taken back.
    const auto openGrant = [&] {
        tap(page, "grantSwitch");
        AuthorizeTradePage *dialog = nullptr;
        testsupport::waitUntil([&] {
            dialog = qobject_cast<AuthorizeTradePage *>(m_app->overlay()->topDialog());
            return dialog != nullptr;
        });
        return dialog;
    };
    // Clears the toast before each press, so that a message from the previous attempt cannot be
    // taken for the new one.
    const auto confirm = [&](AuthorizeTradePage *dialog, const QString &password) {
        dialog->findChild<QLineEdit *>("passwordField")->setText(password);
        m_app->overlay()->toast(QStringLiteral("-"));
        QTest::mouseClick(dialog->findChild<QPushButton *>("confirmButton"), Qt::LeftButton);
    };
    const QString grant = QStringLiteral("FinanceAppAPI/user/setGrantLogin");
    const QString revoke = QStringLiteral("FinanceAppAPI/user/cancelGrantLogin");
    // The password digest followed by the common parameters, in order. The whole body is compared
    // with this list, so one extra field would fail the test.
    const QStringList onlyPwd
        = QStringList { "pwd" } + QStringList { "marketNo", "versionNo", "token", "uid", "lang" };
    // The form of an MD5 digest in lower-case hex: 32 characters and nothing before or after.
    const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));

    AuthorizeTradePage *dialog = openGrant();
    ASSERT_NE(dialog, nullptr);
    confirm(dialog, QString());
    EXPECT_TRUE(toastIs(QStringLiteral("请输入交易密码")));
    confirm(dialog, QStringLiteral("Wrong999"));
    EXPECT_TRUE(toastIs(QStringLiteral("交易密码错误")));
    EXPECT_EQ(m_app->overlay()->topDialog(), dialog);
    // An absent value and 0 both count as not granted, so the refused attempt has stored nothing.
    EXPECT_EQ(storedUser().grantLoginState.value_or(0), 0);

    confirm(dialog, peer::StateA::demoTradePassword());
    EXPECT_TRUE(toastIs(QStringLiteral("设置授权成功")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->topDialog() == m_dialog; }));
    // Two requests for three presses: the wrong password and the right one. The empty field was
    // stopped before sending.
    EXPECT_EQ(m_peer.requestCount(grant), 2);
    EXPECT_EQ(m_peer.lastRequest(grant).bodyKeys(), onlyPwd);
    EXPECT_EQ(m_peer.lastRequest(grant).json.value("pwd").toString(),
              QxUtils::stringMD5(peer::StateA::demoTradePassword()));
    // Checks the form as well, so the comparison above cannot pass on some other output of
    // stringMD5().
    EXPECT_TRUE(digest.match(m_peer.lastRequest(grant).json.value("pwd").toString()).hasMatch());
    // 1 is stored for a grant and 2 for a revoked one. The write may finish after the toast and
    // the closing of the dialog, so it is waited for.
    EXPECT_TRUE(testsupport::waitUntil([] { return storedUser().grantLoginState == 1; }));
    page->logic()->flushUpdates();
    EXPECT_TRUE(find(page, "grantSwitch")->property("on").toBool());

    // Granted now: the same dialog revokes.
    dialog = openGrant();
    ASSERT_NE(dialog, nullptr);
    // The dialog for revoking is a new one and must not show the password typed for the grant.
    EXPECT_TRUE(dialog->findChild<QLineEdit *>("passwordField")->text().isEmpty());
    confirm(dialog, peer::StateA::demoTradePassword());
    EXPECT_TRUE(toastIs(QStringLiteral("解除授权成功")));
    EXPECT_EQ(m_peer.requestCount(revoke), 1);
    EXPECT_EQ(m_peer.lastRequest(revoke).bodyKeys(), onlyPwd);
    // Revoking stores 2 and does not go back to the 0 or absent value from before the grant.
    EXPECT_TRUE(testsupport::waitUntil([] { return storedUser().grantLoginState == 2; }));
    page->logic()->flushUpdates();
    EXPECT_FALSE(find(page, "grantSwitch")->property("on").toBool());
}

TEST_F(AccountSafetyTest, GrantDialogTakesEnterToSubmitAndEscToClose)
{
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::personEmail));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    const QString grant = QStringLiteral("FinanceAppAPI/user/setGrantLogin");
    const auto openGrant = [&] {
        tap(page, "grantSwitch");
        AuthorizeTradePage *dialog = nullptr;
        testsupport::waitUntil([&] {
            dialog = qobject_cast<AuthorizeTradePage *>(m_app->overlay()->topDialog());
            return dialog != nullptr;
        });
        return dialog;
    };

    AuthorizeTradePage *dialog = openGrant();
    ASSERT_NE(dialog, nullptr);
    auto *field = dialog->findChild<QLineEdit *>("passwordField");
    field->setText(QStringLiteral("typed1"));
    // The key goes to the password field, where the focus is while typing, and must still close
    // the dialog around it.
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->topDialog() == m_dialog; }));
    // Escape leaves with a password typed in, so nothing may have been sent for it.
    EXPECT_EQ(m_peer.requestCount(grant), 0);

    dialog = openGrant();
    ASSERT_NE(dialog, nullptr);
    field = dialog->findChild<QLineEdit *>("passwordField");
    field->setText(peer::StateA::demoTradePassword());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(toastIs(QStringLiteral("设置授权成功")));
    // One request in total, so Enter neither submits twice nor sends what was typed before Escape.
    EXPECT_EQ(m_peer.requestCount(grant), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->topDialog() == m_dialog; }));
}

TEST_F(AccountSafetyTest, DialogsClosedByAnExpiredSessionReopenEmpty)
{
    ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::personEmail));
    AccountSafetyPage *page = openAccountTab();
    ASSERT_NE(page, nullptr);
    tap(page, "modifyLoginPwdButton");
    ModifyPwdDialog *dialog = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        dialog = qobject_cast<ModifyPwdDialog *>(m_app->overlay()->topDialog());
        return dialog != nullptr;
    }));
    // Turns null when the dialog object is destroyed. Waiting for that proves more than the dialog
    // being out of sight: the typed text is gone with it.
    QPointer<ModifyPwdDialog> typedInto(dialog);
    dialog->findChild<QLineEdit *>("passwordField")->setText(QStringLiteral("typed1"));

    // The server ends the session: every dialog goes, and with it what was typed.
    m_app->overlay()->closeAll();
    ASSERT_TRUE(testsupport::waitUntil([&] { return typedInto.isNull(); }));

    // The settings dialog was closed too, so the way starts again from the rail and not from
    // retapAccountTab().
    page = openAccountTab();
    ASSERT_NE(page, nullptr);
    tap(page, "modifyLoginPwdButton");
    ASSERT_TRUE(testsupport::waitUntil([&] {
        dialog = qobject_cast<ModifyPwdDialog *>(m_app->overlay()->topDialog());
        return dialog != nullptr;
    }));
    EXPECT_TRUE(dialog->findChild<QLineEdit *>("passwordField")->text().isEmpty());
}

// --- e-mail and phone change ---------------------------------------------------------------

TEST(ContactMasks, EmailAndPhoneKeepOnlyTheirEnds)
{
    const struct
    {
        QString value, masked;
    } emails[] = {
        { "a@x.com", "a****a@x.com" },
        { "abcdef@quorvex.test", "a****f@quorvex.test" },
        { "ab@x.cn", "a****b@x.cn" },
    };
    for (const auto &c : emails)
        EXPECT_EQ(ModifyEmailPage::maskEmail(c.value), c.masked) << c.value.toStdString();
    const struct
    {
        QString value, masked;
    } phones[] = {
        { "13812345678", "138****5678" },
        { "852123456789", "852****6789" },
        { "1234567890", "1****0" },
        { "61234567", "6****7" },
    };
    // The numbers of 11 and 12 digits keep the first three and the last four. Those of 8 and 10
    // digits keep one at each end, so "1234567890" becomes "1****0".
    for (const auto &c : phones)
        EXPECT_EQ(ModifyPhonePage::maskPhone(c.value), c.masked) << c.value.toStdString();
}

// Tests of the e-mail and phone dialogs, which are reached from the basic information tab. Each
// test begins logged in with the personal user and finds the codes the peer sent in m_mailed.
class ContactChangeTest : public AccountSafetyFixture, public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(setUpPeer());
        // The tests read the real code here in place of opening a mailbox. The hook refers to this
        // fixture and stays set while the peer is in use.
        m_peer.state<peer::StateA>().codeSent = [this](const QString &email, const QString &code) {
            m_mailed.append({ email, code });
        };
        ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::personEmail));
    }
    void TearDown() override { tearDownPeer(); }

    // Rail settings → the basic information tab (the first) → "修改" of `row`.
    template <class Page> Page *openChange(const char *button)
    {
        // Reuses the settings dialog if it is already open. A test that closes it must set
        // m_dialog to null, or the next call works on a dialog that is gone.
        if (!m_dialog) {
            auto *main = qobject_cast<MainPage *>(m_app->router()->currentPage());
            SideNavigation *rail = main->rail();
            QTest::mouseClick(rail, Qt::LeftButton, {}, rail->settingRect().center());
            testsupport::waitUntil([&] {
                m_dialog = qobject_cast<SettingDialog *>(m_app->overlay()->topDialog());
                return m_dialog != nullptr;
            });
        }
        if (!m_dialog)
            return nullptr;
        QTest::mouseClick(m_dialog->headline()->segments()->item(0), Qt::LeftButton);
        m_dialog->headline()->logic()->flushUpdates();
        m_basic = qobject_cast<BasicInfoPage *>(m_dialog->headline()->body());
        if (!m_basic)
            return nullptr;
        // Needs the button to exist on the tab, as the result of findChild is used unchecked.
        QTest::mouseClick(m_basic->findChild<QPushButton *>(button), Qt::LeftButton);
        Page *page = nullptr;
        // The cast to the wanted page type gives null while the settings dialog is still on top.
        testsupport::waitUntil([&] {
            page = qobject_cast<Page *>(m_app->overlay()->topDialog());
            return page != nullptr;
        });
        // Shortens the countdown's tick so that it runs to its end within the test.
        if (page)
            page->setTickInterval(15);
        return page;
    }

    // The counterpart of tap() for dialogs, with the same clearing of the last toast.
    void press(QWidget *page, const char *name)
    {
        m_app->overlay()->toast(QStringLiteral("-"));
        QTest::mouseClick(page->findChild<QPushButton *>(name), Qt::LeftButton);
    }

    static QLineEdit *field(QWidget *page, const char *name)
    {
        return page->findChild<QLineEdit *>(QString::fromLatin1(name));
    }

    MainState &mainState() { return kit::Registry::instance().find<MainLogic>()->state(); }

    // Pairs of address and code in the order sent, so the index tells which request a code belongs
    // to.
    QList<QPair<QString, QString>> m_mailed;
    BasicInfoPage *m_basic = nullptr;
};

TEST_F(ContactChangeTest, EmailChangeChecksCountsDownAndChangesOnlyTheSessionUser)
{
    // Kept for the last check, which compares the stored record with the address from before the
    // change.
    const QString oldMail = mainState().user->mail.value_or(QString());
    auto *page = openChange<ModifyEmailPage>("modifyEmailButton");
    ASSERT_NE(page, nullptr);
    // The box shows the masked address from the session user, not the full one.
    EXPECT_EQ(field(page, "oldEmailBox")->text(), mainState().user->mailNo.value_or(QString()));

    // A malformed address: neither a code nor a change is asked for.
    field(page, "newEmailField")->setText(QStringLiteral("not-an-address"));
    // Both buttons give the same message. press() clears it in between, so the second button has
    // to raise its own.
    press(page, "codeButton");
    EXPECT_TRUE(toastIs(QStringLiteral("请输入正确的邮箱格式")));
    press(page, "confirmButton");
    EXPECT_TRUE(toastIs(QStringLiteral("请输入正确的邮箱格式")));
    const QString newMail = QStringLiteral("n@quorvex.test");
    field(page, "newEmailField")->setText(newMail);
    // The address is well formed now, so the next check in line, the empty code, is the one that
    // answers.
    press(page, "confirmButton");
    EXPECT_TRUE(toastIs(QStringLiteral("请输入验证码")));
    EXPECT_EQ(m_peer.requestCount("FinanceAppAPI/users/modifyMail"), 0);

    // The code goes to the new address; the countdown follows the server's acceptance.
    auto *code = page->findChild<QPushButton *>("codeButton");
    EXPECT_EQ(code->text(), "获取验证码");
    press(page, "codeButton");
    EXPECT_TRUE(toastIs(QStringLiteral("验证码已发送至您的邮箱")));
    ASSERT_EQ(m_mailed.size(), 1);
    EXPECT_EQ(m_mailed[0].first, newMail);
    // The seconds left as the button shows them, counting down (a busy machine may show a
    // second too briefly to be seen), until the button is free again.
    QList<int> seconds;
    // Polled until the countdown is over. A caption such as "59S" is cut to 59 and recorded when
    // it differs from the last one. The idle caption ends the wait only once a number has been
    // seen, because the button may still show it before the countdown begins.
    const auto countdown = [&] {
        const QString text = code->text();
        if (text.endsWith(QLatin1Char('S'))) {
            const int left = text.chopped(1).toInt();
            if (seconds.isEmpty() || seconds.last() != left)
                seconds << left;
            EXPECT_FALSE(code->isEnabled()) << text.toStdString();
        }
        return text == QStringLiteral("获取验证码") && !seconds.isEmpty();
    };
    ASSERT_TRUE(testsupport::waitUntil(countdown));
    EXPECT_TRUE(code->isEnabled());
    ASSERT_FALSE(seconds.isEmpty());
    // The first number caught may be below 60, since the polling can miss the start.
    EXPECT_LE(seconds.first(), 60);
    EXPECT_GE(seconds.first(), 1);
    // Read backwards, falling seconds must rise: 60, 59, 57 becomes 57, 59, 60.
    EXPECT_TRUE(std::is_sorted(seconds.rbegin(), seconds.rend()))
        << "the seconds only fall";
    // At least two different numbers, as a single one would pass the order check without having
    // counted.
    EXPECT_GE(seconds.size(), 2);

    // A wrong code is refused and keeps the texts; the right one changes the session user.
    field(page, "codeField")->setText(QStringLiteral("000000"));
    press(page, "confirmButton");
    EXPECT_TRUE(toastIs(QStringLiteral("验证码错误")));
    // The address stays in its field, so the user can ask for a new code without typing it again.
    EXPECT_EQ(field(page, "newEmailField")->text(), newMail);
    // The button must be usable a second time after its countdown. The code taken below is the
    // second one, at index 1.
    press(page, "codeButton");
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_mailed.size() == 2; }));
    field(page, "codeField")->setText(m_mailed[1].second);
    press(page, "confirmButton");
    EXPECT_TRUE(toastIs(QStringLiteral("邮箱修改成功")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->topDialog() == m_dialog; }));
    const PeerRequest sent = m_peer.lastRequest("FinanceAppAPI/users/modifyMail");
    // The form's own fields come first, the common parameters after them.
    EXPECT_EQ(sent.bodyKeys().mid(0, 2), (QStringList { "mail", "code" }));
    EXPECT_EQ(mainState().user->mail, newMail);
    // The mask of the new address: "n" is both the first and the last character before the @.
    EXPECT_EQ(mainState().user->mailNo, QStringLiteral("n****n@quorvex.test"));
    // The tab beneath the closed dialog has to follow the session user without being opened again.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return m_basic->findChild<QLineEdit *>("emailBox")->text() == "n****n@quorvex.test";
    }));
    EXPECT_EQ(storedUser().mail, oldMail) << "the stored record keeps the old address";
}

TEST_F(ContactChangeTest, PhoneChangeSendsTheChosenAreaCodeAndStoresTheUser)
{
    auto *splash = kit::Registry::instance().find<SplashLogic>();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->state().loadInitConfig.has_value());
    // A reference to the live list from the start-up data. The test edits it in place, and the
    // next pop-up is built from the edited list.
    QList<LoadCountryType> &countries = splash->state().loadInitConfig->countryTypeList;
    auto *page = openChange<ModifyPhonePage>("modifyPhoneButton");
    ASSERT_NE(page, nullptr);
    auto *areaBox = page->findChild<QPushButton *>("areaCodeBox");
    EXPECT_EQ(areaBox->text(), "(+86) 中国");
    // The down arrow is the terminal's picture at the box's right end.
    auto *arrow = areaBox->findChild<QLabel *>("areaCodeArrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_FALSE(arrow->pixmap().isNull());
    EXPECT_TRUE(areaBox->rect().contains(arrow->geometry()));
    // The arrow has to lie within the last 32 pixels of the box.
    EXPECT_GE(arrow->geometry().left(), areaBox->width() - 32);

    // The checks; then the code goes to the current address without a check.
    press(page, "confirmButton");
    EXPECT_TRUE(toastIs(QStringLiteral("请输入验证码")));
    field(page, "codeField")->setText(QStringLiteral("1"));
    press(page, "confirmButton");
    EXPECT_TRUE(toastIs(QStringLiteral("请输入新手机号")));
    QLineEdit *phone = field(page, "phoneField");
    phone->setFocus();
    // Letters, the space and the hyphen are dropped as they are typed, which leaves the nine
    // digits.
    QTest::keyClicks(phone, QStringLiteral("61a2 345-678"));
    EXPECT_EQ(phone->text(), "612345678") << "digits only";
    press(page, "codeButton");
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_mailed.size() == 1; }));
    // The code for a phone change is mailed to the user's current address, as the dialog has no
    // address field of its own.
    EXPECT_EQ(m_mailed[0].first, mainState().user->mail.value_or(QString()));

    // The pop-up: 20 per country up to 15, else 300; a row chooses its code.
    const QList<LoadCountryType> all = countries;
    // Together with the loop below this brings the list to exactly 10 countries, whatever the peer
    // delivered, so the height must be 10 × 20 = 200.
    while (countries.size() > 10)
        countries.removeLast();
    while (countries.size() < 10) {
        LoadCountryType extra = all.first();
        // The codes start at 900 plus the current size, which keeps the added entries apart from
        // each other.
        extra.countryCode = QString::number(900 + countries.size());
        countries.append(extra);
    }
    QTest::mouseClick(page->findChild<QPushButton *>("areaCodeBox"), Qt::LeftButton);
    auto *popup = PopToastManager::instance()->currentLayer()
        ? PopToastManager::instance()->currentLayer()->findChild<MyPopAreaCodePage *>()
        : nullptr;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->height(), 200);
    // Closed before the list changes, because an open pop-up was sized for the list it was opened
    // with.
    PopToastManager::instance()->dissmiss();
    // 40 countries are well above 15. At 20 each they would need 800, so the fixed height of 300
    // applies.
    while (countries.size() < 40)
        countries.append(countries.first());
    QTest::mouseClick(page->findChild<QPushButton *>("areaCodeBox"), Qt::LeftButton);
    popup = PopToastManager::instance()->currentLayer()->findChild<MyPopAreaCodePage *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->height(), 300);
    LoadCountryType hongKong;
    hongKong.countryCode = QStringLiteral("852");
    hongKong.name = QStringLiteral("中国香港");
    // Brings back the peer's list and puts one known entry in front, so that the first row's text
    // and code are certain.
    countries = all;
    countries.prepend(hongKong);
    PopToastManager::instance()->dissmiss();
    QTest::mouseClick(page->findChild<QPushButton *>("areaCodeBox"), Qt::LeftButton);
    popup = PopToastManager::instance()->currentLayer()->findChild<MyPopAreaCodePage *>();
    ASSERT_NE(popup, nullptr);
    // value(0) gives null when there are no rows, where indexing would go out of range.
    QPushButton *first = popup->findChildren<QPushButton *>("areaCodeRow").value(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "(+852)中国香港");
    QTest::mouseClick(first, Qt::LeftButton);
    // Choosing a row has to close the pop-up as well as fill the box.
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    EXPECT_TRUE(
        page->findChild<QPushButton *>("areaCodeBox")->text().startsWith("(+852) 中国香港"));

    // The code mailed earlier is still the right one, as the pop-up steps in between asked for no
    // other.
    field(page, "codeField")->setText(m_mailed[0].second);
    phone->setText(QStringLiteral("61234567"));
    press(page, "confirmButton");
    EXPECT_TRUE(toastIs(QStringLiteral("手机号修改成功")));
    const PeerRequest sent = m_peer.lastRequest("FinanceAppAPI/users/modifyMobile");
    EXPECT_EQ(sent.bodyKeys().mid(0, 3), (QStringList { "mobile", "mobileType", "code" }));
    // The area code has to travel as a JSON string. toString() on a number would give an empty
    // text, so this tells the two mistakes apart.
    EXPECT_TRUE(sent.json.value("mobileType").isString());
    EXPECT_EQ(sent.json.value("mobileType").toString(), "852");
    // The session keeps the masked number while the stored record below gets the full one. For an
    // e-mail change the stored record is left alone.
    EXPECT_EQ(mainState().user->mobileNo, QStringLiteral("6****7"));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return m_basic->findChild<QLineEdit *>("phoneBox")->text() == "6****7"; }));
    EXPECT_TRUE(testsupport::waitUntil([] { return storedUser().mobile == "61234567"; }));
}

// Both contact change dialogs show every hint and caption whole in both languages and stay
// inside the window; the Chinese dialogs keep their width.
TEST_F(ContactChangeTest, DialogsReadWholeInBothLanguages)
{
    for (const bool english : { false, true }) {
        Messages::instance()->switchLanguage(english);
        testsupport::drainEvents();
        for (const char *button : { "modifyEmailButton", "modifyPhoneButton" }) {
            SCOPED_TRACE(std::string(english ? "en_US " : "zh_CN ") + button);
            // The two pages have different types, so one branch is cast to give the conditional
            // expression the common type QWidget.
            QWidget *page = std::string(button) == "modifyEmailButton"
                ? static_cast<QWidget *>(openChange<ModifyEmailPage>(button))
                : openChange<ModifyPhonePage>(button);
            ASSERT_NE(page, nullptr);
            testsupport::drainEvents();
            testsupport::expectDialogReadsWhole(page, !english, page->window()->width());
            // Closes just the change dialog. The settings dialog stays for the second button.
            m_app->overlay()->closeTop();
            ASSERT_TRUE(
                testsupport::waitUntil([&] { return m_app->overlay()->topDialog() == m_dialog; }));
        }
        m_app->overlay()->closeAll();
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->dialogCount() == 0; }));
        // Makes openChange() open a new settings dialog, so its texts are built in the next
        // language.
        m_dialog = nullptr;
    }
    Messages::instance()->switchLanguage(false);
}

// --- account changes whose answer is lost ---------------------------------------------------

// One account change of the settings dialog, reached as the user does.
struct LostAnswerCase
{
    const char *name;
    QString path;
    const char *told; // what the user is told: the road's own text, or the unknown text
    const char *success; // never shown
    bool endsSession; // the session ends (the old password or the account may be gone)
};

// gtest finds this by argument-dependent lookup and prints the name. Without it a failing
// parameter would be shown as raw bytes.
void PrintTo(const LostAnswerCase &c, std::ostream *os) { *os << c.name; }

class LostAnswerTest : public AccountSafetyFixture, public ::testing::TestWithParam<LostAnswerCase>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(setUpPeer());
        ASSERT_NO_FATAL_FAILURE(startAs(SafetyModes::algoOffEmail));
        // Keeps each toast, as the overlay remembers just the last one and the test has to count
        // them. The connection goes with the overlay, which is destroyed in the tear-down before
        // m_toasts.
        QObject::connect(m_app->overlay(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
    }
    void TearDown() override { tearDownPeer(); }

    template <class W> W *top() { return qobject_cast<W *>(m_app->overlay()->topDialog()); }
    // Waits for a dialog of type W to be on top. It returns null when the time runs out, so
    // callers assert on it.
    template <class W> W *awaitTop()
    {
        W *w = nullptr;
        testsupport::waitUntil([&] { return (w = top<W>()) != nullptr; });
        return w;
    }
    static void type(QWidget *dialog, const char *name, const QString &text)
    {
        // A field that is not there is passed over silently. The change would then not be sent,
        // and the request count in the test would show it.
        if (auto *field = dialog->findChild<QLineEdit *>(QString::fromLatin1(name)))
            field->setText(text);
    }
    // Opens the change's form, filled in; the settings dialog and its tab stay beneath.
    void reach(const QString &path)
    {
        // The path ending picks the form. The algorithm switch matches none of the branches,
        // because its button is on the page that is already open.
        AccountSafetyPage *page = openAccountTab();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->emptyView(), nullptr) << "the trade account is logged in";
        m_page = page;
        if (path.endsWith("modifyPwd") || path.endsWith("modifyPwdByAccount")) {
            // The endings do not overlap: "modifyPwdByAccount" does not end in "modifyPwd", so it
            // is taken as the trade password.
            const bool login = path.endsWith("modifyPwd");
            tap(page, login ? "modifyLoginPwdButton" : "modifyTradePwdButton");
            auto *dialog = awaitTop<ModifyPwdDialog>();
            ASSERT_NE(dialog, nullptr);
            type(dialog, "passwordField",
                 login ? peer::StateA::demoPassword() : peer::StateA::demoTradePassword());
            type(dialog, "newPasswordField", "Newpass1");
            type(dialog, "affirmPasswordField", "Newpass1");
        } else if (path.endsWith("setGrantLogin")) {
            tap(page, "grantSwitch");
            auto *dialog = awaitTop<AuthorizeTradePage>();
            ASSERT_NE(dialog, nullptr);
            type(dialog, "passwordField", peer::StateA::demoTradePassword());
        } else if (path.endsWith("closeUser")) {
            tap(page, "closeAccountButton");
            ASSERT_NE(awaitTop<CommonDialog>(), nullptr);
        } else if (path.endsWith("modifyMail") || path.endsWith("modifyMobile")) {
            const bool mail = path.endsWith("modifyMail");
            // The contact changes start from the first tab, so the account tab opened above is
            // left here.
            QTest::mouseClick(m_dialog->headline()->segments()->item(0), Qt::LeftButton);
            m_dialog->headline()->logic()->flushUpdates();
            auto *basic = qobject_cast<BasicInfoPage *>(m_dialog->headline()->body());
            ASSERT_NE(basic, nullptr);
            QTest::mouseClick(
                basic->findChild<QPushButton *>(mail ? "modifyEmailButton" : "modifyPhoneButton"),
                Qt::LeftButton);
            QWidget *dialog = mail ? static_cast<QWidget *>(awaitTop<ModifyEmailPage>())
                                   : awaitTop<ModifyPhonePage>();
            ASSERT_NE(dialog, nullptr);
            // The code is taken from the peer's state without pressing the code button, so no
            // toast or countdown from that step gets in the way.
            const QString address = QStringLiteral("n@quorvex.test");
            type(dialog, mail ? "newEmailField" : "phoneField",
                 mail ? address : QStringLiteral("61234567"));
            // The code the server e-mailed (to the new address for an e-mail change).
            type(dialog, "codeField",
                 m_peer.state<peer::StateA>().sendCode(mail ? address : SafetyModes::algoOffEmail));
        }
    }

    // The button whose press sends the change.
    QWidget *sendButton(const QString &path)
    {
        // The form is the top dialog, except for the algorithm switch, which has none and is
        // looked up on the page. The closing confirmation names its button differently from the
        // other forms.
        QWidget *form = m_app->overlay()->topDialog();
        if (path.endsWith("openAlgorithmState"))
            return m_page ? find(m_page, "algorithmSwitch") : nullptr;
        const char *name = path.endsWith("closeUser") ? "okButton" : "confirmButton";
        return form ? form->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
    }

    // A guarded pointer, as the page may be replaced when reach() goes to another tab or when the
    // session ends.
    QPointer<AccountSafetyPage> m_page;
    QStringList m_toasts;
};

// The server carries the change out and the connection drops before its answer. The user
// double-presses, then presses again once told: one request, the outcome told once and never
// as a success or a refusal, the form gone (or its switch held) until the user read back from
// the server shows the change.
TEST_P(LostAnswerTest, OneRequestToldOnceNoRearmAndTheServersStateShown)
{
    const LostAnswerCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(reach(c.path));
    const QString userPath = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");
    // The login may already have loaded the user, so later the count is compared with this value
    // and not with 0.
    const int userLoads = m_peer.requestCount(userPath);
    // The user read back arrives late: a press meanwhile must not send.
    m_peer.injectFault(userPath, PeerFault::delay(600), 1);
    HttpManager::getInstance()->dropConnections();
    m_peer.injectFault(c.path, PeerFault::actThenClose(), -1);
    // Drops whatever was shown while the form was opened and filled.
    m_toasts.clear();

    // A double press, then Enter and one more press once told, all through the window where
    // the button was.
    QWidget *button = sendButton(c.path);
    ASSERT_NE(button, nullptr);
    // The window and the point are taken before the press, as the button may be gone with its form
    // afterwards.
    QWidget *top = button->window();
    const QPoint at = button->mapTo(top, button->rect().center());
    // Sent to the window and not to the button. The second press therefore reaches whatever lies
    // at that spot by then, as a real one would.
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at);
    const QString told = QString::fromUtf8(c.told);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_toasts.contains(told); }));
    testsupport::drainEvents();
    // Enter and the extra press come once the outcome is told. With the user read back delayed by
    // 600 ms, the switch should still be held, and a form that stayed open would send again.
    QTest::keyClick(top->windowHandle(), Qt::Key_Return);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    // Leaves time for an unwanted second request to reach the peer before it is counted.
    testsupport::pause(300);
    testsupport::drainEvents();

    // The double press, Enter and the last press together may have sent just one request.
    EXPECT_EQ(m_peer.requestCount(c.path), 1);
    EXPECT_EQ(m_toasts.count(told), 1) << m_toasts.join(" | ").toStdString();
    EXPECT_FALSE(m_toasts.contains(QString::fromUtf8(c.success)));
    // The peer has already changed the password, so a resent request would be refused with this
    // text. Its absence shows that the change was not repeated.
    EXPECT_FALSE(m_toasts.contains(QStringLiteral("原密码错误")));
    // After a password change or a closing the user has to log in again, so there is no page left
    // on which to check the state.
    if (c.endsSession) {
        EXPECT_TRUE(reaches(QStringLiteral("/login")));
        return;
    }
    EXPECT_EQ(route(), "/main");
    EXPECT_EQ(m_app->overlay()->topDialog(), m_dialog) << "the change's form has closed";
    // The user is read back and shows what the server holds.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(userPath) > userLoads; }));
    if (c.path.endsWith("setGrantLogin")) {
        EXPECT_TRUE(testsupport::waitUntil([] { return storedUser().grantLoginState == 1; }));
        // Flushes on each poll, because the page takes up the stored value at a moment the test
        // cannot know.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            m_page->logic()->flushUpdates();
            return find(m_page, "grantSwitch")->property("on").toBool();
        }));
    } else if (c.path.endsWith("openAlgorithmState")) {
        EXPECT_TRUE(testsupport::waitUntil([] { return storedUser().algorithmState == 1; }));
        EXPECT_TRUE(testsupport::waitUntil([&] {
            m_page->logic()->flushUpdates();
            return switchOn(m_page);
        }));
    } else if (c.path.endsWith("modifyMail")) {
        // Here the stored record does get the new address, because the whole user was loaded from
        // the server. After an answered change it keeps the old one.
        EXPECT_TRUE(testsupport::waitUntil([] { return storedUser().mail == "n@quorvex.test"; }));
    }
}

// The two passwords and the closing end the session, the other four return to the settings dialog.
// In each row the success text is the one the answered change would have shown, so it must not
// appear.
INSTANTIATE_TEST_SUITE_P(
    Changes, LostAnswerTest,
    ::testing::Values(
        LostAnswerCase { "login_password", QStringLiteral("FinanceAppAPI/users/modifyPwd"),
                         "密码修改结果未知，请重新登录确认", "登录密码修改成功", true },
        LostAnswerCase { "trade_password", QStringLiteral("FinanceAppAPI/users/modifyPwdByAccount"),
                         "密码修改结果未知，请重新登录确认", "交易密码修改成功", true },
        LostAnswerCase { "grant", QStringLiteral("FinanceAppAPI/user/setGrantLogin"),
                         "请求结果未知，请核对记录后再操作", "设置授权成功", false },
        LostAnswerCase { "algorithm_switch",
                         QStringLiteral("FinanceAppAPI/user/openAlgorithmState"),
                         "请求结果未知，请核对记录后再操作", "算法交易已开启！", false },
        LostAnswerCase { "email", QStringLiteral("FinanceAppAPI/users/modifyMail"),
                         "请求结果未知，请核对记录后再操作", "邮箱修改成功", false },
        LostAnswerCase { "phone", QStringLiteral("FinanceAppAPI/users/modifyMobile"),
                         "请求结果未知，请核对记录后再操作", "手机号修改成功", false },
        LostAnswerCase { "account_closing", QStringLiteral("FinanceAppAPI/user/closeUser"),
                         "请求结果未知，请核对记录后再操作", "销户申请已提交!", true }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
