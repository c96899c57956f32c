// The reminders the main window shows on entry: the financing-expiry reminder against the test
// peer over loopback, and the two periodic-review dialogs in the window's overlay.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "common/color/qx_color_config.h"
#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "common/tool/theme_utils.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/finance_remind_dialog_logic.h"
#include "pages/main/finance_remind_dialog_page.h"
#include "pages/main/periodic_review_dialog.h"
#include "pages/main/main_page.h"
#include "pages/main/periodic_review_dialog2.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"
#include "test_support.h"
#include "utils/common/app_tool.h"
#include "utils/http/http_manager.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "widgets/raised_button.h"

namespace {

// The key under which the peer counts requests, keeps the last one and takes injected faults for
// this call.
const QString kNoRemindPath = QStringLiteral("FinanceAppAPI/userApplyRecord/levelRecordNotRemind");
// Fields that accompany the request besides its own data; ownKeys() takes them out.
const QStringList kCommonKeys { "marketNo", "versionNo", "token", "uid", "lang" };

// A window with its overlay; the web pages the dialogs open are recorded, not launched.
class ReminderTest : public ::testing::Test
{
protected:
    // The overlay is built on the window before any dialog is shown, since the dialogs' static
    // show() functions take no window and appear in this overlay. The locale is fixed because the
    // tests compare Chinese texts.
    void SetUp() override
    {
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        overlay = std::make_unique<kit::Overlay>(window.get());
        window->show();
        AppTool::setUrlOpener([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        DeploymentSettings settings;
        settings.annualUpdateUrl = QStringLiteral("https://update.example.test/annual");
        DeploymentSettings::install(settings);
    }
    void TearDown() override
    {
        // Dialogs are closed and their pending deletions run while the overlay still exists; then
        // the overlay goes before the window it was built on.
        overlay->closeAll();
        testsupport::drainEvents();
        overlay.reset();
        window.reset();
        AppTool::setUrlOpener({});
        DeploymentSettings::reset();
        // The registry is shared by the whole process, so logic objects left by a dialog are
        // dropped here, and the last drain runs whatever deletions that queued.
        kit::Registry::instance().clear();
        testsupport::drainEvents();
    }

    // Looks up a child by object name. A miss is recorded as a failure but does not stop the test,
    // so the caller gets null and must cope with it.
    template <class T> T *find(QWidget *root, const char *name)
    {
        T *child = root->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    // Drains events after the press, so a dialog that closes is already deleted when this returns
    // and its QPointer reads null. A test that must look at the state before an answer arrives
    // clicks through QTest directly.
    void click(QWidget *root, const char *name)
    {
        if (auto *button = find<QAbstractButton>(root, name))
            QTest::mouseClick(button, Qt::LeftButton);
        testsupport::drainEvents();
    }
    // A press on the dimming mask, away from the panel.
    void tapMask(QWidget *panel)
    {
        // The panel is a direct child of the mask, so its parent is the area outside the dialog.
        QWidget *mask = panel->parentWidget();
        ASSERT_TRUE(mask);
        QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(3, 3));
        testsupport::drainEvents();
    }

    // Declared before the overlay, so that even default destruction, which runs in reverse order,
    // removes the overlay first.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<kit::Overlay> overlay;
    QStringList opened;
};

// The financing reminder against the peer, with a logged-in demo user.
class FinanceRemindTest : public ReminderTest
{
protected:
    void SetUp() override
    {
        ReminderTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // peer.
        ASSERT_TRUE(peer.start());
        installPeerRoutes(peer);
        // Both base addresses point at the peer, so the client's requests stay on this machine.
        ServicesConfig::setFinanceApiBaseUrl(peer.httpBaseUrl());
        HttpManager::getInstance()->setBaseUrl(peer.httpBaseUrl());
        peer::StateA &a = peer.state<peer::StateA>();
        user = &a.users[0];
        // The session is opened on the peer itself, so the token it later receives is one it knows
        // and the request counts as logged in.
        SharedPrefs::set("token", a.openSession(user->id));
        SharedPrefs::set("userId", int(user->id));
        // Follows the peer's numbering of contracts: a user with id 7 would have contract 871. A
        // number outside it is refused, as the test with id 1 shows.
        contractId = user->id * 10 + 801;
    }
    void TearDown() override
    {
        // Lets a request still under way finish before the window and overlay are destroyed. The
        // result is ignored, since teardown goes on in either case.
        testsupport::waitUntil([] { return !Loading::isShowing(); });
        ReminderTest::TearDown();
        ServicesConfig::reset();
    }
    // Returns a reference into the peer's state, so each call reads what the server side has
    // recorded by then.
    peer::PeerAccount &account()
    {
        return peer.state<peer::StateB>().account(user->id, user->organUserType != 0);
    }
    // Waits for the peer's answer to reach the client.
    void settle(int count)
    {
        // First the request has to arrive at the peer, then the loading indicator has to end,
        // which marks the answer as handled. The final drain lets a closed dialog be deleted.
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return peer.requestCount(kNoRemindPath) >= count; }));
        ASSERT_TRUE(testsupport::waitUntil([] { return !Loading::isShowing(); }));
        testsupport::drainEvents();
    }
    // The body keys of the last request without the common ones: id, token, uid and lang leave
    // just id.
    QStringList ownKeys() const
    {
        QStringList keys;
        for (const QString &key : peer.lastRequest(kNoRemindPath).bodyKeys()) {
            if (!kCommonKeys.contains(key))
                keys << key;
        }
        return keys;
    }

