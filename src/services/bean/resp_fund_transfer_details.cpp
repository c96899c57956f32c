/*
 * Ties the transfer reply to its keys; its rows are the same `FundDetailsInfo` records as in the
 * fund details reply, so changes there affect both.
 */
#include "services/bean/resp_fund_transfer_details.h"

const codec::Schema<RespFundTransferDetails> &RespFundTransferDetails::schema()
{
    static const auto s = codec::Schema<RespFundTransferDetails>()
                              .text("code", &RespFundTransferDetails::code)
                              .field("msg", &RespFundTransferDetails::msg, QString())
                              .field("data", &RespFundTransferDetails::data);
    return s;
}
