/*
 * Holds the reply's outcome beside a list of nested watch-list records, all starting empty.
 */
#pragma once
// Reply of the watch list.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/optional_list.h"

#include "services/bean/record_codec.h"

struct RespOptionalList
{
    QString code;
    QList<OptionalList> data;
    QString msg;

    QUORVEX_RECORD(RespOptionalList)
};
