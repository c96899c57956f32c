/*
 * Ties the statement's date, passed as plain text, to "date".
 */
#include "services/bean/req_send_bill.h"

const codec::Schema<ReqSendBill> &ReqSendBill::schema()
{
    static const auto s = codec::Schema<ReqSendBill>().field("date", &ReqSendBill::date);
    return s;
}
