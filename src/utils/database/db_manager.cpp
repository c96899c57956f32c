/*
 * Keeps the logged-in user and the user's trade accounts in two SQLite tables. A public call takes
 * its values on the calling thread, often with the user id from the preferences, and queues a job
 * on DBWorker, which passes in the open connection. Inside the job, records travel as JSON whose
 * keys are the column names: columnValues() feeds the inserts and updates, selectFirst() and
 * readRow() lead back to a record. SQL failures are logged and come back as an empty record or 0.
 * Each operation names the path and prepare() first, so whichever job opens the file also finds
 * its tables ready.
 */
#include "utils/database/db_manager.h"

#include <QDebug>
#include <QDir>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "services/bean/mobile_login_info.h"
#include "services/bean/resp_email_login.h"
#include "services/bean/user_account_info.h"
#include "utils/database/db_worker.h"
#include "utils/file/storage_paths.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// The column names must cover the keys that DBUser::toJson() writes, because the insert and update
// statements are built from those keys. A changed column also needs a higher kVersion, since
// prepare() leaves a file of the current version as it is. Nothing here makes userId unique;
// saveUser() looks for the row before it inserts one.
const QString kCreateUser = QStringLiteral(
    "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT,mobile TEXT,mobileNo "
    "TEXT,mailNo TEXT,mobileType TEXT,examineStatus TEXT,realName TEXT,male TEXT,riskAuthState "
    "TEXT,grantLoginState INTEGER,organUserType INTEGER,rqstate INTEGER,annualState "
    "INTEGER,annualMark TEXT,state INTEGER,algorithmState INTEGER)");
// A row is addressed by userId together with accountType. The table doesn't enforce that pair as
// unique, so code that inserts must look for it first.
const QString kCreateTradeAccount = QStringLiteral(
    "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType "
    "INTEGER,accountNo TEXT,status INTEGER,statusStr TEXT,expireDate TEXT,expireRemind "
    "INTEGER,accountCate INTEGER,followNo INTEGER,applyId INTEGER)");

// The preference "userId" without a default: absent binds NULL, which matches no row.
QVariant currentUserId()
{
    const QVariant id = SharedPrefs::get(QStringLiteral("userId"));
    return id.isValid() ? id : QVariant(QMetaType::fromType<qlonglong>());
}

// An absent number becomes a typed null: in a SET list it stores NULL, and in a WHERE comparison
// it matches no row.
QVariant bindable(const std::optional<qint64> &v)
{
    return v ? QVariant::fromValue<qlonglong>(*v) : QVariant(QMetaType::fromType<qlonglong>());
}
// Qt's SQL layer binds a null QString as NULL; an empty text must stay an empty text.
QVariant text(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
QVariant bindable(const std::optional<QString> &v)
{
    return v ? text(*v) : QVariant(QMetaType::fromType<QString>());
}

// A record's written keys and values, as columns to bind (null values bind SQL NULL).
QList<QPair<QString, QVariant>> columnValues(const kit::OrderedJson &json)
{
    QList<QPair<QString, QVariant>> out;
    // The order of the keys fixes the order of the columns, and callers bind the values in that
    // same order.
    for (const QString &key : json.keys()) {
        const kit::OrderedJson value = json.value(key);
        switch (value.kind()) {
        case kit::OrderedJson::Kind::Integer:
            out.append({ key, QVariant::fromValue<qlonglong>(value.toInteger()) });
            break;
        case kit::OrderedJson::Kind::Double:
            out.append({ key, value.toDouble() });
            break;
        case kit::OrderedJson::Kind::String:
            out.append({ key, text(value.toString()) });
            break;
        // Only integers, doubles and strings have a column form; every other kind ends here and is
        // stored as NULL.
        default:
            out.append({ key, QVariant() });
            break;
        }
    }
    return out;
}

bool exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    // The logged statement shows its ? marks, not the values bound to them.
    qWarning().noquote() << "database:" << query.lastError().text() << query.lastQuery();
    return false;
}

// First row of `sql` as a JSON object of its columns; nothing when there is none.
std::optional<QJsonObject> selectFirst(QSqlDatabase &db, const QString &sql,
                                       const QVariantList &args)
{
    QSqlQuery query(db);
    query.prepare(sql);
    // Binding is by position, so args must follow the order of the ? marks in the statement.
    for (const QVariant &arg : args)
        query.addBindValue(arg);
    // A failed statement and an empty result look the same to the caller; only the failure leaves
    // a warning.
    if (!exec(query) || !query.next())
        return std::nullopt;
    const QSqlRecord record = query.record();
    QJsonObject row;
    for (int i = 0; i < record.count(); ++i) {
        const QVariant value = record.value(i);
        if (record.fieldName(i) == QLatin1String("id"))
            continue; // the row id is not part of the records
        // NULL is passed on as JSON null, so that fromJson() can tell a missing value from an
        // empty text or 0.
        row.insert(record.fieldName(i),
                   value.isNull() ? QJsonValue() : QJsonValue::fromVariant(value));
    }
    return row;
}

