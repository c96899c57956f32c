/*
 * Holds the index quotes as one list, with the JSON mapping kept apart in `schema()`.
 */
#pragma once
// The main index quotes.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/index_info.h"

#include "services/bean/record_codec.h"

struct StockMarketIndexInfo
{
    QList<IndexInfo> indexInfos;

    QUORVEX_RECORD(StockMarketIndexInfo)
};
