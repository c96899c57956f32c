#pragma once
// Request of the trade-account login: type 3 (securities), account, trade password digest.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqAccountLogin
{
    qint64 type = 3;
    QString account;
    QString pwd;

    QUORVEX_RECORD(ReqAccountLogin)
};
