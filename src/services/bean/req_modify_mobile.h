#pragma once
// Request of the phone change: the number, its country entry and the e-mailed code.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqModifyMobile
{
    QString mobile;
    QString mobileType;
    QString code;

    QUORVEX_RECORD(ReqModifyMobile)
};
