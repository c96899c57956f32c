// The settings dialog in the running terminal's own composition (MyApp, logged in against the
// test peer): opened by the rail's settings button, its tabs, the language and theme switches
// of the whole terminal, the version check and the log-out with both sockets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "caption_fit.h"
#include "common/color/qx_color_config.h"
#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "common/tool/theme_utils.h"
#include "dialog/update/update_front_page.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "my_app.h"
#include "pages/login/login_logic.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/setting/account_safety_logic.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/basic_info_logic.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/modify_phone_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/select_language_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_display_page.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/setting/theme_set_page.h"
#include "pages/setting/version_info_logic.h"
#include "pages/setting/version_info_page.h"
#include "pages/stock/stock_page.h"
#include "peer_fault.h"
#include "peer_session.h"
#include "setting_modes.h"
#include "state_a.h"
#include "test_support.h"
#include "theme_support.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/http/http_manager.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/cross_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/thin_scroll_bar.h"

namespace {

// Path as the peer counts it. requestCount and injectFault take this string as their key, so it
// has to match the path the terminal requests; with a different spelling the counts would stay at
// 0 and the waits on them would run out.
const QString kSettingLoginOut = QStringLiteral("FinanceAppAPI/user/loginOut");
const QString kVersion = QStringLiteral("FinanceAppAPI/version/queryAppVersion");

// Each test gets a new fixture with its own folder, peer and servers, while the singletons
// (messages, HTTP manager, theme, registry, sockets) live on through the whole process. What a
// test or SetUp changes in them is therefore put back in TearDown. The terminal itself is not
// started here: each test calls startAs with the account it needs.
class SettingDialogTest : public ::testing::Test
{
protected:
    // A fatal failure in here makes gtest skip the test body but still run TearDown, which
    // therefore has to cope with an m_app that was not created.
    void SetUp() override
    {
        // The Chinese tables, whichever test ran before in this process (or none).
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ASSERT_TRUE(testsupport::startPeerSockets(m_peer, m_trade, m_quote));
        // Host and port are read from the running servers, so this has to follow startPeerSockets.
        // The peer gets them under the names of the two socket services, before any terminal logs
        // in.
        m_peer.setSocketAddress(QStringLiteral("tradestock"), m_trade->host(), m_trade->port());
        m_peer.setSocketAddress(QStringLiteral("hqsocket"), m_quote->host(), m_quote->port());
        // Installed before startAs builds MyApp, so that the terminal is composed with the test
        // peer as its deployment from the start.
        DeploymentSettings::install(m_peer.deployment());
        // First value connect, second receive, scaled like the other test times. Two tests shorten
        // them further to get through an unanswered request sooner; TearDown restores the
        // defaults.
        HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(3000),
                                                testsupport::scaledMs(5000));
        // An empty printer keeps the HTTP log out of the test output.
        HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
        // Set once more after the session was prepared, because the tests compare captions with
        // Chinese text unless they switch the language themselves.
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        // A short delay for theme updates, so that tests which switch the theme need not wait the
        // 250 that TearDown sets again.
        ThemeUtils::setUpdateDelay(20);
    }

