/*
 * Maps the server's part of a position between JSON and the record. The members that the struct
 * keeps for live figures and for the row selection have no entry, so the schema neither fills nor
 * names them. A position fresh from JSON therefore still has `todaySellValue`, `todayYk`,
 * `ykRatio`, `hkdValue` and `hkdYk` at 0 until other code computes them.
 */
#include "services/bean/stock_position_info.h"

const codec::Schema<StockPositionInfo> &StockPositionInfo::schema()
{
    // Nine entries name a zero fallback: the prices, the values, `holdYk`, `marginRate` and
    // `holdCount`. The identifying keys, the types and the other counts name none; `holdCount` has
    // one, but `availableCount` and `beginCount` do not. Keys are matched by their exact spelling,
    // so `lastprice` and `todaybuyvalue` stay in lower case.
    static const auto s = codec::Schema<StockPositionInfo>()
                              .field("no", &StockPositionInfo::no)
                              .field("contractNo", &StockPositionInfo::contractNo)
                              .field("contractName", &StockPositionInfo::contractName)
                              .field("openType", &StockPositionInfo::openType)
                              .field("openTypeStr", &StockPositionInfo::openTypeStr)
                              .field("currentPrice", &StockPositionInfo::currentPrice, 0.0)
                              .field("rangeNum", &StockPositionInfo::rangeNum)
                              .field("num", &StockPositionInfo::num)
                              .field("currency", &StockPositionInfo::currency)
                              .field("avgPrice", &StockPositionInfo::avgPrice, 0.0)
                              .field("holdCount", &StockPositionInfo::holdCount, 0)
                              .field("holdYk", &StockPositionInfo::holdYk, 0.0)
                              .field("availableCount", &StockPositionInfo::availableCount)
                              .field("marketCode", &StockPositionInfo::marketCode)
                              .field("totalValue", &StockPositionInfo::totalValue, 0.0)
                              .field("stockId", &StockPositionInfo::stockId)
                              .field("type", &StockPositionInfo::type)
                              .field("innerCode", &StockPositionInfo::innerCode)
                              .field("beginCount", &StockPositionInfo::beginCount)
                              .field("hkdTotalValue", &StockPositionInfo::hkdTotalValue, 0.0)
                              .field("stockType", &StockPositionInfo::stockType)
                              .field("marginRate", &StockPositionInfo::marginRate, 0.0)
                              .field("lastprice", &StockPositionInfo::lastprice, 0.0)
                              .field("todaybuyvalue", &StockPositionInfo::todaybuyvalue, 0.0);
    return s;
}
