#pragma once
// Reply of the deposit-entry list; only its rows are kept.

#include <QList>
#include <QString>

#include "services/bean/currency_money_info.h"
#include "services/bean/record_codec.h"

struct RespTradeGoldenList
{
    QList<CurrencyMoneyInfo> data;

    QUORVEX_RECORD(RespTradeGoldenList)
};
