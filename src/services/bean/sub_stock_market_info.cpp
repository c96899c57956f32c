/*
 * Maps the two quote-right keys; `userType` may stay empty in the record, while `open` is a plain
 * number without a fallback.
 */
#include "services/bean/sub_stock_market_info.h"

const codec::Schema<SubStockMarketInfo> &SubStockMarketInfo::schema()
{
    static const auto s = codec::Schema<SubStockMarketInfo>()
                              .field("userType", &SubStockMarketInfo::userType)
                              .field("open", &SubStockMarketInfo::open);
    return s;
}
