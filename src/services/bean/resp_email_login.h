#pragma once
// Reply of the e-mail login and of the profile reload; code and msg are taken as they stand.

#include <QString>
#include <optional>
#include "services/bean/mobile_login_info.h"

#include "services/bean/record_codec.h"

struct RespEmailLogin
{
    std::optional<QString> code;
    std::optional<QString> msg;
    MobileLoginInfo data;

    QUORVEX_RECORD(RespEmailLogin)
};
