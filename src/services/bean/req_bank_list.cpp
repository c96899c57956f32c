/*
 * Ties the single key "type" to its member, which is text, not a number.
 */
#include "services/bean/req_bank_list.h"

const codec::Schema<ReqBankList> &ReqBankList::schema()
{
    static const auto s = codec::Schema<ReqBankList>().field("type", &ReqBankList::type);
    return s;
}
