/*
 * Ties the market type and the delay flag to their keys, with an output order of its own.
 */
#include "services/bean/req_stock_market_index.h"

const codec::Schema<ReqStockMarketIndex> &ReqStockMarketIndex::schema()
{
    // Registration puts `marketType` first; `writeOrder` reverses the two.
    static const auto s = codec::Schema<ReqStockMarketIndex>()
                              .field("marketType", &ReqStockMarketIndex::marketType)
                              .field("isDelay", &ReqStockMarketIndex::isDelay)
                              .writeOrder({ "isDelay", "marketType" });
    return s;
}
