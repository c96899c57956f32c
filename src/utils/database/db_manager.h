#pragma once
// The local database "quorvex.db" (folder "database" in the application-data folder): the
// logged-in user and the user's trade accounts, so any screen can ask who is logged in and
// whether the securities account is enabled or logged in without asking the server.
//
// Every operation is asynchronous: it runs on the database worker after the operations issued
// before it and answers through a QFuture; continue it with onGui() to get the result on the
// GUI thread. All instances share one connection.

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "services/bean/db_user.h"
#include "services/bean/db_user_trade_account.h"

struct RespEmailLogin;
struct MobileLoginInfo;
struct UserAccountInfo;

class DBManager
{
public:
    static constexpr int kVersion = 7;
    static constexpr int kSecuritiesAccount = 3;
    static inline const QString kFolder = QStringLiteral("database");
    static inline const QString kFileName = QStringLiteral("quorvex.db");

    DBManager() = default;
    // The shared instance.
    static DBManager *getInstance();
    // The stored user's account state ("state" of the User row; none when there is no row or
    // the read fails), answered on the GUI thread: the terminal's account-frozen source.
    static void userAccountState(std::function<void(std::optional<qint64>)> answer);

    // Continues `future` on the GUI thread: `fn(result)` runs there once the result is in,
    // and is dropped when `screen` (when given) is gone by then.
    // The application object is the continuation's context, so no context dies before its
    // continuation (Qt 6.4 asserts on that in Debug builds); the screen is only watched.
    template <class T, class Fn> static void onGui(QFuture<T> future, QObject *screen, Fn fn)
    {
        QPointer<QObject> guard(screen);
        const bool watched = screen != nullptr;
        future.then(QCoreApplication::instance(),
                    [guard, watched, fn = std::move(fn)](const T &result) mutable {
                        if (watched && !guard)
                            return;
                        fn(result);
                    });
    }

    // Opens the file (creating or upgrading the tables) unless it is open. True when open.
    QFuture<bool> initDB();

    QFuture<DBUser> getUser();
    QFuture<DBUser> getUserById(qint64 userId);
    // Stores an e-mail-login reply: the session preferences, the trade accounts and the user.
    // The result is the new row id or the number of changed rows; 0 or less is a failure.
    QFuture<int> saveUser(const RespEmailLogin &reply);
    QFuture<int> updateUser(const MobileLoginInfo &info);
    QFuture<int> saveUserByDBUser(const DBUser &user);

    QFuture<DBUserTradeAccount> getTradeAccount(int accountType);
    QFuture<int> saveTradeAccount(const DBUserTradeAccount &account);
    QFuture<int> updateTradeAccount(const UserAccountInfo &account);

    QFuture<bool> isStockLogin();
    QFuture<bool> isStockEnable();
    // The preference "emailLogin"; no database access.
    bool isEmailLogin() const;

    // Worker side: the two tables' statements.
    static bool createAllTable(QSqlDatabase &db);
    static bool deleteAllTable(QSqlDatabase &db);

    static QString databasePath();
    // Closes the shared connection after the operations already issued; the next operation
    // opens the file again (tests switch folders this way).
    static void closeConnection();

private:
    static bool prepare(QSqlDatabase &db);
    static void useCurrentPath();
};
