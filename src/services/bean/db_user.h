#pragma once
// The logged-in user as the e-mail login last reported it: one row of the local "User" table.
// Every field may be absent; a record with no userId is the answer when no row matches.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct MobileLoginInfo;

struct DBUser
{
    std::optional<qint64> userId;
    std::optional<QString> mail;
    std::optional<QString> mobile;
    std::optional<QString> mobileNo;
    std::optional<QString> mailNo;
    std::optional<QString> mobileType;
    std::optional<QString> examineStatus;
    std::optional<QString> realName;
    std::optional<QString> male;
    std::optional<QString> riskAuthState;
    std::optional<qint64> grantLoginState;
    std::optional<qint64> organUserType;
    std::optional<qint64> rqstate;
    std::optional<qint64> algorithmState;
    std::optional<qint64> annualState;
    std::optional<QString> annualMark;
    std::optional<qint64> state;

    QUORVEX_RECORD(DBUser)

    // The user of a login result, every field copied by name.
    static DBUser fromMobileLoginInfo(const MobileLoginInfo &info);

    // The 17 columns in the order of the row keys.
    static const QStringList &columns();
    bool isEmpty() const { return !userId.has_value(); }
    // State 2 is a frozen account.
    bool isFrozen() const { return state == 2; }
};
