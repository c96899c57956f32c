#pragma once
// Request adding an instrument to the watch list (the instrument's id as text, group kind 3).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqAddOptional
{
    qint64 types = 3;
    QString id;

    QUORVEX_RECORD(ReqAddOptional)
};
