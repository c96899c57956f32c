/*
 * Describes one history row to the codec, with a single schema serving several kinds of history.
 * Most members are optional, so a row can leave out what its kind does not have, such as a stock
 * name on a transfer.
 */
#include "services/bean/fund_details_info.h"

const codec::Schema<FundDetailsInfo> &FundDetailsInfo::schema()
{
    // Key spelling matters: "checkdate" and "typestr" are all lower case, unlike "createDate" and
    // "statusStr". `type` and `direction` are the two plain integers and the only keys given a
    // fallback, 0, which equals their initial value in the struct.
    static const auto s = codec::Schema<FundDetailsInfo>()
                              .field("status", &FundDetailsInfo::status)
                              .field("statusStr", &FundDetailsInfo::statusStr)
                              .field("createDate", &FundDetailsInfo::createDate)
                              .field("checkdate", &FundDetailsInfo::checkdate)
                              .field("currency", &FundDetailsInfo::currency)
                              .field("money", &FundDetailsInfo::money)
                              .field("targetAccount", &FundDetailsInfo::targetAccount)
                              .field("sourceAccount", &FundDetailsInfo::sourceAccount)
                              .field("orderNo", &FundDetailsInfo::orderNo)
                              .field("dealNo", &FundDetailsInfo::dealNo)
                              .field("tradeTime", &FundDetailsInfo::tradeTime)
                              .field("mark", &FundDetailsInfo::mark)
                              .field("stockName", &FundDetailsInfo::stockName)
                              .field("stockCode", &FundDetailsInfo::stockCode)
                              .field("targetMoney", &FundDetailsInfo::targetMoney)
                              .field("typestr", &FundDetailsInfo::typestr)
                              .field("targetCurrency", &FundDetailsInfo::targetCurrency)
                              .field("type", &FundDetailsInfo::type, 0)
                              .field("direction", &FundDetailsInfo::direction, 0);
    return s;
}
