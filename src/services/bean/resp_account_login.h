#pragma once
// Reply of the trade-account login and of the automatic trade-account login.

#include <QString>
#include <optional>
#include "services/bean/account_login_info.h"

#include "services/bean/record_codec.h"

struct RespAccountLogin
{
    std::optional<QString> code;
    std::optional<QString> msg;
    AccountLoginInfo data;

    QUORVEX_RECORD(RespAccountLogin)
};
