// Bank-card records: the card read with defaults for every key, its tail, and the change
// requests with their differently named keys.
#include <gtest/gtest.h>

#include "record_table.h"

#include "services/bean/bank_card_list_model.h"
#include "services/bean/req_add_bank_card.h"
#include "services/bean/req_add_organ_bank_card.h"
#include "services/bean/req_bank_list.h"
#include "services/bean/req_delete_bank_card.h"
#include "services/bean/req_province_city.h"
#include "services/bean/req_send_vef_code.h"

namespace {

// The keys stand in the order in which the record writes them, and the text has no spaces between
// them. Both matter, because the card is read, written again and compared byte for byte.
const char *kOrganCard
    = R"({"cardNo":"**** 9012","cardNoEdit":"012-888-9012","bankName":"示范银行",)"
      R"("cardType":"","logo":"","backImg":"","id":750,"bankCode":"","province":"",)"
      R"("country":"","city":"","branchName":"","bankUser":"示范机构有限公司",)"
      R"("bankAccount":"示范机构有限公司","swiftCode":"DEMOHKHH","pathCode":"012",)"
      R"("bankAddress":"香港中环示范大厦"})";

// Missing and null keys fall back to defaults, while a value of the wrong JSON type makes the
// whole card unreadable.
TEST(BankCardListModel, EveryKeyIsOptional)
{
    const auto empty = recordtable::read<BankCardListModel>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->id, 0);
    EXPECT_EQ(empty->cardNoEdit, "");
    EXPECT_EQ(empty->cardTail, "");
    // The tail is not among the written keys: it is derived from the number and never sent.
    EXPECT_EQ(
        recordtable::written(*empty),
        QByteArray(R"({"cardNo":"","cardNoEdit":"","bankName":"","cardType":"","logo":"",)"
                   R"("backImg":"","id":0,"bankCode":"","province":"","country":"","city":"",)"
                   R"("branchName":"","bankUser":"","bankAccount":"","swiftCode":"",)"
                   R"("pathCode":"","bankAddress":""})"));

    const auto card = recordtable::read<BankCardListModel>(kOrganCard);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->id, 750);
    EXPECT_EQ(recordtable::written(*card), QByteArray(kOrganCard));
    // An explicit null is accepted just like a key that is absent.
    EXPECT_TRUE(recordtable::read<BankCardListModel>(R"({"id":null,"bankName":null})"));

    // One wrong type each: a number as text, a fraction where the id must be whole, and numbers
    // where text is expected. None of them is converted.
    for (const char *json :
         { R"({"id":"750"})", R"({"id":7.5})", R"({"cardNo":123})", R"({"country":86})" }) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(recordtable::read<BankCardListModel>(json));
    }
}

// A number must have more than four characters to get a tail: "1234" gives none, while "12345"
// gives "2345".
TEST(BankCardListModel, TailIsTheLastFourOfLongerNumbers)
{
    const struct
    {
        const char *number;
        const char *tail;
    } cases[] = { { "", "" }, { "1234", "" }, { "12345", "2345" }, { "6222021234", "1234" } };
    for (const auto &c : cases) {
        BankCardListModel card;
        card.cardNoEdit = c.number;
        // The tail is worked out from `cardNoEdit` on request, so this call has to follow the
        // assignment; setting the number alone leaves the tail as it was.
        card.fillCardTail();
        EXPECT_EQ(card.cardTail, c.tail) << c.number;
    }
}

TEST(BankCardRequests, WriteTheirKeysInOrder)
{
    // Unset optional fields are written as null rather than left out, so the body has the same
    // eight keys for a new card as for a modified one.
    ReqAddBankCard otherBank { std::nullopt, "6222021234561234",
                               "QTYH",       "香港其他银行 皇后大道中1号",
                               std::nullopt, std::nullopt,
                               std::nullopt, "135790" };
    EXPECT_EQ(recordtable::written(otherBank),
              QByteArray(R"({"id":null,"cardNo":"6222021234561234","bankCode":"QTYH",)"
                         R"("branchName":"香港其他银行 皇后大道中1号","country":null,)"
                         R"("province":null,"city":null,"code":"135790"})"));
    ReqAddBankCard modified { "701", "6222", "SFYH", "深圳分行", "86", "440000", "440300", "1" };
    EXPECT_EQ(recordtable::written(modified),
              QByteArray(R"({"id":"701","cardNo":"6222","bankCode":"SFYH","branchName":"深圳分行",)"
                         R"("country":"86","province":"440000","city":"440300","code":"1"})"));

    // The institution form sends the card's account name and number under other keys.
    const auto card = recordtable::read<BankCardListModel>(kOrganCard);
    ASSERT_TRUE(card);
    // The values shift by one name: the card's `bankAccount` is sent as "bankUser", and its
    // `cardNoEdit`, here 012-888-9012, as "bankAccount". The numeric id 750 becomes the text
    // "750".
    ReqAddOrganBankCard organ { QString::number(card->id), card->bankAccount,
                                card->cardNoEdit,          card->bankName,
                                card->swiftCode,           card->pathCode,
                                card->bankAddress,         "135790" };
    EXPECT_EQ(
        recordtable::written(organ),
        QByteArray(R"({"id":"750","bankUser":"示范机构有限公司","bankAccount":"012-888-9012",)"
                   R"("bankName":"示范银行","swiftCode":"DEMOHKHH","pathCode":"012",)"
                   R"("bankAddress":"香港中环示范大厦","code":"135790"})"));

    // The small requests send their values as text, even those that look like numbers.
    EXPECT_EQ(recordtable::written(ReqBankList { "2" }), QByteArray(R"({"type":"2"})"));
    EXPECT_EQ(recordtable::written(ReqProvinceCity { "86" }), QByteArray(R"({"id":"86"})"));
    EXPECT_EQ(recordtable::written(ReqDeleteBankCard { "701", "135790" }),
              QByteArray(R"({"id":"701","code":"135790"})"));
    EXPECT_EQ(recordtable::written(ReqSendVefCode { "demo@example.com", "2" }),
              QByteArray(R"({"email":"demo@example.com","type":"2"})"));
}

} // namespace
