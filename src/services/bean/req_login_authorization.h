#pragma once
// Request granting or revoking the automatic trade-account login (trade password digest).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqLoginAuthorization
{
    QString pwd;

    QUORVEX_RECORD(ReqLoginAuthorization)
};
