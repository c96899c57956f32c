#pragma once
// Filter of the current option-contract list.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct RepTradeOption
{
    QString status;
    QString contractno;
    QString codeOrName;
    qint64 userid = 0;

    QUORVEX_RECORD(RepTradeOption)
};
