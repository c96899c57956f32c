#pragma once
// Request of the e-mail change: the new address and the code e-mailed to it.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqModifyEmail
{
    QString mail;
    QString code;

    QUORVEX_RECORD(ReqModifyEmail)
};
