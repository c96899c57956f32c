/*
 * Ties the exchange-rate reply to its keys, reading each element of "data" as a `RateInfo`.
 */
#include "services/bean/resp_rate.h"

const codec::Schema<RespRate> &RespRate::schema()
{
    static const auto s = codec::Schema<RespRate>()
                              .field("code", &RespRate::code)
                              .field("data", &RespRate::data)
                              .field("msg", &RespRate::msg);
    return s;
}
