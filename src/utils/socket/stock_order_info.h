#pragma once
// What the order screens fill in for one limit order sent over the trading socket.

#include <QtGlobal>

struct StockOrderInfo
{
    qint64 stockId = 0;
    int orderQty = 0;
    double orderPrice = 0;
    qint64 userId = 0;
    int orderDirection = 0; // 1 buy, 2 sell
    qint64 operatorNo = 0;
    int priceType = 2; // not sent: the request always says 2
    int orderType = 5; // 5 order entry, 9 closing a position
};
