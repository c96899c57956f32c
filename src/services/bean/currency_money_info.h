#pragma once
// One deposit entry of the deposit dialog's list.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct CurrencyMoneyInfo
{
    qint64 id = 0;
    double price = 0;
    QString chargeDate;
    QString currency;
    QString orderNo;
    qint64 status = 0;

    QUORVEX_RECORD(CurrencyMoneyInfo)
};
