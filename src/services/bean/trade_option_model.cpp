/*
 * Maps an option contract between JSON and its record, with different sets of keys for reading and
 * writing. Entries followed by `readOnly()` are taken from JSON but are missing from the
 * `writeOrder` list, which fixes the sequence of the rest. One further key is only checked for its
 * kind by `acceptText` and leaves no trace in the record.
 */
#include "services/bean/trade_option_model.h"

namespace {

// A key that is read but not kept: text, or absent or null.
bool acceptText(const QJsonValue &value, codec::Error &error)
{
    // Qt gives an undefined value for a key that an object does not have, so the first test covers
    // the absent key and the second an explicit null. Empty text passes too, since it is still a
    // string.
    if (value.isUndefined() || value.isNull() || value.isString())
        return true;
    // Reached by numbers, booleans, arrays and objects. A value of 5, for example, fails all three
    // tests above, so the message names its kind and the false result reports the refusal.
    error.message = QStringLiteral("expected text, got ") + codec::detail::kindName(value);
    return false;
}

} // namespace

// Builds the table on the first call and returns the same object afterwards. The chain is
// order-sensitive in two ways: `readOnly()` belongs to the entry just before it, and the written
// sequence comes from `writeOrder`, not from the order of the entries.
const codec::Schema<TradeOptionModel> &TradeOptionModel::schema()
{
    // Do not put a new entry between a field and its `readOnly()`, or the mark moves to the new
    // entry. `openPrice` and `price` are the only fields here without a fallback. The fallbacks
    // "0" for `principal` and "0%" for `feeRate` repeat the initial values in the header, so
    // change both places together. The key `struct` maps to `structCode` because `struct` is a
    // reserved word in C++ and cannot name a member.
    static const auto s
        = codec::Schema<TradeOptionModel>()
              .field("id", &TradeOptionModel::id, 0)
              .field("marketId", &TradeOptionModel::marketId, 0)
              .field("ykmoney", &TradeOptionModel::ykmoney, QString())
              .field("canNominalPrincipal", &TradeOptionModel::canNominalPrincipal, QString())
              .field("canNominalPrice", &TradeOptionModel::canNominalPrice, QString())
              .readOnly()
              .field("canNominalDate", &TradeOptionModel::canNominalDate, QString())
              .field("buySelldirection", &TradeOptionModel::buySelldirection, QString())
              .field("lastPrice", &TradeOptionModel::lastPrice, QString())
              .field("marketType", &TradeOptionModel::marketType, 0)
              .field("contractNo", &TradeOptionModel::contractNo, QString())
              .field("mType", &TradeOptionModel::mType, 0)
              .field("principal", &TradeOptionModel::principal, QStringLiteral("0"))
              .field("feeRate", &TradeOptionModel::feeRate, QStringLiteral("0%"))
              .field("openPrice", &TradeOptionModel::openPrice)
              .field("price", &TradeOptionModel::price)
              .field("innerCode", &TradeOptionModel::innerCode, QString())
              .field("commodity", &TradeOptionModel::commodity, QString())
              .field("code", &TradeOptionModel::code, QString())
              .field("dueDate", &TradeOptionModel::dueDate, QString())
              .field("cny", &TradeOptionModel::cny, QString())
              .field("structStr", &TradeOptionModel::structStr, QString())
              .field("accountCurrency", &TradeOptionModel::accountCurrency, QString())
              .readOnly()
              .field("principalCny", &TradeOptionModel::principalCny, QString())
              .field("optionFeeCurrency", &TradeOptionModel::optionFeeCurrency, QString())
              .field("settlePriceCurrency", &TradeOptionModel::settlePriceCurrency, QString())
              .field("optionStyleStr", &TradeOptionModel::optionStyleStr, QString())
              .readOnly()
              .field("struct", &TradeOptionModel::structCode, QString())
              .field("timeLimit", &TradeOptionModel::timeLimit, QString())
              .field("tradeDate", &TradeOptionModel::tradeDate, QString())
              .field("optionFee", &TradeOptionModel::optionFee, QString())
              .field("optionRate", &TradeOptionModel::optionRate, QString())
              .field("stopType", &TradeOptionModel::stopType, 0)
              .field("stopTypeStr", &TradeOptionModel::stopTypeStr, QString())
              .field("stopDate", &TradeOptionModel::stopDate, QString())
              .field("settleMoney", &TradeOptionModel::settleMoney, QString())
              .field("file1", &TradeOptionModel::file1, QString())
              .field("file2", &TradeOptionModel::file2, QString())
              .field("status", &TradeOptionModel::status, 0)
              .field("statusStr", &TradeOptionModel::statusStr, QString())
              .field("isCanNominal", &TradeOptionModel::isCanNominal, 0)
              .readOnly()
              .field("optionexerciseList", &TradeOptionModel::optionexerciseList, {})
              .readOnly()
              .field("checkOptionexerciseList", &TradeOptionModel::checkOptionexerciseList, {})
              .readOnly()
              .custom("principalAppleXq",
                      [](const QJsonValue &v, TradeOptionModel &, codec::Error &e) {
                          // The record parameter is unnamed because nothing is stored: the result
                          // only says whether the value is acceptable. Text, null or an absent key
                          // passes, while a number is refused with the message from `acceptText`.
                          return acceptText(v, e);
                      },
                      {})
              .readOnly()
              .writeOrder({ "id",
                            "marketType",
                            "marketId",
                            "ykmoney",
                            "canNominalPrincipal",
                            "canNominalDate",
                            "buySelldirection",
                            "lastPrice",
                            "contractNo",
                            "mType",
                            "principal",
                            "feeRate",
                            "openPrice",
                            "price",
                            "innerCode",
                            "commodity",
                            "code",
                            "dueDate",
                            "cny",
                            "principalCny",
                            "optionFeeCurrency",
                            "settlePriceCurrency",
                            "structStr",
                            "struct",
                            "timeLimit",
                            "tradeDate",
                            "optionFee",
                            "optionRate",
                            "stopType",
                            "stopTypeStr",
                            "stopDate",
                            "settleMoney",
                            "file1",
                            "file2",
                            "status",
                            "statusStr" });
    // Of the 43 entries above, 7 are read-only and the other 36 are exactly those listed in
    // `writeOrder`. A new entry that is to be written belongs in both places, and one marked
    // `readOnly()` only in the first. The two orders differ: `marketType` is the ninth entry but
    // the second key written, and `structStr` comes after the three currency-related keys instead
    // of before them.
    return s;
}
