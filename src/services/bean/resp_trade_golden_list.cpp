/*
 * Registers data alone, so the schema has no code or msg member to fill.
 */
#include "services/bean/resp_trade_golden_list.h"

const codec::Schema<RespTradeGoldenList> &RespTradeGoldenList::schema()
{
    static const auto s
        = codec::Schema<RespTradeGoldenList>().field("data", &RespTradeGoldenList::data);
    return s;
}