    void TearDown() override
    {
        // The socket managers are singletons and would outlive the terminal, so their connections
        // are ended first, while everything they may report to still exists.
        SocketManager::instance()->closeSocket();
        MQSocketManager::instance()->disconnect();
        // The terminal goes before the registry is cleared: its pages and dialogs still have their
        // controllers while they are being destroyed.
        m_app.reset();
        kit::Registry::instance().clear();
        // Lets deletions and calls queued by the steps above run now, while the database and the
        // configuration are still there, and not in the middle of the next test.
        testsupport::drainEvents();
        DBManager::closeConnection();
        HttpManager::getInstance()->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                                                HttpManager::defaultReceiveTimeoutMs);
        DeploymentSettings::reset();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        // A test may end in the light theme, as the one on the account tab's scroll bar does.
        // Without this the next test would start light, and its checks on the dark starting state
        // would fail.
        ThemeUtils::apply(ThemeUtils::Mode::Dark, ThemeUtils::darkData());
        ThemeUtils::setUpdateDelay(250);
        SharedPrefs::useMemoryStore();
    }

    QString route() const { return m_app->router()->current(); }
    // Polls the route until it matches and returns false when the time is up. It does not fail the
    // test by itself, so the caller decides with ASSERT or EXPECT.
    bool reaches(const QString &target, int timeoutMs = testsupport::kWaitCeilingMs)
    {
        return testsupport::waitUntil([&] { return route() == target; }, timeoutMs);
    }

    // Starts the terminal and logs in as `email`; `tradeLogin` for users with a trade account.
    void startAs(const QString &email, bool tradeLogin = true)
    {
        // The ASSERTs in this method only leave the method, not the test. Callers wrap it in
        // ASSERT_NO_FATAL_FAILURE so that a failed login ends the test instead of letting it run
        // on without a main page.
        m_app = std::make_unique<MyApp>();
        m_app->build();
        m_app->onWindowReady();
        ASSERT_TRUE(reaches(QStringLiteral("/login")));
        // Looked up only after the route is reached, since the login controller is registered
        // along with its page.
        auto *logic = kit::Registry::instance().find<LoginLogic>();
        ASSERT_NE(logic, nullptr);
        // A reference into the controller, not a copy: the wait for step 2 below sees the change
        // the controller makes when the first login is answered.
        LoginState &s = logic->state();
        ASSERT_EQ(s.step, 1);
        // The e-mail form is type 2. The change is asked for only from another type, as it could
        // otherwise move the form away from the one needed.
        if (s.loginType != 2)
            logic->changeLoginType();
        s.emailController->setText(email);
        s.passwordController->setText(peer::StateA::demoPassword());
        // The captcha is taken from the controller's own state, so no picture has to be read. It
        // is entered in upper case, and the login has to accept that.
        s.imageCaptchaController->setText(s.emailImageCode.toUpper());
        logic->emailLogin();
        if (tradeLogin) {
            // Step 2 is the trade account form. It is reached only after the peer has accepted the
            // e-mail login, and it has a captcha of its own.
            ASSERT_TRUE(testsupport::waitUntil([&] { return s.step == 2; }));
            s.accountPwdController->setText(peer::StateA::demoTradePassword());
            s.accountCaptchaController->setText(s.accountImageCode);
            logic->accountLogin();
        }
        ASSERT_TRUE(reaches(QStringLiteral("/main")));
        // With a trade account the main page also brings up both sockets. Waiting for them here
        // gives the tests a fixed starting point, such as one client on each server before a
        // log-out.
        if (tradeLogin) {
            ASSERT_TRUE(testsupport::waitUntil(
                [] { return SocketManager::instance()->heartbeatRunning(); }));
            ASSERT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 1; }));
        }
        // The session user is read from the database.
        ASSERT_TRUE(testsupport::waitUntil([] {
            // The controller may not be registered yet, or may be without its user, so both are
            // checked in every round of the poll. The basic information tab reads this user.
            auto *main = kit::Registry::instance().find<MainLogic>();
            return main && main->state().user.has_value();
        }));
    }

    // Null when the current page is not the main page. The callers use the result unchecked, so
    // they need the terminal to be on /main.
    MainPage *mainPage() const { return qobject_cast<MainPage *>(m_app->router()->currentPage()); }

    // Taps the rail's settings button; the dialog it opened.
    SettingDialog *openSettings()
    {
        // The rail gives its settings button as a rectangle, not as a widget, so the click goes to
        // the rail itself at the centre of that rectangle.
        SideNavigation *rail = mainPage()->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->settingRect().center());
        SettingDialog *dialog = nullptr;
        // The result of the wait is dropped on purpose: on a timeout dialog is still null and is
        // returned as such. ASSERT cannot be used in a function that returns a value, so each
        // caller asserts on the pointer.
        testsupport::waitUntil([&] {
            dialog = qobject_cast<SettingDialog *>(m_app->overlay()->topDialog());
            return dialog != nullptr;
        });
        return dialog;
    }

    // Clicks a tab and applies the headline's pending update at once, so body() already gives the
    // new tab when this returns. Even a tap on the tab already shown replaces the body, so
    // pointers to the earlier page must not be used afterwards.
    static void tapTab(SettingDialog *dialog, int index)
    {
        QTest::mouseClick(dialog->headline()->segments()->item(index), Qt::LeftButton);
        dialog->headline()->logic()->flushUpdates();
    }

    // Null when the tab shown has another page type, so it also serves as the check of which tab
    // is open. Tests call it anew after each tap or redraw, because the page may have been
    // replaced.
    template <class T> static T *body(SettingDialog *dialog)
    {
        return qobject_cast<T *>(dialog->headline()->body());
    }

    // Members are destroyed in reverse order: the terminal first, then the peer, and last the
    // folder with the files they use. Keep m_app at the end and m_dir at the front.
    QTemporaryDir m_dir;
    PeerServer m_peer;
    // Both servers are filled in by startPeerSockets and are not deleted by the fixture.
    TradeServer *m_trade = nullptr;
    QuoteServer *m_quote = nullptr;
    std::unique_ptr<MyApp> m_app;
};

// True as soon as one of the four controllers looked up is still registered, so a false means that
// the headline, basic information, display and version controllers have all gone. The account
// tab's controller is not part of the answer.
bool tabControllersRegistered()
{
    auto &r = kit::Registry::instance();
    return r.find<SettingHeadlineLogic>() || r.find<BasicInfoLogic>()
        || r.find<SettingDisplayLogic>() || r.find<VersionInfoLogic>();
}

