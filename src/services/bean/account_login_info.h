/*
 * Holds the login data of a trade account; each value is optional, so an absent one stays distinct
 * from zero or an empty string.
 */
#pragma once
// The logged-in trade account.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct AccountLoginInfo
{
    std::optional<QString> token;
    std::optional<qint64> type;
    std::optional<qint64> futuresUserId;
    std::optional<QString> accountNo;
    std::optional<qint64> followNo;
    std::optional<qint64> accountCate;
    std::optional<qint64> applyId;
    std::optional<qint64> expireRemind;
    std::optional<QString> expireDate;

    QUORVEX_RECORD(AccountLoginInfo)
};
