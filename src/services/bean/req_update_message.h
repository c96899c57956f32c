#pragma once
// Request marking notices read (state 1) or deleting them (2); ids joined by ",".

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqUpdateMessage
{
    QString id;
    qint64 state = 0;

    QUORVEX_RECORD(ReqUpdateMessage)
};