// Opens the dialog twice and closes it in two ways, by its icon and by a tap on the mask. Both
// have to remove the controllers, or the second opening would come up on the tab left last.
TEST_F(SettingDialogTest, RailButtonOpensTheDialogOnItsFirstTabAndEveryTabIsReachable)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), QSize(528, 416));
    EXPECT_EQ(dialog->findChild<BaseDialogTitleBar *>()->title(), "设置");
    ButtonSegmentPage *segments = dialog->headline()->segments();
    EXPECT_EQ(segments->titleAt(0), "基本信息");
    EXPECT_EQ(segments->titleAt(3), "版本信息");
    EXPECT_NE(body<BasicInfoPage>(dialog), nullptr);

    tapTab(dialog, 1);
    EXPECT_EQ(dialog->headline()->body()->objectName(), "AccountSafetyPage");
    tapTab(dialog, 2);
    EXPECT_NE(body<SettingDisplayPage>(dialog), nullptr);
    tapTab(dialog, 3);
    ASSERT_NE(body<VersionInfoPage>(dialog), nullptr);
    EXPECT_EQ(dialog->headline()->segments()->selectedIndex(), 3);
    // fromRgba reads the number as alpha, red, green, blue: FF FC BD 31 is an opaque colour with
    // red 252, green 189 and blue 49.
    EXPECT_EQ(dialog->headline()->segments()->titleColorAt(3), QColor::fromRgba(0xFFFCBD31u));

    // Closed by its close icon on the version tab: the next opening is on the first tab again,
    // with new controllers.
    VersionInfoLogic *before = kit::Registry::instance().find<VersionInfoLogic>();
    // Proves that the version controller was registered while its tab was shown, so that its
    // absence after closing means something.
    ASSERT_NE(before, nullptr);
    QTest::mouseClick(dialog->findChild<BaseDialogTitleBar *>()->findChild<CrossButton *>(),
                      Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->dialogCount() == 0; }));
    // Gone at once, before the panel itself is deleted.
    EXPECT_FALSE(tabControllersRegistered());

    dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->headline()->logic()->state().segSelectIndex, 0);
    EXPECT_NE(body<BasicInfoPage>(dialog), nullptr);
    // A tab's controller is created only when the tab is first shown. The new dialog has shown
    // just the first tab, so a version controller found here would be one left from the dialog
    // before.
    EXPECT_EQ(kit::Registry::instance().find<VersionInfoLogic>(), nullptr);

    // Closed by a tap outside it.
    tapTab(dialog, 2);
    // The mask is the parent the dialog lies on. The point 2, 2 is in the mask's corner and clear
    // of the panel, so the click counts as one outside the dialog.
    QWidget *mask = dialog->parentWidget();
    ASSERT_NE(mask, nullptr);
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->dialogCount() == 0; }));
    EXPECT_FALSE(tabControllersRegistered());
}

// Every tab in either language, the account closing at the foot of the account tab included:
// no caption, value or button is cut, clipped by the panel or runs into its neighbour.
TEST_F(SettingDialogTest, EveryTabReadsWholeInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    for (const bool english : { false, true }) {
        // Switched before the dialog is opened, so that the dialog is built in this language; the
        // events drained next let the main window follow first.
        Messages::instance()->switchLanguage(english);
        testsupport::drainEvents();
        SettingDialog *dialog = openSettings();
        ASSERT_NE(dialog, nullptr);
        for (int tab = 0; tab < 4; ++tab) {
            tapTab(dialog, tab);
            if (tab == 1) {
                auto *safety = qobject_cast<AccountSafetyPage *>(dialog->headline()->body());
                ASSERT_NE(safety, nullptr);
                // The button comes with an update of the tab's controller, so each round applies
                // pending updates before looking for it. Without this wait the foot of the tab
                // could be measured before it exists.
                ASSERT_TRUE(testsupport::waitUntil([&] {
                    safety->logic()->flushUpdates();
                    auto *close = safety->findChild<QPushButton *>("closeAccountButton");
                    return close && close->isVisible();
                }));
            }
            if (tab == 2) {
                // Both rows are null until the display tab has built them, and the page is looked
                // up anew in each round in case it was replaced.
                ASSERT_TRUE(testsupport::waitUntil([&] {
                    auto *display = body<SettingDisplayPage>(dialog);
                    return display && display->languageRow() && display->themeRow();
                }));
            }
            // cutTexts compares captions with the geometry of their widgets, which is final only
            // when the layout has settled.
            ASSERT_TRUE(testsupport::settleLayout(dialog));
            const QStringList cut = testsupport::cutTexts(dialog);
            // EXPECT and not ASSERT, so that one run reports the cut captions of all tabs and both
            // languages.
            EXPECT_TRUE(cut.isEmpty()) << (english ? "en_US" : "zh_CN") << ", tab " << tab << ": "
                                       << cut.join(QLatin1Char('\n')).toStdString();
        }
        m_app->overlay()->closeAll();
        // openSettings returns whichever settings dialog is on top. The old one has to be gone
        // before the next round, or it would be taken for the new one.
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->dialogCount() == 0; }));
    }
    Messages::instance()->switchLanguage(false);
}

// The tab titles of the settings dialog are drawn at one size, each whole in its item: in
// English the longer "Account Settings" takes room from the shorter titles instead of shrinking.
TEST_F(SettingDialogTest, TabTitlesShareOneSizeAndReadWholeInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    for (const bool english : { false, true }) {
        SCOPED_TRACE(english ? "en_US" : "zh_CN");
        Messages::instance()->switchLanguage(english);
        testsupport::drainEvents();
        SettingDialog *dialog = openSettings();
        ASSERT_NE(dialog, nullptr);
        ButtonSegmentPage *segments = dialog->headline()->segments();
        ASSERT_EQ(segments->count(), 4);
        // Right edge of the item before, and so the x the next one must have. Four items of 132,
        // for example, would stand at 0, 132, 264 and 396 and end at 528.
        int right = 0;
        for (int i = 0; i < segments->count(); ++i) {
            SCOPED_TRACE(segments->titleAt(i).toStdString());
            EXPECT_EQ(segments->titlePixelSizeAt(i), 14);
            QFont font;
            font.setPixelSize(segments->titlePixelSizeAt(i));
            // The icon, its gap and the title, inside the item's edge line.
            QWidget *item = segments->item(i);
            // The left side is the icon's 16, the gap of 3 and the title's width; one pixel of the
            // item is kept for its edge line. An item 132 wide leaves 132 - 1 - 19 = 112 pixels
            // for its title.
            EXPECT_LE(16 + 3 + QFontMetrics(font).horizontalAdvance(segments->titleAt(i)),
                      item->width() - 1);
            EXPECT_EQ(item->x(), right) << "the items follow each other";
            right = item->x() + item->width();
        }
        EXPECT_LE(right, dialog->width());
        m_app->overlay()->closeAll();
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->dialogCount() == 0; }));
    }
    Messages::instance()->switchLanguage(false);
}

