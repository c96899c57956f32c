#pragma once
// Request of a one-time code e-mailed to an address.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqSendEmailCaptcha
{
    QString email;

    QUORVEX_RECORD(ReqSendEmailCaptcha)
};
