/*
 * Maps the record's single list to the JSON key `indexInfos` through one shared schema.
 */
#include "services/bean/stock_market_index_info.h"

const codec::Schema<StockMarketIndexInfo> &StockMarketIndexInfo::schema()
{
    static const auto s = codec::Schema<StockMarketIndexInfo>().field(
        "indexInfos", &StockMarketIndexInfo::indexInfos);
    return s;
}
