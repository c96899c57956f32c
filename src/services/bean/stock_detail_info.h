#pragma once
// One row of the stock page's tick list: a pushed quote that carried a traded quantity.

#include <QString>

struct StockDetailInfo
{
    QString time {};
    double quantity = 0;
    double price = 0;
};
