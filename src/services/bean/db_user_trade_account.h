#pragma once
// One trade account of a user: a row of the local "UserTradeAccount" table. Every field may be
// absent; account type 3 is the securities account.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct MobileLoginInfo;
struct UserAccountInfo;

struct DBUserTradeAccount
{
    std::optional<qint64> userId;
    std::optional<qint64> accountType;
    std::optional<QString> accountNo;
    std::optional<qint64> status; // 0 not enabled, 1 logged in, other: enabled, not logged in
    std::optional<QString> statusStr;
    std::optional<qint64> accountCate;
    std::optional<qint64> followNo;
    std::optional<qint64> applyId;
    std::optional<qint64> expireRemind;
    std::optional<QString> expireDate;

    QUORVEX_RECORD(DBUserTradeAccount)

    // The account of a login result, owned by the result's user. Nothing when the account's
    // type or status is missing or not a decimal integer.
    static std::optional<DBUserTradeAccount> fromTradeAccount(const UserAccountInfo &account,
                                                              const MobileLoginInfo &info);

    // The 10 columns in the order of the row keys.
    static const QStringList &columns();
    bool isEmpty() const { return !userId.has_value(); }
};
