/*
 * Lists the instrument fields that travel as JSON; the quote fields of the struct are left out and
 * keep their in-memory values. The schema is built once, on the first call.
 */
#include "services/bean/stock_info.h"

const codec::Schema<StockInfo> &StockInfo::schema()
{
    // Only id, name, code and stockType have no default, and stockType is an optional. The same
    // keys and defaults are repeated in StockListReader's readStock, so change both together.
    static const auto s = codec::Schema<StockInfo>()
                              .field("id", &StockInfo::id)
                              .field("name", &StockInfo::name)
                              .field("code", &StockInfo::code)
                              .field("innerCode", &StockInfo::innerCode, QString())
                              .field("marketNo", &StockInfo::marketNo, QString())
                              .field("type", &StockInfo::type, 0)
                              .field("lastPrice", &StockInfo::lastPrice, 0)
                              .field("closePrice", &StockInfo::closePrice, 0)
                              .field("riseNum", &StockInfo::riseNum, 0)
                              .field("risePercent", &StockInfo::risePercent, 0)
                              .field("state", &StockInfo::state, 0)
                              .field("modifyTime", &StockInfo::modifyTime, 0)
                              .field("tradeState", &StockInfo::tradeState, 0)
                              .field("stockType", &StockInfo::stockType);
    return s;
}