// The account tab in Chinese holds more than its panel: it scrolls on the terminal's thin bar,
// and scrolled to its foot, "账户注销" stands whole inside the dialog, in both themes.
TEST_F(SettingDialogTest, AccountTabScrollsToItsWholeFootOnTheThinBar)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    // The dark round comes first, as the terminal starts dark. The second switches the running
    // terminal, so the dialog is also seen in a window that was not built light. The theme stays
    // light at the end, and TearDown sets it back.
    for (const bool light : { false, true }) {
        SCOPED_TRACE(light ? "light, switched live" : "dark");
        if (light) {
            ASSERT_TRUE(testsupport::switchThemeLive(true));
        }
        SettingDialog *dialog = openSettings();
        ASSERT_NE(dialog, nullptr);
        tapTab(dialog, 1);
        auto *safety = body<AccountSafetyPage>(dialog);
        ASSERT_NE(safety, nullptr);
        QPushButton *close = nullptr;
        // close is set again in every round, because an update may replace the button; the pointer
        // kept is the one seen visible in the last round.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            safety->logic()->flushUpdates();
            close = safety->findChild<QPushButton *>("closeAccountButton");
            return close && close->isVisible();
        }));
        ASSERT_TRUE(testsupport::settleLayout(dialog));
        const QRect panel = dialog->rect();
        // mapTo gives the tab's top left corner in the dialog's coordinates, so the two rectangles
        // can be compared directly.
        EXPECT_TRUE(panel.contains(QRect(safety->mapTo(dialog, QPoint()), safety->size())))
            << "the tab fits its panel";
        auto *scroll = safety->findChild<QScrollArea *>("accountSafetyScroll");
        ASSERT_NE(scroll, nullptr);
        QScrollBar *bar = scroll->verticalScrollBar();
        // Fatal, because a tab that does not need to scroll would make the checks on the bar and
        // on the foot pointless.
        ASSERT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->sizeHint().width(), ThinScrollBar::kWidth);
        // The colour configuration is created anew in each round, so that the bar is compared with
        // the background of the theme then in use.
        EXPECT_GE(testsupport::barContrast(bar, QxColorConfig().color01), 2.5);
        bar->setValue(bar->maximum());
        ASSERT_TRUE(testsupport::settleLayout(dialog));
        // Settling the layout may change the range. Had the maximum grown after setValue, the bar
        // would no longer be at the foot and the position measured next would mean nothing.
        ASSERT_EQ(bar->value(), bar->maximum()) << "the foot is what the bar reaches";
        const QRect shown(close->mapTo(dialog, QPoint()), close->size());
        const QRect viewport(scroll->viewport()->mapTo(dialog, QPoint()),
                             scroll->viewport()->size());
        // The button has to lie in both rectangles: the scroll area cuts what leaves its viewport,
        // and the dialog cuts a viewport that reaches beyond the panel.
        EXPECT_TRUE(viewport.contains(shown) && panel.contains(shown))
            << shown.bottom() << " below " << std::min(viewport.bottom(), panel.bottom());
        m_app->overlay()->closeAll();
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_app->overlay()->dialogCount() == 0; }));
    }
}

