/*
 * Maps the keys code, data and msg to the members through one schema, built on the first call and
 * shared afterwards.
 */
#include "services/bean/resp_stock_order_list.h"

const codec::Schema<RespStockOrderList> &RespStockOrderList::schema()
{
    static const auto s = codec::Schema<RespStockOrderList>()
                              .field("code", &RespStockOrderList::code)
                              .field("data", &RespStockOrderList::data)
                              .field("msg", &RespStockOrderList::msg);
    return s;
}
