#pragma once
// Reply of the list of securities-lending pool rows.

#include <QList>
#include <QString>

#include "services/bean/trade_pool_list.h"
#include "services/bean/record_codec.h"

struct RespTradePoolList
{
    QString code;
    QList<TradePoolList> data;
    QString msg;

    QUORVEX_RECORD(RespTradePoolList)
};