// Gives a default-constructed record both when there is no row and when the row can't be decoded,
// so callers test the record, as isStockLogin() does with isEmpty(). R needs a static fromJson()
// that takes the object and an error to fill.
template <class R> R readRow(const std::optional<QJsonObject> &row)
{
    if (!row)
        return R();
    codec::Error error;
    auto record = R::fromJson(*row, &error);
    if (!record) {
        qWarning().noquote() << "database: unreadable row:" << error.text();
        return R();
    }
    return *record;
}

// Builds the statement from the record's keys: userId and mail give "INSERT INTO User
// (userId,mail) VALUES (?,?)". Table and column names go into the SQL text as they are, so they
// must come from the code; only values are bound. SQLite assigns the id column, which becomes the
// result; 0 means the insert failed.
int insertRow(QSqlDatabase &db, const QString &table, const kit::OrderedJson &json)
{
    const auto columns = columnValues(json);
    QStringList names;
    QStringList marks;
    for (const auto &c : columns) {
        names.append(c.first);
        marks.append(QStringLiteral("?"));
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (const auto &c : columns)
        query.addBindValue(c.second);
    if (!exec(query))
        return 0;
    return query.lastInsertId().toInt();
}

// UPDATE `table` SET every column of `json` WHERE the `where` columns equal `whereValues`.
int updateRows(QSqlDatabase &db, const QString &table, const kit::OrderedJson &json,
               const QString &where, const QVariantList &whereValues)
{
    const auto columns = columnValues(json);
    QStringList sets;
    for (const auto &c : columns)
        sets.append(c.first + QStringLiteral(" = ?"));
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, sets.join(QStringLiteral(", ")), where));
    for (const auto &c : columns)
        query.addBindValue(c.second);
    // The WHERE marks stand after the SET marks, so their values are bound last. With userId and
    // mail to set and "userId = ?" as the condition, the condition takes the third value.
    for (const QVariant &v : whereValues)
        query.addBindValue(v);
    if (!exec(query))
        return 0;
    // A result of 0 can mean that no row matched as well as that the statement failed.
    return query.numRowsAffected();
}

// Touches only the two status columns, so the other details of a stored account stay as they were.
// Shared by saveUser() and updateTradeAccount().
int updateTradeAccountStatus(QSqlDatabase &db, const QVariant &status, const QVariant &statusStr,
                             const QVariant &userId, const QVariant &accountType)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("update UserTradeAccount set status = ?, statusStr = ? where "
                                 "userId = ? and accountType = ?"));
    query.addBindValue(status);
    query.addBindValue(statusStr);
    query.addBindValue(userId);
    query.addBindValue(accountType);
    if (!exec(query))
        return 0;
    return query.numRowsAffected();
}

const QString kSelectUser = QStringLiteral("SELECT * FROM User WHERE userId = ?");
const QString kSelectTradeAccount
    = QStringLiteral("SELECT * FROM UserTradeAccount WHERE userId = ? AND accountType = ?");

// SQLite reports 0 for a file whose version was never set. A failed read gives -1 instead, so that
// prepare() doesn't take an unreadable file for a new one.
int userVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

// SQL failures don't reach onFailed(), because readRow() has already turned them into a default
// record; that branch is for exceptions carried by the future. Both branches use the application
// object as context, so the answer arrives on its thread.
void DBManager::userAccountState(std::function<void(std::optional<qint64>)> answer)
{
    getInstance()
        ->getUser()
        .then(QCoreApplication::instance(), [answer](const DBUser &user) { answer(user.state); })
        .onFailed(QCoreApplication::instance(), [answer] { answer(std::nullopt); });
}

// The object holds no data of its own: what instances share lives in the preferences and in
// DBWorker.
DBManager *DBManager::getInstance()
{
    static DBManager instance;
    return &instance;
}

QString DBManager::databasePath()
{
    return QDir(QDir(StoragePaths::appDataDir()).filePath(kFolder)).filePath(kFileName);
}

// Only records the path and the preparation for the next opening. A connection that is already
// open stays on its file until closeConnection().
void DBManager::useCurrentPath()
{
    DBWorker::instance().setOpener(databasePath(), &DBManager::prepare);
}

void DBManager::closeConnection() { DBWorker::instance().close(); }