// Two different new trade passwords: the refusal's toast leaves every field of the dialog in
// sight, the one it is about included.
TEST_F(SettingDialogTest, PasswordMismatchToastLeavesTheFieldsInSight)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 1);
    auto *safety = body<AccountSafetyPage>(dialog);
    ASSERT_NE(safety, nullptr);
    QTest::mouseClick(safety->findChild<QPushButton *>("modifyTradePwdButton"), Qt::LeftButton);
    QWidget *change = nullptr;
    // Until the change dialog opens, the settings dialog is still the top one, so the wait asks
    // for a dialog that is a different one.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        change = m_app->overlay()->topDialog();
        return change && change != dialog;
    }));
    testsupport::drainEvents();
    // Field names with what is typed into them. The two new passwords have the same length and
    // differ only in their last two characters, so the mismatch is what gets refused.
    const QList<std::pair<const char *, const char *>> typed {
        { "passwordField", "Trade888" },
        { "newPasswordField", "abc12345" },
        { "affirmPasswordField", "abc12399" },
    };
    for (const auto &[name, text] : typed) {
        auto *field = change->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        // Sent as key presses, so the text passes through the field as a user's typing would and
        // not straight in by setText.
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    QTest::mouseClick(change->findChild<QPushButton *>("confirmButton"), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(m_app->overlay()->lastToast(), tr_("两次输入的密码不一致"));
    QWidget *window = m_app->overlay()->window();
    // Only direct children of the window are searched. Qt keeps child widgets in stacking order,
    // so the last match is the toast on top.
    const auto toasts = window->findChildren<QLabel *>("kitToast", Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(toasts.isEmpty());
    const QRect toast(toasts.last()->mapTo(window, QPoint()), toasts.last()->size());
    EXPECT_TRUE(window->rect().contains(toast));
    // Toast and fields have different parents, so both are mapped to the window first. Every line
    // edit of the dialog is checked, not just the three that were filled.
    for (QLineEdit *field : change->findChildren<QLineEdit *>()) {
        const QRect box(field->mapTo(window, QPoint()), field->size());
        EXPECT_FALSE(toast.intersects(box)) << field->objectName().toStdString();
    }
}

// The view of a tab is made anew on each tap, but its controller stays as long as the dialog is
// open. The test marks the controller's state and looks for the mark in the new view.
TEST_F(SettingDialogTest, ReTappedTabKeepsItsControllerAndItsState)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 3);
    VersionInfoLogic *logic = body<VersionInfoPage>(dialog)->logic();
    // The controller's init read the build's display version once.
    EXPECT_EQ(logic->state().versionText, "2.2.9");
    EXPECT_EQ(body<VersionInfoPage>(dialog)->versionLine(), "版本：2.2.9");
    // Written straight into the state as a mark. A controller created anew would read the build's
    // version again and show 2.2.9 instead.
    logic->state().versionText = QStringLiteral("kept");
    QWidget *firstView = dialog->headline()->body();

    tapTab(dialog, 3); // the tab already shown
    // firstView is only compared and not dereferenced, since the widget it points to may be gone
    // after the tap.
    EXPECT_NE(dialog->headline()->body(), firstView);
    EXPECT_EQ(body<VersionInfoPage>(dialog)->logic(), logic);
    EXPECT_EQ(body<VersionInfoPage>(dialog)->versionLine(), "版本：kept");
    tapTab(dialog, 0);
    BasicInfoLogic *basic = body<BasicInfoPage>(dialog)->logic();
    tapTab(dialog, 3);
    EXPECT_EQ(body<VersionInfoPage>(dialog)->logic(), logic);
    tapTab(dialog, 0);
    EXPECT_EQ(body<BasicInfoPage>(dialog)->logic(), basic);
}

// Goes through the whole path of the switch: the click stores the choice and changes the tables at
// once, the event follows, and the open dialog and the main window redraw on it. The way back is
// tested in the same dialog.
TEST_F(SettingDialogTest, ChoosingALanguageStoresItFiresTheEventAndRedrawsEveryScreen)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 2);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return body<SettingDisplayPage>(dialog)->languageRow() != nullptr; }));
    int languageEvents = 0;
    auto sub = eventbus().on<EventLanguage>([&](const EventLanguage &) { ++languageEvents; });

    QTest::mouseClick(body<SettingDisplayPage>(dialog)->languageRow()->option(1), Qt::LeftButton);
    // Checked without a wait: the language and the stored value have to be set by the time the
    // click returns. Only the event and the redrawing may come later.
    EXPECT_TRUE(Messages::instance()->isEnglish());
    EXPECT_EQ(SharedPrefs::get(QStringLiteral("language")), QVariant(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return languageEvents == 1; }));
    testsupport::drainEvents();
    dialog->headline()->logic()->flushUpdates();
    // The dialog: head, tabs and the display tab itself, still the display tab.
    EXPECT_EQ(dialog->findChild<BaseDialogTitleBar *>()->title(), "Settings");
    EXPECT_EQ(dialog->headline()->segments()->titleAt(0), "Basic info");
    ASSERT_NE(body<SettingDisplayPage>(dialog), nullptr);
    // The redraw may have replaced the page, and a new one has its rows only after a while, so the
    // row is waited for again before it is used.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return body<SettingDisplayPage>(dialog)->languageRow() != nullptr; }));
    EXPECT_TRUE(body<SettingDisplayPage>(dialog)->languageRow()->option(1)->isChecked());
    // The main window behind it.
    auto *main = kit::Registry::instance().find<MainLogic>();
    // The result is ignored so that the next line can show the title actually found. value(0)
    // gives a default item for an empty list, so polling an unfilled list does no harm.
    testsupport::waitUntil([&] { return main->state().itemList.value(0).title == "Markets"; });
    EXPECT_EQ(main->state().itemList.value(0).title, "Markets");
    EXPECT_EQ(mainPage()->findChild<QLineEdit *>()->placeholderText(), "Search");

    // And back.
    QTest::mouseClick(body<SettingDisplayPage>(dialog)->languageRow()->option(0), Qt::LeftButton);
    EXPECT_FALSE(Messages::instance()->isEnglish());
    EXPECT_EQ(SharedPrefs::get(QStringLiteral("language")), QVariant(0));
    // The counter runs on from the first switch, so 2 means exactly one event for each choice.
    ASSERT_TRUE(testsupport::waitUntil([&] { return languageEvents == 2; }));
    dialog->headline()->logic()->flushUpdates();
    EXPECT_EQ(dialog->headline()->segments()->titleAt(0), "基本信息");
}

