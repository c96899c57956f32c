/*
 * Binds the JSON keys of one market to its members in a table that is built once and then shared.
 */
#include "services/bean/stock_market_info.h"

const codec::Schema<StockMarketInfo> &StockMarketInfo::schema()
{
    // `id` goes through `text` rather than `field`, although its member is a QString just like
    // `name`. These two name no fallback; the other four do.
    static const auto s = codec::Schema<StockMarketInfo>()
                              .text("id", &StockMarketInfo::id)
                              .field("name", &StockMarketInfo::name)
                              .field("code", &StockMarketInfo::code, QString())
                              .field("type", &StockMarketInfo::type, 0)
                              .field("businessType", &StockMarketInfo::businessType, 0)
                              .field("delayedState", &StockMarketInfo::delayedState, 0);
    return s;
}
