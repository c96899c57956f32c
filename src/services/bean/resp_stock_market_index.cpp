/*
 * Ties the index reply to its keys; here code is a number and "data" a single nested record rather
 * than a list.
 */
#include "services/bean/resp_stock_market_index.h"

const codec::Schema<RespStockMarketIndex> &RespStockMarketIndex::schema()
{
    static const auto s = codec::Schema<RespStockMarketIndex>()
                              .field("code", &RespStockMarketIndex::code)
                              .field("msg", &RespStockMarketIndex::msg)
                              .field("data", &RespStockMarketIndex::data);
    return s;
}
