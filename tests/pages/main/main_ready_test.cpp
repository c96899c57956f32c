/*
 * Checks the reminders MainLogic raises once the window is ready, and the one-click update that
 * answers a periodic review. The inputs are a trade account saved in the local database and the
 * demo user's review state on the test server; both are set before the controller starts. The
 * first two tests watch the controller's signals and toasts, and the last follows the same path
 * through the real window and its dialogs.
 */
#include <QAbstractButton>
#include <QTest>

#include "main_session_fixture.h"
#include "pages/main/finance_remind_dialog_page.h"
#include "pages/main/main_page.h"
#include "pages/main/periodic_review_dialog.h"
#include "peer_fault.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class MainReadyTest : public MainSessionFixture
{
protected:
    // What onReady asked the window to show.
    QStringList shown(MainLogic *logic)
    {
        // Entries are kept in the order of the signals, and the expected lists depend on it: a
        // financing reminder comes before a rejected review.
        QStringList seen;
        QObject::connect(logic, &MainLogic::financeRemindRequested,
                         [&](const QString &date, qint64 id) {
                             seen << QStringLiteral("finance:%1:%2").arg(date).arg(id);
                         });
        QObject::connect(logic, &MainLogic::periodicReviewRequested,
                         [&] { seen << QStringLiteral("review"); });
        QObject::connect(logic, &MainLogic::periodicReviewRejected,
                         [&](const QString &reason) { seen << "rejected:" + reason; });
        bool sized = false;
        QObject::connect(logic, &MainLogic::windowSizeChosen,
                         [&](QSizeF size) { sized = !size.isEmpty(); });
        // Called after the connections are made, so that a signal emitted during the call itself
        // is recorded too.
        logic->onReady();
        // The stored account, then the trade login and after it the user, read in turn.
        EXPECT_TRUE(testsupport::databaseAnswered());
        EXPECT_TRUE(testsupport::databaseAnswered());
        EXPECT_TRUE(testsupport::everyRequestAnswered());
        drainEvents();
        EXPECT_TRUE(sized);
        // The handlers hold references to locals of this function, while logic lives on in the
        // caller. A later signal would otherwise write to variables that are gone.
        QObject::disconnect(logic, nullptr, nullptr, nullptr);
        return seen;
    }
};

TEST_F(MainReadyTest, RemindersFollowTheStoredAccountAndUser)
{
    struct Row
    {
        const char *name;
        int annualState;
        QString mark;
        std::optional<DBUserTradeAccount> remind;
        QStringList expected;
    };
    // The account for which a financing reminder is due. The two copies below differ from it in
    // one field each: one has no applyId, the other has status 2.
    DBUserTradeAccount expiring;
    expiring.accountType = 3;
    expiring.status = 1;
    expiring.expireRemind = 1;
    expiring.expireDate = QStringLiteral("2027-06-30");
    expiring.applyId = 9001;
    DBUserTradeAccount noId = expiring;
    noId.applyId.reset();
    DBUserTradeAccount notLoggedIn = expiring;
    notLoggedIn.status = 2;
    // annualState 1 asks for a review and 2 reports a rejection with the mark as its reason. The
    // last row has annualState 1 but an account with status 2, so the review is held back while
    // the financing reminder still appears.
    const Row rows[] = {
        { "nothing due", 0, {}, {}, {} },
        { "financing expires", 0, {}, expiring, { "finance:2027-06-30:9001" } },
        { "expiry without its contract", 0, {}, noId, {} },
        { "review due", 1, {}, {}, { "review" } },
        { "review rejected",
          2,
          QStringLiteral("地址证明已过期"),
          expiring,
          { "finance:2027-06-30:9001", "rejected:地址证明已过期" } },
        { "review waits for the trade login", 1, {}, notLoggedIn, { "finance:2027-06-30:9001" } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir rowDir; // a database of its own
        // The old connection is closed before the path changes, so that the next database access
        // opens the one in rowDir.
        DBManager::closeConnection();
        StoragePaths::setAppDataDir(rowDir.path());
        peer::DemoUser *demo = stateA().userByEmail(kDemo);
        demo->annualState = row.annualState;
        demo->annualMark = row.mark;
        logIn(kDemo);
        if (row.remind) {
            // The table's account names no owner; the user id and account number are filled in
            // here from the demo user who has just logged in.
            DBUserTradeAccount account = *row.remind;
            account.userId = demo->id;
            account.accountNo = demo->accounts.value(0).accountNo;
            ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(account)), 0);
        }
        MainLogic logic;
        logic.setSplashState(&m_store);
        EXPECT_EQ(shown(&logic), row.expected);
        // Closed before rowDir leaves scope and removes the directory that holds the database.
        DBManager::closeConnection();
    }
}