    PeerServer peer;
    // Points into the peer's state and is not owned here.
    peer::DemoUser *user = nullptr;
    qint64 contractId = 0;
};

TEST(FinanceRemindMessage, DateJoinsBothHalvesReadablyInEitherLanguage)
{
    // One row for each language; the date must land in the middle of a sentence whose two halves
    // are translated separately.
    const struct
    {
        const char *locale;
        QString expected;
    } cases[] = {
        { "zh_CN",
          QStringLiteral(
              "您申请的融资合同将于2025-06-30到期，请您选择到期方式。如未进行操作，到期后合同将"
              "自动顺延3个月。") },
        { "en_US",
          QStringLiteral(
              "The financing contract you applied for will expire on the 2025-06-30 please "
              "select the expiration method. If no action is taken, the contract will "
              "be automatically extended for 3 months after the expiration.") },
    };
    for (const auto &c : cases) {
        Messages::instance()->setLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(FinanceRemindDialogPage::message(QStringLiteral("2025-06-30")), c.expected)
            << c.locale;
        // The dialog shows the same text.
        FinanceRemindDialogPage page(QStringLiteral("2025-06-30"), 7);
        testsupport::drainEvents();
        EXPECT_EQ(page.findChild<QLabel *>("message")->text(), c.expected) << c.locale;
    }
    // This test has no fixture to clean up after it, so it resets the locale and the registry
    // itself.
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    kit::Registry::instance().clear();
    testsupport::drainEvents();
}

TEST_F(FinanceRemindTest, NoRemindSendsOnlyTheIdAndClosesAfterTheServerAgreed)
{
    // A QPointer turns null once the dialog is deleted, which is how these tests see that it has
    // really gone and is not just hidden.
    QPointer<FinanceRemindDialogPage> dialog
        = FinanceRemindDialogPage::show(QStringLiteral("2025-06-30"), contractId);
    ASSERT_EQ(overlay->topDialog(), dialog.data());
    EXPECT_TRUE(kit::Registry::instance().find<FinanceRemindDialogLogic>());

    // Clicked without draining events, so the checks that follow see the moment between the press
    // and the answer.
    QTest::mouseClick(find<QAbstractButton>(dialog, "noRemindButton"), Qt::LeftButton);
    // Behind the loading indicator, the dialog stays until the answer arrives.
    EXPECT_TRUE(Loading::isShowing());
    EXPECT_EQ(overlay->dialogCount(), 1);
    settle(1);

    EXPECT_EQ(ownKeys(), QStringList { "id" });
    EXPECT_EQ(peer.lastRequest(kNoRemindPath).json.value("id").toInteger(), contractId);
    EXPECT_EQ(account().financeNoRemind, QList<qint64> { contractId });
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(overlay->dialogCount(), 0);
    testsupport::drainEvents();
    // The logic object was in the registry while the dialog was open and must leave with it, or a
    // later dialog could meet old state.
    EXPECT_FALSE(kit::Registry::instance().find<FinanceRemindDialogLogic>());
}

