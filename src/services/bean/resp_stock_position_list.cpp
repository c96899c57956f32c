/*
 * Ties the reply's three JSON keys to its members; the schema is a function-local static, so later
 * calls return the same object.
 */
#include "services/bean/resp_stock_position_list.h"

const codec::Schema<RespStockPositionList> &RespStockPositionList::schema()
{
    static const auto s = codec::Schema<RespStockPositionList>()
                              .field("code", &RespStockPositionList::code)
                              .field("data", &RespStockPositionList::data)
                              .field("msg", &RespStockPositionList::msg);
    return s;
}
