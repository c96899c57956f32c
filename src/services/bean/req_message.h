#pragma once
// Request of the notice list: first index, count and state (0 all, 1 read, 2 unread).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqMessage
{
    qint64 start = 0;
    qint64 size = 0;
    qint64 state = 0;

    QUORVEX_RECORD(ReqMessage)
};