TEST_F(FinanceRemindTest, RefusalToastsTheServerMessageAndAPressSendsAgain)
{
    QPointer<FinanceRemindDialogPage> dialog
        = FinanceRemindDialogPage::show(QStringLiteral("2025-06-30"), 1); // no such contract
    QTest::mouseClick(find<QAbstractButton>(dialog, "noRemindButton"), Qt::LeftButton);
    settle(1);
    // The toast carries the peer's own wording, not a general failure text.
    EXPECT_EQ(overlay->lastToast(), QStringLiteral("融资合约不存在"));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(overlay->topDialog(), dialog.data());

    // A refusal must not leave the button locked: the second press has to produce a second
    // request.
    QTest::mouseClick(find<QAbstractButton>(dialog, "noRemindButton"), Qt::LeftButton);
    settle(2);
    EXPECT_FALSE(dialog.isNull());
    EXPECT_TRUE(account().financeNoRemind.isEmpty());
}

TEST_F(FinanceRemindTest, TransportFailureToastsAndKeepsTheDialog)
{
    // Set before the press, so the request reaches the peer and is counted but is answered with
    // status 500.
    peer.injectFault(kNoRemindPath, PeerFault::httpStatus(500));
    QPointer<FinanceRemindDialogPage> dialog
        = FinanceRemindDialogPage::show(QStringLiteral("2025-06-30"), contractId);
    QTest::mouseClick(find<QAbstractButton>(dialog, "noRemindButton"), Qt::LeftButton);
    settle(1);
    EXPECT_FALSE(overlay->lastToast().isEmpty());
    EXPECT_FALSE(dialog.isNull());
}

TEST_F(FinanceRemindTest, GotItCloseIconAndTapOutside)
{
    // A tap outside does nothing; "知道了" and the close icon close without a request.
    QPointer<FinanceRemindDialogPage> dialog
        = FinanceRemindDialogPage::show(QStringLiteral("2025-06-30"), contractId);
    tapMask(dialog);
    EXPECT_FALSE(dialog.isNull());
    click(dialog, "gotItButton");
    EXPECT_TRUE(dialog.isNull());

    dialog = FinanceRemindDialogPage::show(QStringLiteral("2025-06-30"), contractId);
    const auto buttons = dialog->findChildren<QAbstractButton *>();
    QAbstractButton *close = nullptr;
    // The close icon is found as the button that is not a RaisedButton; if there were several, the
    // last would be taken.
    for (QAbstractButton *b : buttons) {
        if (!qobject_cast<RaisedButton *>(b))
            close = b;
    }
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_TRUE(dialog.isNull());
    // Covers all the steps above: neither the outside tap nor either way of closing may tell the
    // server anything.
    EXPECT_EQ(peer.requestCount(kNoRemindPath), 0);
}

TEST_F(FinanceRemindTest, ClosesItsOwnDialogEvenWhenAnotherIsOnTop)
{
    QPointer<FinanceRemindDialogPage> dialog
        = FinanceRemindDialogPage::show(QStringLiteral("2025-06-30"), contractId);
    QTest::mouseClick(find<QAbstractButton>(dialog, "noRemindButton"), Qt::LeftButton);
    // Opened while the request is still pending, so the answer arrives with another dialog on top.
    // Closing whatever is topmost would remove this one and leave the reminder behind.
    QPointer<PeriodicReviewDialog2> other = PeriodicReviewDialog2::show(QStringLiteral("x"));
    settle(1);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(other.isNull());
}

