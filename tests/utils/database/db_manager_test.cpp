/*
 * Runs DBManager against a real SQLite file in a temporary folder, with the preferences held in
 * memory. Its calls return futures answered by a worker that takes jobs in order, so await() turns
 * the event loop until a result is in. Login replies are built as JSON, decoded and stored by
 * saveUser, and later reads follow the "userId" preference. To look at the file itself, tests
 * close the manager's connection and query through column(). The last tests cover the thread and
 * the number of runs of continuations, and the connection shared by all instances.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include "services/bean/resp_email_login.h"
#include "test_support.h"
#include "utils/database/db_manager.h"
#include "utils/database/db_worker.h"
#include "utils/file/storage_paths.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// Waits by turning the event loop, so work queued to the test thread still gets done meanwhile. If
// the wait times out, the failure is recorded and result() then blocks until the answer comes.
template <class T> T await(QFuture<T> future)
{
    EXPECT_TRUE(testsupport::waitUntil([&] { return future.isFinished(); }));
    return future.result();
}

// A reply that does not decode is recorded as a failure with the decoder's message, and an empty
// reply is returned so the test never reads a missing value.
RespEmailLogin loginReply(const QString &json)
{
    codec::Error error;
    auto reply = RespEmailLogin::fromJson(QJsonDocument::fromJson(json.toUtf8()).object(), &error);
    EXPECT_TRUE(reply.has_value()) << error.text().toStdString();
    return reply.value_or(RespEmailLogin());
}

// A login reply of user `uid` with trade accounts given as JSON list items.
RespEmailLogin login(qint64 uid, const QString &accounts, const QString &extra = {})
{
    return loginReply(QStringLiteral(R"({"code":"0","msg":"ok","data":{"list":[%1],
        "token":"tok-%2","userId":%2,"mobile":"1380000%2","mail":"u%2@example.test",
        "realName":"陈大文","mailNo":"u***@example.test"%3}})")
                          .arg(accounts)
                          .arg(uid)
                          .arg(extra));
}

// Type and status are written as JSON strings, so a test can also pass a type that is no number.
// The status fills two fields: "1" gives the status 1 and the statusStr s1.
QString account(const QString &type, const QString &status,
                const QString &no = QStringLiteral("A1"))
{
    return QStringLiteral(
               R"({"accountNo":"%1","accountType":"%2","statusStr":"s%3","status":"%3"})")
        .arg(no, type, status);
}

class DBManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The database path is derived from this folder, so it must be set before the first
        // database call.
        StoragePaths::setAppDataDir(m_dir.path());
        // The reads take the current user from the preferences, and the test without a user id
        // needs a store that holds none.
        SharedPrefs::useMemoryStore();
    }
    void TearDown() override
    {
        // The connection belongs to the file in this test's folder; it is closed before the path
        // is reset and the folder removed, so the next test opens its own file.
        DBManager::closeConnection();
        StoragePaths::setAppDataDir({});
    }

    // Direct access to the file, from the test thread, for set-up and checks.
    QVariantList column(const QString &sql)
    {
        // Collects the first column of every row. A statement that returns no rows gives an empty
        // list, so the same helper also creates tables and inserts rows.
        QVariantList out;
        {
            // A Qt database connection may be used only in the thread that created it, so the test
            // thread opens its own under a separate name.
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(DBManager::databasePath());
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
            while (query.next())
                out.append(query.value(0));
        }
        // The connection and query objects must be gone before the name is removed, or Qt warns
        // that it is still in use; the inner block ends their life in time.
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return out;
    }

    QTemporaryDir m_dir;
    DBManager m_db;
};

TEST_F(DBManagerTest, NewFileGetsBothTablesAtVersion7InTheDatabaseFolder)
{
    EXPECT_TRUE(await(m_db.initDB()));
    EXPECT_EQ(DBManager::databasePath(), m_dir.filePath(QStringLiteral("database/quorvex.db")));
    DBManager::closeConnection();
    EXPECT_EQ(column(QStringLiteral("PRAGMA user_version")), QVariantList { 7 });
    EXPECT_EQ(
        column(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")),
        (QVariantList { QStringLiteral("User"), QStringLiteral("UserTradeAccount") }));
}

TEST_F(DBManagerTest, UpgradeFromVersion6DropsAndRecreatesBothTablesEmpty)
{
    // SQLite creates a missing file but not a missing folder, and here the file is written before
    // the manager has run.
    QDir().mkpath(QFileInfo(DBManager::databasePath()).absolutePath());
    column(QStringLiteral("CREATE TABLE User (id INTEGER PRIMARY KEY, userId INTEGER, mail TEXT)"));
    column(
        QStringLiteral("CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY, userId INTEGER)"));
    column(QStringLiteral("INSERT INTO User (userId, mail) VALUES (5, 'old@example.test')"));
    // The version stored in the file is what marks it as old; the tables above only need to differ
    // from the current ones and hold a row that should vanish.
    column(QStringLiteral("PRAGMA user_version = 6"));

    EXPECT_TRUE(await(m_db.initDB()));
    DBManager::closeConnection();
    EXPECT_EQ(column(QStringLiteral("PRAGMA user_version")), QVariantList { 7 });
    EXPECT_TRUE(column(QStringLiteral("SELECT userId FROM User")).isEmpty());
    // The new table has every column of the current schema.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM pragma_table_info('User')")),
              QVariantList { 18 });
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM pragma_table_info('UserTradeAccount')")),
              QVariantList { 11 });
}

// A missing user id is no error: the reads answer with an empty user or false. isEmailLogin needs
// no await because it answers directly.
TEST_F(DBManagerTest, WithoutUserIdNothingMatches)
{
    EXPECT_TRUE(await(m_db.getUser()).isEmpty());
    EXPECT_FALSE(await(m_db.isStockLogin()));
    EXPECT_FALSE(await(m_db.isStockEnable()));
    EXPECT_FALSE(m_db.isEmailLogin());
}

TEST_F(DBManagerTest, SaveUserWritesPreferencesAccountsAndUserThenUpdatesOnSecondLogin)
{
    const int first
        = await(m_db.saveUser(login(42, account("3", "2", "HK001") + "," + account("1", "1"))));
    // saveUser returns the new row's id after an insert and the number of changed rows after an
    // update, so a result above zero means success in both cases.
    EXPECT_GT(first, 0) << "new row id";
    EXPECT_EQ(SharedPrefs::getString("token"), "tok-42");
    EXPECT_EQ(SharedPrefs::getInt("userId"), 42);
    EXPECT_EQ(SharedPrefs::getString("mobile"), "138000042");
    EXPECT_EQ(SharedPrefs::getString("email"), "u42@example.test");

    // Issued at once after the write: the worker runs in order, so the reads see it.
    const DBUser user = await(m_db.getUser());
    EXPECT_EQ(user.userId, 42);
    EXPECT_EQ(user.realName, QStringLiteral("陈大文"));
    EXPECT_EQ(user.state, 1) << "the login result's default";
    EXPECT_EQ(user.annualMark, QString());
    EXPECT_FALSE(user.rqstate.has_value());
    DBUserTradeAccount securities = await(m_db.getTradeAccount(3));
    EXPECT_EQ(securities.accountNo, QStringLiteral("HK001"));
    EXPECT_EQ(securities.status, 2);

    // Second login: the user row is updated (one row changed), the stored account keeps its
    // number and takes the new status only.
    const int second = await(m_db.saveUser(login(42, account("3", "1", "CHANGED"))));
    EXPECT_EQ(second, 1);
    securities = await(m_db.getTradeAccount(3));
    EXPECT_EQ(securities.accountNo, QStringLiteral("HK001"));
    EXPECT_EQ(securities.status, 1);
    EXPECT_EQ(securities.statusStr, QStringLiteral("s1"));
    DBManager::closeConnection();
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM User")), QVariantList { 1 });
    // Still two accounts: the second login listed only type 3, and the type 1 row from the first
    // login was not deleted.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM UserTradeAccount")), QVariantList { 2 });
}

// The reply is checked as a whole before anything is stored. With the mail missing, neither the
// preferences nor the user row change, so the token and user id still belong together.
TEST_F(DBManagerTest, SaveUserWithAMissingValueWritesNothing)
{
    SharedPrefs::set("token", QStringLiteral("old-token"));
    SharedPrefs::set("userId", 7);
    RespEmailLogin reply = login(42, account("3", "1"));
    reply.data.mail.reset();
    EXPECT_LE(await(m_db.saveUser(reply)), 0);
    // No new token beside the old user id.
    EXPECT_EQ(SharedPrefs::getString("token"), "old-token");
    EXPECT_EQ(SharedPrefs::getInt("userId"), 7);
    EXPECT_TRUE(await(m_db.getUserById(42)).isEmpty());
}

TEST_F(DBManagerTest, AccountWithUnreadableTypeIsSkippedAndTheRestIsWritten)
{
    // The unreadable account comes first, so finding the type 3 account afterwards shows that the
    // loop went on past it.
    EXPECT_GT(await(m_db.saveUser(login(9, account("x3", "1") + "," + account("3", "1")))), 0);
    EXPECT_EQ(await(m_db.getTradeAccount(3)).status, 1);
    EXPECT_EQ(await(m_db.getUser()).userId, 9);
}

TEST_F(DBManagerTest, SecuritiesAccountStatusMatrix)
{
    struct Case
    {
        const char *type;
        const char *status;
        bool loggedIn;
        bool enabled;
    };
    const Case cases[] = { { "3", "1", true, true },
                           { "3", "2", false, true },
                           { "3", "0", false, false },
                           { "1", "1", false, false } };
    qint64 uid = 100;
    for (const Case &c : cases) {
        // Each row gets a new user because accounts of earlier logins stay in the table. With one
        // shared user, the last row would still find the type 3 account of the rows before it.
        ++uid;
        ASSERT_GT(await(m_db.saveUser(login(uid, account(c.type, c.status)))), 0);
        EXPECT_EQ(await(m_db.isStockLogin()), c.loggedIn) << c.type << "/" << c.status;
        EXPECT_EQ(await(m_db.isStockEnable()), c.enabled) << c.type << "/" << c.status;
    }
    // An absent status counts as enabled, not logged in.
    ASSERT_GT(await(m_db.saveUser(login(200, account("3", "1")))), 0);
    DBUserTradeAccount stored = await(m_db.getTradeAccount(3));
    // Makes sure the row of user 200 was really read; saving an empty account back would test
    // nothing.
    ASSERT_EQ(stored.userId, 200);
    stored.status.reset();
    EXPECT_EQ(await(m_db.saveTradeAccount(stored)), 1);
    EXPECT_FALSE(await(m_db.isStockLogin()));
    EXPECT_TRUE(await(m_db.isStockEnable()));
}

TEST_F(DBManagerTest, RowsOfAnEarlierUserStayAndQueriesFollowTheCurrentUser)
{
    ASSERT_GT(await(m_db.saveUser(login(1, account("3", "1", "FIRST")))), 0);
    ASSERT_GT(await(m_db.saveUser(login(2, account("3", "0", "SECOND")))), 0);
    EXPECT_EQ(await(m_db.getTradeAccount(3)).accountNo, QStringLiteral("SECOND"));
    // getUserById finds user 1 while user 2 is current, so it does not depend on the preference.
    EXPECT_EQ(await(m_db.getUserById(1)).userId, 1);
    // Changing the preference alone switches the reads to the other user's rows; no new login is
    // needed.
    SharedPrefs::set("userId", 1);
    EXPECT_EQ(await(m_db.getTradeAccount(3)).accountNo, QStringLiteral("FIRST"));
}

TEST_F(DBManagerTest, SaveUserByDBUserWritesTheRowEvenWithoutPhoneOrMail)
{
    ASSERT_GT(await(m_db.saveUser(login(5, account("3", "1")))), 0);
    DBUser user = await(m_db.getUser());
    user.grantLoginState = 1;
    user.mobile = QStringLiteral("139");
    EXPECT_EQ(await(m_db.saveUserByDBUser(user)), 1);
    EXPECT_EQ(SharedPrefs::getString("mobile"), "139");
    EXPECT_EQ(await(m_db.getUser()).grantLoginState, 1);

    // Without an e-mail the row is still written; the "email" preference keeps its value.
    user.mail.reset();
    // A second changed field shows that the row was written although the mail is missing.
    user.algorithmState = 2;
    EXPECT_EQ(await(m_db.saveUserByDBUser(user)), 1);
    EXPECT_EQ(SharedPrefs::getString("email"), "u5@example.test");
    EXPECT_EQ(await(m_db.getUser()).algorithmState, 2);
}

TEST_F(DBManagerTest, ResultsArriveOnTheEventLoopThroughAContext)
{
    QObject context;
    // Doubles as the signal that the continuation has run: it stays null until then, and the wait
    // ends once it is set.
    QThread *seen = nullptr;
    m_db.getUser().then(&context, [&](const DBUser &) { seen = QThread::currentThread(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return seen != nullptr; }));
    EXPECT_EQ(seen, QThread::currentThread());
}

TEST_F(DBManagerTest, OnGuiContinuesOnTheGuiThreadAndDropsWorkOfAScreenThatIsGone)
{
    QThread *seen = nullptr;
    DBManager::onGui(m_db.getUser(), nullptr,
                     [&](const DBUser &) { seen = QThread::currentThread(); });

    // A screen closed before the answer: its continuation never runs, and nothing asserts
    // about a context that died first.
    auto *screen = new QObject;
    bool ranForGoneScreen = false;
    DBManager::onGui(m_db.getUser(), screen, [&](const DBUser &) { ranForGoneScreen = true; });
    // Deleted before the event loop turns again, so the continuation has had no chance to run on
    // this thread.
    delete screen;
    QObject alive;
    bool ranForLiveScreen = false;
    // Asked after the closed screen's request, so once this one has been answered, the earlier
    // answer has been through the worker too.
    DBManager::onGui(m_db.getUser(), &alive, [&](const DBUser &) { ranForLiveScreen = true; });

    ASSERT_TRUE(testsupport::waitUntil([&] { return seen && ranForLiveScreen; }));
    // Gives a wrongly kept continuation the chance to run before the flag is checked.
    testsupport::drainEvents();
    EXPECT_EQ(seen, QThread::currentThread());
    EXPECT_FALSE(ranForGoneScreen);
}

// A continuation runs once, on the GUI thread, whether it is attached while its job still waits
// on the worker or after the answer is in: a future finished on the worker while the GUI thread
// attached a continuation ran that continuation twice, the second time without its promise.
TEST_F(DBManagerTest, ContinuationsRunOnceOnTheGuiThreadAttachedBeforeOrAfterTheAnswer)
{
    // The first job blocks the worker on this semaphore, so every request made after it is
    // certainly still waiting when its continuation is attached.
    QSemaphore gate;
    QFuture<bool> held = DBWorker::instance().run<bool>([&gate](QSqlDatabase &) {
        gate.acquire();
        return true;
    });
    QList<QThread *> plain;
    QFuture<DBUser> pending = m_db.getUser();
    pending.then([&](const DBUser &) { plain.append(QThread::currentThread()); });
    constexpr int kBurst = 200;
    int burst = 0;
    // The exact count shows both faults: a lost continuation leaves it under 200 and a repeated
    // one takes it over.
    for (int i = 0; i < kBurst; ++i)
        m_db.getUser().then(QCoreApplication::instance(), [&](const DBUser &) { ++burst; });
    // Must come before the await below, since nothing else lets the held job finish.
    gate.release();

    EXPECT_TRUE(await(held));
    QFuture<DBUser> answered = m_db.getUser();
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered.isFinished() && burst == kBurst; }));
    // Attached to a future that is already finished, which covers the other half of the test.
    answered.then([&](const DBUser &) { plain.append(QThread::currentThread()); });
    // The wait ends as soon as the count reaches 200, so a repeated run could still be queued;
    // draining lets it show up in the checks.
    testsupport::drainEvents();

    // Exactly two entries, one for the continuation attached before the answer and one for the one
    // attached after it, both from the test's own thread.
    EXPECT_EQ(plain, QList<QThread *>({ QThread::currentThread(), QThread::currentThread() }));
    EXPECT_EQ(burst, kBurst);
}

// The user is saved through the shared instance and read through a new one, so the data cannot
// depend on which object made the call.
TEST_F(DBManagerTest, SharedInstanceAndNewInstancesUseOneConnection)
{
    ASSERT_GT(await(DBManager::getInstance()->saveUser(login(3, account("3", "1")))), 0);
    EXPECT_EQ(await(DBManager().getUser()).userId, 3);
}

} // namespace
