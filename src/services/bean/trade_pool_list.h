#pragma once
// One instrument of the securities-lending pool.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct TradePoolList
{
    QString stockname;
    QString stockcode;
    qint64 stockid = 0;
    QString currency;
    qint64 totalCredit = 0;
    qint64 availableCredit = 0;
    QString startdate;
    QString enddate;
    QString innercode;

    // The row selected in the pool tab; never in JSON.
    bool isSelected = false;

    QUORVEX_RECORD(TradePoolList)
};
