/*
 * Maps one market and its four instrument lists to their JSON keys, with no defaults.
 * StockListReader's readMarket matches the same seven keys by hand, so a renamed or added key has
 * to be changed in both places.
 */
#include "services/bean/stock_index_info.h"

const codec::Schema<StockIndexInfo> &StockIndexInfo::schema()
{
    static const auto s = codec::Schema<StockIndexInfo>()
                              .field("id", &StockIndexInfo::id)
                              .field("name", &StockIndexInfo::name)
                              .field("marketCode", &StockIndexInfo::marketCode)
                              .field("stockList", &StockIndexInfo::stockList)
                              .field("hotPlateList", &StockIndexInfo::hotPlateList)
                              .field("stockIndexList", &StockIndexInfo::stockIndexList)
                              .field("plateList", &StockIndexInfo::plateList);
    return s;
}
