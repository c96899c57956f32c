#pragma once
// Request removing an instrument from the watch list (the instrument's id as text, group kind 3).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqDeleteOptional
{
    qint64 types = 3;
    QString id;

    QUORVEX_RECORD(ReqDeleteOptional)
};
