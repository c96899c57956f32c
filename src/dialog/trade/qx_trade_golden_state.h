#pragma once
// What the deposit-entries dialog shows: the entries of the last successful load.

#include <QList>

#include "services/bean/currency_money_info.h"

struct QxTradeGoldenState
{
    QList<CurrencyMoneyInfo> goldenList;
};
