/*
 * Lists the JSON keys of an order and the members they belong to. The schema is built on the first
 * call and reused for all later orders, so a long list does not pay for the table again with each
 * row. Display state stays outside the table: `isSelected` has no entry.
 */
#include "services/bean/stock_order_list_info.h"

const codec::Schema<StockOrderListInfo> &StockOrderListInfo::schema()
{
    // Only the two prices name a fallback, 0.0, so code that reads a price of 0 cannot tell from
    // the record whether the key was there. The amounts have none and are whole numbers, while the
    // prices are doubles. The flag, status and type keys come in pairs, a value and its `Str`
    // text, and both halves are mapped separately: changing one in the record does not change the
    // other.
    static const auto s = codec::Schema<StockOrderListInfo>()
                              .field("userId", &StockOrderListInfo::userId)
                              .field("orderNo", &StockOrderListInfo::orderNo)
                              .field("contractNo", &StockOrderListInfo::contractNo)
                              .field("tradeFlag", &StockOrderListInfo::tradeFlag)
                              .field("tradeFlagStr", &StockOrderListInfo::tradeFlagStr)
                              .field("priceType", &StockOrderListInfo::priceType)
                              .field("orderPrice", &StockOrderListInfo::orderPrice, 0.0)
                              .field("avgPrice", &StockOrderListInfo::avgPrice, 0.0)
                              .field("orderAmount", &StockOrderListInfo::orderAmount)
                              .field("dealAmount", &StockOrderListInfo::dealAmount)
                              .field("orderDate", &StockOrderListInfo::orderDate)
                              .field("contractName", &StockOrderListInfo::contractName)
                              .field("currency", &StockOrderListInfo::currency)
                              .field("status", &StockOrderListInfo::status)
                              .field("statusStr", &StockOrderListInfo::statusStr)
                              .field("type", &StockOrderListInfo::type)
                              .field("typeStr", &StockOrderListInfo::typeStr)
                              .field("marketType", &StockOrderListInfo::marketType)
                              .field("stockId", &StockOrderListInfo::stockId)
                              .field("marketCode", &StockOrderListInfo::marketCode)
                              .field("innerCode", &StockOrderListInfo::innerCode)
                              .field("dModifyTime", &StockOrderListInfo::dModifyTime)
                              .field("businessType", &StockOrderListInfo::businessType);
    return s;
}
