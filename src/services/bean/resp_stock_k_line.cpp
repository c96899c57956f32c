/*
 * Ties the bar reply to its keys; each element of "data" is a nested bar record, and msg falls
 * back to empty.
 */
#include "services/bean/resp_stock_k_line.h"

const codec::Schema<RespStockKLine> &RespStockKLine::schema()
{
    static const auto s = codec::Schema<RespStockKLine>()
                              .text("code", &RespStockKLine::code)
                              .field("data", &RespStockKLine::data)
                              .field("msg", &RespStockKLine::msg, QString());
    return s;
}
