#pragma once
// Request switching algorithmic orders on (status 1) or off (2).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqAlgoSwitch
{
    qint64 status = 0;

    QUORVEX_RECORD(ReqAlgoSwitch)
};
