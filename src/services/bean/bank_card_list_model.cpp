/*
 * Maps a bank card between its JSON keys and the struct, and derives the short tail shown beside
 * the bank name. Every key carries a fallback, 0 for `id` and empty text for the others.
 * `cardTail` has no entry in the schema, so decoding does not fill it: call fillCardTail() once
 * `cardNoEdit` is set, and again whenever it changes.
 */
#include "services/bean/bank_card_list_model.h"

const codec::Schema<BankCardListModel> &BankCardListModel::schema()
{
    static const auto s = codec::Schema<BankCardListModel>()
                              .field("cardNo", &BankCardListModel::cardNo, QString())
                              .field("cardNoEdit", &BankCardListModel::cardNoEdit, QString())
                              .field("bankName", &BankCardListModel::bankName, QString())
                              .field("cardType", &BankCardListModel::cardType, QString())
                              .field("logo", &BankCardListModel::logo, QString())
                              .field("backImg", &BankCardListModel::backImg, QString())
                              .field("id", &BankCardListModel::id, 0)
                              .field("bankCode", &BankCardListModel::bankCode, QString())
                              .field("province", &BankCardListModel::province, QString())
                              .field("country", &BankCardListModel::country, QString())
                              .field("city", &BankCardListModel::city, QString())
                              .field("branchName", &BankCardListModel::branchName, QString())
                              .field("bankUser", &BankCardListModel::bankUser, QString())
                              .field("bankAccount", &BankCardListModel::bankAccount, QString())
                              .field("swiftCode", &BankCardListModel::swiftCode, QString())
                              .field("pathCode", &BankCardListModel::pathCode, QString())
                              .field("bankAddress", &BankCardListModel::bankAddress, QString());
    return s;
}

void BankCardListModel::fillCardTail()
{
    // Exactly four characters count as too short, so a short number is not displayed whole:
    // "62220212" gives "0212", while "0212" gives an empty tail.
    cardTail = cardNoEdit.size() > 4 ? cardNoEdit.right(4) : QString();
}
