#pragma once
// Fields of the lending-pool tab: the code sort mark and the rows of the last reply.

#include <QList>

#include "services/bean/trade_pool_list.h"

struct TradePoolState
{
    int sortType = 0; // 0 no mark, 1 code descending, 2 code ascending
    QList<TradePoolList> poolList;
};