TEST_F(MainReadyTest, OneClickUpdateReloadsTheUserAndSaysSo)
{
    logIn(kDemo);
    MainLogic *logic = start();
    // The user has to be loaded first, because the wait for the new name further down dereferences
    // this optional.
    waitUntil([&] { return logic->state().user.has_value(); });
    int done = 0;
    QObject::connect(logic, &MainLogic::periodicReviewDone, [&] { ++done; });
    // The name changes on the server alone, so finding it in the controller's state shows that the
    // user was fetched again.
    stateA().userByEmail(kDemo)->realName = QStringLiteral("陈小文");

    logic->oneClickUpdate();
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("提交更新成功"); }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(demoAccount().oneClickUpdates, 1);
    ASSERT_TRUE(waitUntil([&] { return logic->state().user->realName == "陈小文"; }))
        << "the user was reloaded from the server and stored";

    // The refused update must show the server's own message and must not emit periodicReviewDone,
    // so done stays at 1.
    m_peer.injectFault("Customer/user/oneClickUpdate", PeerFault::errorEnvelope("1", "请稍后再试"));
    logic->oneClickUpdate();
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("请稍后再试"); }));
    EXPECT_EQ(done, 1);
}

TEST_F(MainReadyTest, TheWindowShowsTheDueRemindersAfterItsFirstFrame)
{
    peer::DemoUser *demo = stateA().userByEmail(kDemo);
    demo->annualState = 1;
    logIn(kDemo);
    DBUserTradeAccount expiring;
    expiring.userId = demo->id;
    expiring.accountType = 3;
    expiring.accountNo = demo->accounts.value(0).accountNo;
    expiring.status = 1;
    expiring.expireRemind = 1;
    expiring.expireDate = QStringLiteral("2027-06-30");
    expiring.applyId = 9001;
    ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(expiring)), 0);

    auto *page = new MainPage(&m_window);
    page->resize(m_window.size());
    m_window.show();
    // Both reminders are due here: the saved account brings the financing dialog and annualState 1
    // the review.
    ASSERT_TRUE(waitUntil([&] { return m_overlay->dialogCount() == 2; })) << m_overlay->dialogCount();
    EXPECT_TRUE(m_window.findChild<FinanceRemindDialogPage *>());
    auto *review = m_window.findChild<PeriodicReviewDialog *>();
    ASSERT_TRUE(review);

    // The review's one-click update is the session's: it closes the review once it succeeded.
    QPointer<PeriodicReviewDialog> shown(review);
    auto *update = review->findChild<QAbstractButton *>(QStringLiteral("updateButton"));
    ASSERT_TRUE(update);
    QTest::mouseClick(update, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("提交更新成功"); }));
    drainEvents();
    // The QPointer becomes null when the dialog is destroyed, not when it is merely hidden; the
    // drain above gives a deferred deletion the chance to run.
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(m_overlay->dialogCount(), 1) << "the financing reminder stays";
    EXPECT_EQ(demoAccount().oneClickUpdates, 1);
    m_overlay->closeAll();
    delete page;
}

} // namespace
