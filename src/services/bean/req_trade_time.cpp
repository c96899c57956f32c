/*
 * Ties the group kind, here under the key "type" rather than "types", and the instrument id to
 * their keys.
 */
#include "services/bean/req_trade_time.h"

const codec::Schema<ReqTradeTime> &ReqTradeTime::schema()
{
    static const auto s = codec::Schema<ReqTradeTime>()
                              .field("type", &ReqTradeTime::type)
                              .field("id", &ReqTradeTime::id);
    return s;
}
