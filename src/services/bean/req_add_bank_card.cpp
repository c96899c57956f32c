/*
 * Maps a card request in which the id and the three region fields may be absent or null, while the
 * rest are required. An empty optional is still written, as null, so the written keys stay the
 * same with or without a region.
 */
#include "services/bean/req_add_bank_card.h"

const codec::Schema<ReqAddBankCard> &ReqAddBankCard::schema()
{
    static const auto s = codec::Schema<ReqAddBankCard>()
                              .field("id", &ReqAddBankCard::id)
                              .field("cardNo", &ReqAddBankCard::cardNo)
                              .field("bankCode", &ReqAddBankCard::bankCode)
                              .field("branchName", &ReqAddBankCard::branchName)
                              .field("country", &ReqAddBankCard::country)
                              .field("province", &ReqAddBankCard::province)
                              .field("city", &ReqAddBankCard::city)
                              .field("code", &ReqAddBankCard::code);
    return s;
}
