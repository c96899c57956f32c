/*
 * Ties the card id and the confirming code to their keys, in one table built on the first call.
 */
#include "services/bean/req_delete_bank_card.h"

const codec::Schema<ReqDeleteBankCard> &ReqDeleteBankCard::schema()
{
    static const auto s = codec::Schema<ReqDeleteBankCard>()
                              .field("id", &ReqDeleteBankCard::id)
                              .field("code", &ReqDeleteBankCard::code);
    return s;
}
