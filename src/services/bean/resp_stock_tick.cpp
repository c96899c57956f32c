/*
 * Binds code, msg, count and data to the snapshot reply's members in a schema that is built once
 * and returned by reference.
 */
#include "services/bean/resp_stock_tick.h"

const codec::Schema<RespStockTick> &RespStockTick::schema()
{
    static const auto s = codec::Schema<RespStockTick>()
                              .field("code", &RespStockTick::code)
                              .field("msg", &RespStockTick::msg)
                              .field("count", &RespStockTick::count)
                              .field("data", &RespStockTick::data);
    return s;
}