TEST_F(ReminderTest, PeriodicReviewButtons)
{
    int updates = 0;
    QPointer<PeriodicReviewDialog> dialog = PeriodicReviewDialog::show([&] { ++updates; });
    EXPECT_EQ(find<QLabel>(dialog, "message")->text(),
              QStringLiteral("根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!"));

    // One-click update runs the caller's update and leaves the dialog open, each press again.
    click(dialog, "updateButton");
    click(dialog, "updateButton");
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(dialog.isNull());

    // Viewing, unlike updating, closes the dialog and opens the configured page.
    click(dialog, "viewButton");
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(opened, QStringList { "https://update.example.test/annual" });

    dialog = PeriodicReviewDialog::show([&] { ++updates; });
    click(dialog, "laterButton");
    EXPECT_TRUE(dialog.isNull());

    dialog = PeriodicReviewDialog::show([&] { ++updates; });
    // A tap outside closes this dialog, whereas the financing reminder stays.
    tapMask(dialog);
    EXPECT_TRUE(dialog.isNull());
    // The totals still stand at two updates and one opened page, so closing with the later button
    // or the mask triggered neither.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ReminderTest, RejectedUpdateShowsTheReasonAndOpensThePageAgain)
{
    QPointer<PeriodicReviewDialog2> dialog
        = PeriodicReviewDialog2::show(QStringLiteral("证件已过期"));
    EXPECT_EQ(find<QLabel>(dialog, "message")->text(),
              QStringLiteral("您更新的资料未通过审核，原因：证件已过期"));
    click(dialog, "againButton");
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(opened, QStringList { "https://update.example.test/annual" });

    // With no reason given the dialog still appears, and the text ends after the colon.
    dialog = PeriodicReviewDialog2::show(QString());
    EXPECT_EQ(find<QLabel>(dialog, "message")->text(),
              QStringLiteral("您更新的资料未通过审核，原因："));
    tapMask(dialog);
    EXPECT_TRUE(dialog.isNull());

    dialog = PeriodicReviewDialog2::show(QString());
    click(dialog, "laterButton");
    EXPECT_TRUE(dialog.isNull());
    // Still the one page from the first dialog: the outside tap and the later button opened
    // nothing.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ReminderTest, AnUpdateAddressThatIsNotAWebPageIsNotOpened)
{
    DeploymentSettings settings;
    settings.annualUpdateUrl = QStringLiteral("file:///etc/passwd");
    // Replaces the address from SetUp before the dialog is shown. A file address must not get as
    // far as the opener, which would have recorded it, yet the button still closes the dialog.
    DeploymentSettings::install(settings);
    QPointer<PeriodicReviewDialog2> dialog = PeriodicReviewDialog2::show(QString());
    click(dialog, "againButton");
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(opened.isEmpty());
}

TEST(AnnualUpdateSetting, ReadFromTheDeploymentFileElseTheBuildsValue)
{
    QTemporaryDir dir;
    DeploymentSettings fallback;
    // Differs from the address in the written file, so each check can tell which source the value
    // came from.
    fallback.annualUpdateUrl = QStringLiteral("http://127.0.0.1:1/built-in");

    DeploymentSettings written;
    written.annualUpdateUrl = QStringLiteral("https://broker.example.test/update");
    const QString withUrl = dir.filePath("with.ini");
    ASSERT_TRUE(written.writeFile(withUrl));
    EXPECT_EQ(DeploymentSettings::fromFile(withUrl, fallback).annualUpdateUrl,
              written.annualUpdateUrl);

    // A file written without an address (the test peer's) keeps the build's value.
    const QString without = dir.filePath("without.ini");
    // Written from default settings, so reading it back has to fall through to the fallback passed
    // in.
    ASSERT_TRUE(DeploymentSettings().writeFile(without));
    EXPECT_EQ(DeploymentSettings::fromFile(without, fallback).annualUpdateUrl,
              fallback.annualUpdateUrl);
}

} // namespace