// DBWorker runs this right after opening the file, before the first job sees the connection. A
// false result is logged there, and the job still runs.
bool DBManager::prepare(QSqlDatabase &db)
{
    const int version = userVersion(db);
    if (version < 0)
        return false;
    bool ok = true;
    if (version == 0) {
        ok = createAllTable(db);
    } else if (version < kVersion) {
        // An upgrade keeps no rows: a file at version 5, below 7, loses both tables and gets empty
        // ones. The result of the drop isn't needed, as a table that was already missing does no
        // harm and one that remains makes the creation fail.
        deleteAllTable(db);
        ok = createAllTable(db);
    } else {
        return true; // current, or newer: used as it is
    }
    QSqlQuery query(db);
    return ok && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kVersion));
}

// Expects neither table to exist: a plain CREATE TABLE fails on an existing one, and the first
// failure ends the work.
bool DBManager::createAllTable(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(kCreateUser)) {
        qWarning().noquote() << "database:" << query.lastError().text();
        return false;
    }
    qDebug().noquote() << "TABLE User is created";
    if (!query.exec(kCreateTradeAccount)) {
        qWarning().noquote() << "database:" << query.lastError().text();
        return false;
    }
    qDebug().noquote() << "TABLE UserTradeAccount is created";
    return true;
}

bool DBManager::deleteAllTable(QSqlDatabase &db)
{
    qDebug().noquote() << QStringLiteral("删除表");
    QSqlQuery query(db);
    // Both results are stored before they are combined, so a failed first drop doesn't skip the
    // second.
    const bool user = query.exec(QStringLiteral("DROP TABLE User"));
    const bool account = query.exec(QStringLiteral("DROP TABLE UserTradeAccount"));
    return user && account;
}

QFuture<bool> DBManager::initDB()
{
    useCurrentPath();
    // The job itself does nothing but look: DBWorker opens and prepares the file before it calls
    // any job.
    return DBWorker::instance().run<bool>([](QSqlDatabase &db) { return db.isOpen(); });
}

QFuture<DBUser> DBManager::getUser()
{
    useCurrentPath();
    // Read when the call is made, not when the job runs, so a login change in between doesn't
    // redirect a queued read.
    const QVariant userId = currentUserId();
    return DBWorker::instance().run<DBUser>([userId](QSqlDatabase &db) {
        return readRow<DBUser>(selectFirst(db, kSelectUser, { userId }));
    });
}

QFuture<DBUser> DBManager::getUserById(qint64 userId)
{
    useCurrentPath();
    return DBWorker::instance().run<DBUser>([userId](QSqlDatabase &db) {
        return readRow<DBUser>(
            selectFirst(db, kSelectUser, { QVariant::fromValue<qlonglong>(userId) }));
    });
}

// Writes the preferences at once, then queues one job that stores the accounts and after them the
// user. The result speaks only for the User row; a failed account write shows up in the log alone.
QFuture<int> DBManager::saveUser(const RespEmailLogin &reply)
{
    const MobileLoginInfo &info = reply.data;
    // All four values must be there before any is written, so a new token never stands beside
    // the user id of an earlier login.
    if (!info.token || !info.userId || !info.mobile || !info.mail) {
        qWarning().noquote() << "database: login reply without token, user id, phone or e-mail";
        // A finished future lets the caller treat a refused reply like any other result; -1 sets
        // it apart from the 0 of a failed statement.
        return QtFuture::makeReadyFuture(-1);
    }
    SharedPrefs::set(QStringLiteral("token"), *info.token);
    SharedPrefs::set(QStringLiteral("userId"), QVariant::fromValue<qlonglong>(*info.userId));
    SharedPrefs::set(QStringLiteral("mobile"), *info.mobile);
    SharedPrefs::set(QStringLiteral("email"), *info.mail);

    useCurrentPath();
    // Must follow the preference writes above, since it reads back the id just stored there;
    // earlier, it would yield the id of the previous login.
    const QVariant userId = currentUserId();
    const DBUser user = DBUser::fromMobileLoginInfo(info);
    QList<std::optional<DBUserTradeAccount>> rows;
    // An account that can't be converted still takes its place as an empty entry, which keeps
    // rows[i] and accounts[i] about the same account in the job.
    for (const UserAccountInfo &account : info.list)
        rows.append(DBUserTradeAccount::fromTradeAccount(account, info));
    const QList<UserAccountInfo> accounts = info.list;

    // Captures copies, because the job runs on the worker and may outlive this call and the reply.
    return DBWorker::instance().run<int>([=](QSqlDatabase &db) {
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            const auto &row = rows[i];
            if (!row) {
                qWarning().noquote() << "database: trade account with an unreadable type or status";
                continue;
            }
            const QVariant type = QVariant::fromValue<qlonglong>(*row->accountType);
            // A known account only gets its new status, an unknown one is inserted whole. As the
            // look-up is repeated for each entry, a second entry of the same type finds the row
            // inserted by the first and doesn't add another.
            if (selectFirst(db, kSelectTradeAccount, { userId, type }))
                updateTradeAccountStatus(db, bindable(accounts[i].status),
                                         bindable(accounts[i].statusStr), userId,
                                         bindable(accounts[i].accountType));
            else
                insertRow(db, QStringLiteral("UserTradeAccount"), row->toJson());
        }
        const QVariant id = bindable(user.userId);
        // The look-up decides between insert and update. Success is positive either way: the new
        // row id, or the number of changed rows.
        if (!selectFirst(db, kSelectUser, { id })) {
            qDebug().noquote() << QStringLiteral("新建 ") + QString::number(*user.userId);
            return insertRow(db, QStringLiteral("User"), user.toJson());
        }
        qDebug().noquote() << *user.userId;
        return updateRows(db, QStringLiteral("User"), user.toJson(), QStringLiteral("userId = ?"),
                          { id });
    });
}

