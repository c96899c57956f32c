#pragma once
// Request of the statement list over a date range.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqStatement
{
    QString token;
    QString startDate;
    QString endDate;

    QUORVEX_RECORD(ReqStatement)
};