// The row's index and the stored number differ here: option 0 is dark and stored as 2, option 1 is
// light and stored as 1.
TEST_F(SettingDialogTest, ChoosingAThemeStoresItAndRedrawsTheDialogAndTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 2);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return body<SettingDisplayPage>(dialog)->themeRow() != nullptr; }));
    EXPECT_TRUE(body<SettingDisplayPage>(dialog)->themeRow()->option(0)->isChecked());
    // Taken from tab 1 while tab 2 is selected, so it is the background of an unselected tab and
    // changes with the theme alone.
    const QColor darkBackground = dialog->headline()->segments()->backgroundAt(1);
    int nightEvents = 0;
    auto sub = eventbus().on<EventNight>([&](const EventNight &) { ++nightEvents; });

    QTest::mouseClick(body<SettingDisplayPage>(dialog)->themeRow()->option(1), Qt::LeftButton);
    EXPECT_EQ(SPUtil::instance().get(), 1);
    EXPECT_EQ(ThemeUtils::appliedMode(), ThemeUtils::Mode::Light);
    ASSERT_TRUE(testsupport::waitUntil([&] { return nightEvents == 1; }));
    dialog->headline()->logic()->flushUpdates();
    ASSERT_NE(body<SettingDisplayPage>(dialog), nullptr) << "the tab shown stays";
    EXPECT_NE(dialog->headline()->segments()->backgroundAt(1), darkBackground);
    EXPECT_EQ(body<SettingDisplayPage>(dialog)->palette().color(QPalette::Window),
              QColor(0xFFFFFFFF));
    // The main window behind it, redrawn by its controller on EventNight.
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return mainPage()->palette().color(QPalette::Window) == QColor(0xFFF7F9FB); }));
    // The stock page behind it too (its colours were set when it was built).
    auto *stock = mainPage()->findChild<StockPage *>();
    ASSERT_NE(stock, nullptr);
    // The comparison is case-sensitive, so the style sheet has to hold the colour in lower case,
    // with the alpha in front.
    EXPECT_TRUE(stock->styleSheet().contains(QStringLiteral("#ffffffff")))
        << stock->styleSheet().toStdString();

    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return body<SettingDisplayPage>(dialog)->themeRow() != nullptr; }));
    QTest::mouseClick(body<SettingDisplayPage>(dialog)->themeRow()->option(0), Qt::LeftButton);
    EXPECT_EQ(SPUtil::instance().get(), 2);
    EXPECT_EQ(ThemeUtils::appliedMode(), ThemeUtils::Mode::Dark);
    ASSERT_TRUE(testsupport::waitUntil([&] { return nightEvents == 2; }));
}

// One tap after another on the same button, with the peer's answer changed in between. The tap has
// to show the indicator at once, and whatever comes back has to take it away again.
TEST_F(SettingDialogTest, VersionCheckAnswersAndFailuresEndTheIndicatorWithAMessage)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 3);
    // Needs the version tab to be shown. It returns when the peer has counted exactly one more
    // request, which means the request is out but its answer may still be on the way; the caller
    // waits for the outcome.
    auto check = [&] {
        auto *button = body<VersionInfoPage>(dialog)->findChild<QPushButton *>(
            QStringLiteral("checkUpdateButton"));
        const int before = m_peer.requestCount(kVersion);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(Loading::isShowing());
        EXPECT_TRUE(
            testsupport::waitUntil([&] { return m_peer.requestCount(kVersion) == before + 1; }));
    };
    // A reference to the peer's live state, so a mode set here applies to the next request.
    auto &modes = m_peer.state<peer::SettingModes>();

    modes.version = peer::VersionMode::Latest;
    check();
    ASSERT_TRUE(testsupport::waitUntil([] { return !Loading::isShowing(); }));
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return m_app->overlay()->lastToast() == "已是最新版本"; }));

    for (bool forced : { false, true }) {
        modes.version = forced ? peer::VersionMode::Forced : peer::VersionMode::Optional;
        check();
        UpdateFrontPage *update = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            update = qobject_cast<UpdateFrontPage *>(m_app->overlay()->topDialog());
            return update != nullptr;
        }));
        EXPECT_FALSE(Loading::isShowing());
        EXPECT_EQ(update->forced(), forced);
        EXPECT_EQ(update->versionName(), peer::SettingModes::newVersionName);
        EXPECT_EQ(update->url(), peer::SettingModes::newVersionUrl);
        // Takes the update dialog away so that the settings dialog is on top again and its button
        // can be tapped in the next round.
        m_app->overlay()->closeDialog(update);
        testsupport::drainEvents();
    }

    // A refusal, an unreadable answer and no answer at all: the indicator goes, a message
    // says why, and the button works again.
    HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(1000),
                                            testsupport::scaledMs(1000));
    // One way for the check to fail. mode makes the peer answer accordingly, fault damages the
    // answer of a single request if given, and toast is the message the user has to see.
    struct Failure
    {
        peer::VersionMode mode;
        std::optional<PeerFault> fault;
        QString toast;
    };
    // The second row fails through its fault although its mode is a normal answer. The third ends
    // only by the receive timeout, which is why the timeouts were shortened above.
    const Failure failures[] = {
        { peer::VersionMode::Refused, std::nullopt, peer::SettingModes::refusal },
        { peer::VersionMode::Latest, PeerFault::unreadableData(), HttpManager::badFormatText() },
        { peer::VersionMode::NoAnswer, std::nullopt, HttpManager::receiveTimeoutText() },
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.toast.toStdString());
        modes.version = f.mode;
        if (f.fault)
            m_peer.injectFault(kVersion, *f.fault);
        // Overwrites the last toast with a placeholder, so that a message left from the round
        // before cannot pass for the one expected now.
        m_app->overlay()->toast(QStringLiteral("-"));
        check();
        ASSERT_TRUE(testsupport::waitUntil([] { return !Loading::isShowing(); }));
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return m_app->overlay()->lastToast() == f.toast;
        })) << m_app->overlay()->lastToast().toStdString();
        EXPECT_EQ(m_app->overlay()->topDialog(), dialog);
    }
    // A normal check after the three failures shows that none of them left the button or the
    // indicator stuck.
    modes.version = peer::VersionMode::Latest;
    check();
    EXPECT_TRUE(testsupport::waitUntil([] { return !Loading::isShowing(); }));
}

