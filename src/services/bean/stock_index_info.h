#pragma once
// The instrument lists of one market: listed stocks, hot sectors, indexes and sectors.

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include "services/bean/stock_info.h"

#include "services/bean/record_codec.h"

struct StockIndexInfo
{
    qint64 id = 0;
    QString name;
    QString marketCode;
    QList<std::shared_ptr<StockInfo>> stockList;
    QList<std::shared_ptr<StockInfo>> hotPlateList;
    QList<std::shared_ptr<StockInfo>> stockIndexList;
    QList<std::shared_ptr<StockInfo>> plateList;

    QUORVEX_RECORD(StockIndexInfo)
};
