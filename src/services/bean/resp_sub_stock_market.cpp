/*
 * Describes the reply to the codec: code goes through text() instead of field(), and msg alone is
 * given a default, an empty string.
 */
#include "services/bean/resp_sub_stock_market.h"

const codec::Schema<RespSubStockMarket> &RespSubStockMarket::schema()
{
    static const auto s = codec::Schema<RespSubStockMarket>()
                              .text("code", &RespSubStockMarket::code)
                              .field("data", &RespSubStockMarket::data)
                              .field("msg", &RespSubStockMarket::msg, QString());
    return s;
}
