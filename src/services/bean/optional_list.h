#pragma once
// One group of the watch list; the watch list shows the groups of kind 3.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/optional_info.h"

#include "services/bean/record_codec.h"

struct OptionalList
{
    qint64 type = 0;
    QList<OptionalInfo> list;

    QUORVEX_RECORD(OptionalList)
};
