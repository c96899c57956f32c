/*
 * Turns an account from a login result into a row of the local account table and lists that
 * table's columns. The login carries type and status as text while the row holds integers, so both
 * pass through decimal() before a row is made.
 */
#include "services/bean/db_user_trade_account.h"

#include "services/bean/mobile_login_info.h"
#include "services/bean/user_account_info.h"

namespace {
std::optional<qint64> decimal(const std::optional<QString> &text)
{
    // Absent text and unparsable text give the same answer: "3" becomes 3, while "3a", an empty
    // string or a number too large for qint64 becomes nullopt.
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}
} // namespace

const codec::Schema<DBUserTradeAccount> &DBUserTradeAccount::schema()
{
    static const auto s = codec::Schema<DBUserTradeAccount>()
                              .field("accountNo", &DBUserTradeAccount::accountNo)
                              .field("accountType", &DBUserTradeAccount::accountType)
                              .field("statusStr", &DBUserTradeAccount::statusStr)
                              .field("status", &DBUserTradeAccount::status)
                              .field("userId", &DBUserTradeAccount::userId)
                              .field("accountCate", &DBUserTradeAccount::accountCate)
                              .field("followNo", &DBUserTradeAccount::followNo)
                              .field("applyId", &DBUserTradeAccount::applyId)
                              .field("expireRemind", &DBUserTradeAccount::expireRemind)
                              .field("expireDate", &DBUserTradeAccount::expireDate);
    return s;
}

const QStringList &DBUserTradeAccount::columns()
{
    // Taken from an encoded empty record, so the column list follows the schema without a second
    // list to maintain.
    static const QStringList keys = DBUserTradeAccount().toJson().keys();
    return keys;
}

std::optional<DBUserTradeAccount>
DBUserTradeAccount::fromTradeAccount(const UserAccountInfo &account, const MobileLoginInfo &info)
{
    const auto type = decimal(account.accountType);
    const auto status = decimal(account.status);
    if (!type || !status)
        return std::nullopt;
    // The remaining fields, from `accountCate` to `expireDate`, stay absent. The row is returned
    // even when the login has no userId; isEmpty() is then true.
    DBUserTradeAccount row;
    row.userId = info.userId;
    row.accountType = type;
    row.accountNo = account.accountNo;
    row.statusStr = account.statusStr;
    row.status = status;
    return row;
}
