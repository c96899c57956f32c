/*
 * Carries one deal as plain values; each data member has an entry under its own name in the
 * schema.
 */
#pragma once
// One deal of the securities account.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct StockOrderDealInfo
{
    // The numbers start at 0 so that a default-made record holds no indeterminate values.
    qint64 dealNo = 0;
    QString contractNo;
    qint64 tradeFlag = 0;
    QString tradeFlagStr;
    qint64 tradeNums = 0;
    double sxf = 0;
    double tradePrice = 0;
    double yk = 0;
    QString tradeTime;
    QString contractName;
    QString currency;
    QString marketCode;
    qint64 marketType = 0;
    qint64 stockId = 0;
    QString innerCode;

    QUORVEX_RECORD(StockOrderDealInfo)
};
