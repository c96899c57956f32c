/*
 * Carries a login's answer to the code that stores it: DBUser copies the user fields, and
 * DBUserTradeAccount combines one entry of `list` with `userId`.
 */
#pragma once
// The logged-in user with the user's trade accounts. "futuresUserID" is read and written as
// "futuresUserId".

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/user_account_info.h"

#include "services/bean/record_codec.h"

struct MobileLoginInfo
{
    QList<UserAccountInfo> list;
    // Not copied into DBUser, so it does not reach the stored user row.
    std::optional<QString> token;
    std::optional<QString> realName;
    std::optional<qint64> userId;
    std::optional<qint64> futuresUserId;
    std::optional<QString> mailNo;
    std::optional<QString> mobile;
    std::optional<QString> mobileNo;
    std::optional<QString> mobileType;
    std::optional<QString> riskAuthState;
    std::optional<QString> examineStatus;
    std::optional<QString> mail;
    std::optional<QString> male;
    std::optional<qint64> grantLoginState;
    std::optional<qint64> organUserType;
    std::optional<qint64> rqstate;
    // From here on the members are plain values, so a missing key looks the same as its default.
    qint64 algorithmState = 0;
    qint64 annualState = 0;
    QString annualMark;
    qint64 state = 1;

    QUORVEX_RECORD(MobileLoginInfo)
};