// Logs in three users one after the other against the same peer, each in a terminal of its own,
// and compares the tab with the session user held by the main controller.
TEST_F(SettingDialogTest, BasicInformationShowsTheSessionUserAndRedrawsContactOnRefresh)
{
    struct Case
    {
        const char *email;
        // False for the user without a trade account: startAs then leaves out the second login
        // step and the waits for the sockets.
        bool tradeLogin;
        QString name;
        QString icon;
        QString userId;
        QString accountNo;
    };
    const Case cases[] = {
        { "demo@quorvex.test", true, "陈大文", "my_icon_man", "1001", "80012345" },
        { "setting-woman@quorvex.test", true, "周慧敏", "my_icon_woman", "1201", "80020001" },
        // No trade account; no gender given.
        { "nobody@quorvex.test", false, "李小龍", "my_icon_woman", "1002", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        ASSERT_NO_FATAL_FAILURE(startAs(QString::fromLatin1(c.email), c.tradeLogin));
        SettingDialog *dialog = openSettings();
        ASSERT_NE(dialog, nullptr);
        BasicInfoPage *page = body<BasicInfoPage>(dialog);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("realName"))->text(), c.name);
        // The case holds only the bare icon name; my_icon_man becomes
        // assets/images/my_icon_man.png.
        EXPECT_EQ(page->genderIcon(), QStringLiteral("assets/images/%1.png").arg(c.icon));
        EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("userId"))->text(), c.userId);
        EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("accountNo"))->text(), c.accountNo);
        auto *main = kit::Registry::instance().find<MainLogic>();
        auto *phone = page->findChild<QLineEdit *>(QStringLiteral("phoneBox"));
        auto *email = page->findChild<QLineEdit *>(QStringLiteral("emailBox"));
        EXPECT_EQ(phone->text(), main->state().user->mobileNo.value_or(QString()));
        EXPECT_EQ(email->text(), main->state().user->mailNo.value_or(QString()));
        // Two empty texts would also be equal, so this makes sure the comparison above was made on
        // a real address.
        EXPECT_FALSE(email->text().isEmpty());

        // A change dialog updated the session user: the boxes follow the event.
        main->state().user->mobileNo = QStringLiteral("199****0000");
        main->state().user->mailNo = QStringLiteral("z****y@x.test");
        // Changing the user's data does not redraw the boxes by itself; the event does. Both boxes
        // are filled on the same event, so once the phone has changed the e-mail is checked
        // without a wait.
        settingEventBus().fire(RefreshBasicInfo {});
        EXPECT_TRUE(testsupport::waitUntil([&] { return phone->text() == "199****0000"; }));
        EXPECT_EQ(email->text(), "z****y@x.test");

        // Ends this user's session in the order TearDown uses, so that the next round starts with
        // a new terminal and without the last user's database connection or preferences. The peer
        // keeps running. After the last round TearDown repeats the steps on what is already
        // closed.
        SocketManager::instance()->closeSocket();
        MQSocketManager::instance()->disconnect();
        m_app.reset();
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        DBManager::closeConnection();
        ServicesConfig::reset();
        SharedPrefs::useMemoryStore();
    }
}

// The account's state blocks the two change dialogs but not the log-out. The settings dialog has
// to stay on top after each notice, as nothing else may open.
TEST_F(SettingDialogTest, FrozenAccountGetsTheNoticeOnModifyButCanLogOut)
{
    ASSERT_NO_FATAL_FAILURE(startAs(peer::SettingModes::frozenEmail));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    for (const char *name : { "modifyPhoneButton", "modifyEmailButton" }) {
        // Both buttons give the same message, so without the placeholder the second would pass on
        // the toast of the first.
        m_app->overlay()->toast(QStringLiteral("-"));
        QTest::mouseClick(body<BasicInfoPage>(dialog)->findChild<QPushButton *>(name),
                          Qt::LeftButton);
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return m_app->overlay()->lastToast() == "当前状态不能操作此功能！";
        })) << name;
        EXPECT_EQ(m_app->overlay()->topDialog(), dialog);
    }
    QTest::mouseClick(body<BasicInfoPage>(dialog)->findChild<QPushButton *>("logoutButton"),
                      Qt::LeftButton);
    EXPECT_TRUE(reaches(QStringLiteral("/login")));
    EXPECT_EQ(m_peer.requestCount(kSettingLoginOut), 1);
}

// Counterpart of the frozen account: the same button opens its dialog, and the placeholder still
// being the last toast proves that no notice was shown on the way.
TEST_F(SettingDialogTest, ModifyOfAnAccountInGoodStandingOpensItsDialogWithoutANotice)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    m_app->overlay()->toast(QStringLiteral("-"));
    QTest::mouseClick(body<BasicInfoPage>(dialog)->findChild<QPushButton *>("modifyPhoneButton"),
                      Qt::LeftButton);
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return qobject_cast<ModifyPhonePage *>(m_app->overlay()->topDialog()) != nullptr; }));
    EXPECT_EQ(m_app->overlay()->lastToast(), "-");
}

