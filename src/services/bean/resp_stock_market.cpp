/*
 * Ties the market-list reply to its keys; code is read with `field`, not with `text` as in the
 * K-line reply.
 */
#include "services/bean/resp_stock_market.h"

const codec::Schema<RespStockMarket> &RespStockMarket::schema()
{
    static const auto s = codec::Schema<RespStockMarket>()
                              .field("code", &RespStockMarket::code)
                              .field("data", &RespStockMarket::data)
                              .field("msg", &RespStockMarket::msg);
    return s;
}
