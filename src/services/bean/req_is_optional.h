#pragma once
// Request asking whether an instrument is in the watch list (the instrument's id as text, group
// kind 3).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqIsOptional
{
    qint64 types = 3;
    QString id;

    QUORVEX_RECORD(ReqIsOptional)
};