// Never inserts: for a user who has no row yet the result is 0. The row is chosen by the id in the
// record, not by the preference.
QFuture<int> DBManager::updateUser(const MobileLoginInfo &info)
{
    useCurrentPath();
    const DBUser user = DBUser::fromMobileLoginInfo(info);
    return DBWorker::instance().run<int>([user](QSqlDatabase &db) {
        return updateRows(db, QStringLiteral("User"), user.toJson(), QStringLiteral("userId = ?"),
                          { bindable(user.userId) });
    });
}

// The preferences change immediately, before the queued update has run, and they stay changed even
// if it matches no row.
QFuture<int> DBManager::saveUserByDBUser(const DBUser &user)
{
    // A row without phone or e-mail is still written (its other fields must not go stale);
    // only the preferences it has no value for are left alone.
    if (user.mobile)
        SharedPrefs::set(QStringLiteral("mobile"), *user.mobile);
    if (user.mail)
        SharedPrefs::set(QStringLiteral("email"), *user.mail);
    useCurrentPath();
    return DBWorker::instance().run<int>([user](QSqlDatabase &db) {
        return updateRows(db, QStringLiteral("User"), user.toJson(), QStringLiteral("userId = ?"),
                          { bindable(user.userId) });
    });
}

// Answers for the user in the preferences; without a matching row the record is a default one.
QFuture<DBUserTradeAccount> DBManager::getTradeAccount(int accountType)
{
    useCurrentPath();
    const QVariant userId = currentUserId();
    return DBWorker::instance().run<DBUserTradeAccount>([userId, accountType](QSqlDatabase &db) {
        return readRow<DBUserTradeAccount>(
            selectFirst(db, kSelectTradeAccount, { userId, accountType }));
    });
}

// Updates an existing row only. It is found by the user id in the preferences and the account type
// in the record, so a record without a type changes nothing.
QFuture<int> DBManager::saveTradeAccount(const DBUserTradeAccount &account)
{
    useCurrentPath();
    const QVariant userId = currentUserId();
    return DBWorker::instance().run<int>([account, userId](QSqlDatabase &db) {
        return updateRows(db, QStringLiteral("UserTradeAccount"), account.toJson(),
                          QStringLiteral("userId = ? AND accountType = ?"),
                          { userId, bindable(account.accountType) });
    });
}

// The values are converted before queueing, so the job carries just these variants. A missing
// status or status text overwrites the stored one with NULL.
QFuture<int> DBManager::updateTradeAccount(const UserAccountInfo &account)
{
    useCurrentPath();
    const QVariant userId = currentUserId();
    const QVariant status = bindable(account.status);
    const QVariant statusStr = bindable(account.statusStr);
    const QVariant type = bindable(account.accountType);
    return DBWorker::instance().run<int>([=](QSqlDatabase &db) {
        return updateTradeAccountStatus(db, status, statusStr, userId, type);
    });
}

// The record is turned into the answer where the record's future finishes (the GUI thread): a
// pure conversion.
QFuture<bool> DBManager::isStockLogin()
{
    // Only status 1 counts as logged in; a missing or unreadable row answers false.
    return getTradeAccount(kSecuritiesAccount).then([](const DBUserTradeAccount &account) {
        return !account.isEmpty() && account.status == 1;
    });
}

QFuture<bool> DBManager::isStockEnable()
{
    // Looser than isStockLogin(): a status of 1 or 2 counts as enabled, 0 doesn't. The isEmpty()
    // test keeps a missing row from passing as "not 0".
    return getTradeAccount(kSecuritiesAccount).then([](const DBUserTradeAccount &account) {
        return !account.isEmpty() && account.status != 0;
    });
}

bool DBManager::isEmailLogin() const
{
    return SharedPrefs::getBool(QStringLiteral("emailLogin"), false);
}
