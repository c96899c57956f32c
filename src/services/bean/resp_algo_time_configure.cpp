/*
 * Ties the reply's code, message and limits to their keys; "data" is a single nested record, not a
 * list as in many other replies.
 */
#include "services/bean/resp_algo_time_configure.h"

const codec::Schema<RespAlgoTimeConfigure> &RespAlgoTimeConfigure::schema()
{
    static const auto s = codec::Schema<RespAlgoTimeConfigure>()
                              .field("code", &RespAlgoTimeConfigure::code)
                              .field("msg", &RespAlgoTimeConfigure::msg)
                              .field("data", &RespAlgoTimeConfigure::data);
    return s;
}
