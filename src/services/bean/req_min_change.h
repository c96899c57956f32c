#pragma once
// Request of the trading rules of one instrument.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqMinChange
{
    QString id;

    QUORVEX_RECORD(ReqMinChange)
};
