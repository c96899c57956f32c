/*
 * Links code, data and msg to the pool reply's members; the static schema is constructed once, on
 * the first call.
 */
#include "services/bean/resp_trade_pool_list.h"

const codec::Schema<RespTradePoolList> &RespTradePoolList::schema()
{
    static const auto s = codec::Schema<RespTradePoolList>()
                              .field("code", &RespTradePoolList::code)
                              .field("data", &RespTradePoolList::data)
                              .field("msg", &RespTradePoolList::msg);
    return s;
}