// Three ways for the log-out to fail: a refusal, silence and a closed connection. After each, the
// route, the dialog, both sockets and the heartbeat have to be as before, and no message appears.
TEST_F(SettingDialogTest, RefusedOrUnansweredLogOutChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(1000),
                                            testsupport::scaledMs(1000));
    const PeerFault faults[] = { PeerFault::errorEnvelope(QStringLiteral("1"), "退出失败"),
                                 PeerFault::noAnswer(), PeerFault::close() };
    // The number of log-out requests to reach, corrected after each round to what the peer has
    // really counted. With one request in each of the first two rounds it goes 1, 2; the third
    // then waits for at least 3, and with three tries the count may run up to 5.
    int sent = 0;
    for (const PeerFault &fault : faults) {
        SCOPED_TRACE(int(fault.kind));
        // A connection closed without an answer is tried again by the HTTP stack: the network
        // is down for every try.
        m_peer.injectFault(kSettingLoginOut, fault, 3);
        m_app->overlay()->toast(QStringLiteral("-"));
        QTest::mouseClick(body<BasicInfoPage>(dialog)->findChild<QPushButton *>("logoutButton"),
                          Qt::LeftButton);
        ++sent;
        // At least, not exactly: a connection that was closed may have been tried again before the
        // count is read.
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return m_peer.requestCount(kSettingLoginOut) >= sent; }));
        sent = m_peer.requestCount(kSettingLoginOut);
        ASSERT_TRUE(testsupport::waitUntil([] { return !Loading::isShowing(); }));
        testsupport::drainEvents();
        EXPECT_EQ(m_app->overlay()->lastToast(), "-");
        EXPECT_EQ(m_app->overlay()->topDialog(), dialog);
        EXPECT_EQ(route(), "/main");
        EXPECT_EQ(m_trade->clientCount(), 1);
        EXPECT_EQ(m_quote->clientCount(), 1);
        EXPECT_TRUE(SocketManager::instance()->heartbeatRunning());
        // The fault was injected for three requests, but a refusal uses up only one. The other two
        // would otherwise meet the next round, which is meant to see a different fault.
        m_peer.clearFaults();
    }
}

// Builds up as much session state as it can before logging out (maximised window, quote
// subscriptions, a pending refresh, several tab controllers) and then checks that each part is
// gone on the login page.
TEST_F(SettingDialogTest, AcceptedLogOutRestoresTheWindowClosesBothSocketsAndShowsLogin)
{
    ASSERT_NO_FATAL_FAILURE(startAs(QStringLiteral("demo@quorvex.test")));
    // Set to true beforehand, so that the false read after the log-out is known to come from the
    // log-out.
    SharedPrefs::set(PrefKeys::emailLogin, true);
    QWidget *window = m_app->window();
    window->showMaximized();
    ASSERT_TRUE(testsupport::waitUntil([&] { return window->isMaximized(); }));
    // Starts as true so that the check below also fails if the change to /login was not seen. The
    // handler records the window at that very moment, which shows that it was restored before the
    // login page came and not after.
    bool maximisedAtLogin = true;
    QObject::connect(m_app->router(), &kit::Router::routeChanged, window, [&](const QString &name) {
        if (name == QLatin1String("/login"))
            maximisedAtLogin = window->isMaximized();
    });
    // The session has subscribed its positions' quotes, and an order push asks for a refresh
    // (a second later) that the log-out usually comes before.
    MQSocketManager *quotes = MQSocketManager::instance();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !quotes->positionRoutingKeys().isEmpty(); }));
    m_trade->sendFrame(254, 0);
    SettingDialog *dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    // Visiting the tabs creates the version and display controllers, so there is more than the
    // first tab's to remove. The last tap goes back to the tab that has the log-out button.
    tapTab(dialog, 3);
    tapTab(dialog, 2);
    tapTab(dialog, 0);
    QTest::mouseClick(body<BasicInfoPage>(dialog)->findChild<QPushButton *>("logoutButton"),
                      Qt::LeftButton);
    ASSERT_TRUE(reaches(QStringLiteral("/login")));
    // Nothing of the session reaches the next one: no subscription, no refresh.
    EXPECT_TRUE(quotes->positionRoutingKeys().isEmpty());
    EXPECT_TRUE(quotes->screenRoutingKeys().isEmpty());
    EXPECT_FALSE(SocketManager::instance()->refreshPending());
    EXPECT_EQ(m_peer.requestCount(kSettingLoginOut), 1);
    EXPECT_FALSE(maximisedAtLogin);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(m_app->overlay()->dialogCount(), 0);
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin));
    // Both connections end at the peer.
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_trade->clientCount() == 0; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_quote->clientCount() == 0; }));
    EXPECT_FALSE(SocketManager::instance()->heartbeatRunning());
    // Lets pending deletions run first, so that controllers removed along with their widgets are
    // gone when the registry is asked.
    testsupport::drainEvents();
    EXPECT_FALSE(tabControllersRegistered());
    // The login window shows its e-mail page.
    auto *login = kit::Registry::instance().find<LoginLogic>();
    ASSERT_NE(login, nullptr);
    // Step 1 is the first form, so the login starts from the beginning and not at the trade
    // account step where the last one ended.
    EXPECT_EQ(login->state().step, 1);
}

} // namespace
