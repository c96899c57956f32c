/*
 * Binds a bank-card request to its JSON keys, written in the order listed; whether a key may be
 * absent follows from its member's type.
 */
#include "services/bean/req_add_organ_bank_card.h"

const codec::Schema<ReqAddOrganBankCard> &ReqAddOrganBankCard::schema()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // returned reference.
    static const auto s = codec::Schema<ReqAddOrganBankCard>()
                              .field("id", &ReqAddOrganBankCard::id)
                              .field("bankUser", &ReqAddOrganBankCard::bankUser)
                              .field("bankAccount", &ReqAddOrganBankCard::bankAccount)
                              .field("bankName", &ReqAddOrganBankCard::bankName)
                              .field("swiftCode", &ReqAddOrganBankCard::swiftCode)
                              .field("pathCode", &ReqAddOrganBankCard::pathCode)
                              .field("bankAddress", &ReqAddOrganBankCard::bankAddress)
                              .field("code", &ReqAddOrganBankCard::code);
    return s;
}
