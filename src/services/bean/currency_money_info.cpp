/*
 * Describes a deposit entry to the record codec, one key per member under the same name. The
 * schema is built on the first call and then shared by reference; no key has a fallback.
 */
#include "services/bean/currency_money_info.h"

const codec::Schema<CurrencyMoneyInfo> &CurrencyMoneyInfo::schema()
{
    static const auto s = codec::Schema<CurrencyMoneyInfo>()
                              .field("id", &CurrencyMoneyInfo::id)
                              .field("price", &CurrencyMoneyInfo::price)
                              .field("chargeDate", &CurrencyMoneyInfo::chargeDate)
                              .field("currency", &CurrencyMoneyInfo::currency)
                              .field("orderNo", &CurrencyMoneyInfo::orderNo)
                              .field("status", &CurrencyMoneyInfo::status);
    return s;
}
