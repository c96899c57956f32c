/*
 * Ties the minute reply to its keys; a numeric code is kept in text form, and msg falls back to
 * empty.
 */
#include "services/bean/resp_stock_minute.h"

const codec::Schema<RespStockMinute> &RespStockMinute::schema()
{
    static const auto s = codec::Schema<RespStockMinute>()
                              .text("code", &RespStockMinute::code)
                              .field("data", &RespStockMinute::data)
                              .field("msg", &RespStockMinute::msg, QString());
    return s;
}
