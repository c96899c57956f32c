#pragma once
// What today's orders fill in for one cancel sent over the trading socket.

#include <QtGlobal>

struct StockCancelOrderInfo
{
    qint64 userId = 0;
    qint64 orderNo = 0;
    int cancelType = 2; // not sent: the request always says 2
    int tradeMode = 1; // not sent: the request always says 1
};
