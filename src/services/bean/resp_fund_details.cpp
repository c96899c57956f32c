/*
 * Ties the history reply to its keys.
 */
#include "services/bean/resp_fund_details.h"

const codec::Schema<RespFundDetails> &RespFundDetails::schema()
{
    // `text` also accepts a code that is not text and keeps its text form; `msg` falls back to
    // empty.
    static const auto s = codec::Schema<RespFundDetails>()
                              .text("code", &RespFundDetails::code)
                              .field("msg", &RespFundDetails::msg, QString())
                              .field("data", &RespFundDetails::data);
    return s;
}
