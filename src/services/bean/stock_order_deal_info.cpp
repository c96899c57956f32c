/*
 * Ties each JSON key of a deal to the member of the same name. The table is a function-local
 * static: the first call builds it and later calls hand out the same object by reference.
 */
#include "services/bean/stock_order_deal_info.h"

const codec::Schema<StockOrderDealInfo> &StockOrderDealInfo::schema()
{
    // No entry passes a fallback, unlike some in the order and position records, so the zeros in
    // the header are only the start values of a new record. A member added to the struct needs its
    // own entry here, or the schema knows nothing of it.
    static const auto s = codec::Schema<StockOrderDealInfo>()
                              .field("dealNo", &StockOrderDealInfo::dealNo)
                              .field("contractNo", &StockOrderDealInfo::contractNo)
                              .field("tradeFlag", &StockOrderDealInfo::tradeFlag)
                              .field("tradeFlagStr", &StockOrderDealInfo::tradeFlagStr)
                              .field("tradeNums", &StockOrderDealInfo::tradeNums)
                              .field("sxf", &StockOrderDealInfo::sxf)
                              .field("tradePrice", &StockOrderDealInfo::tradePrice)
                              .field("yk", &StockOrderDealInfo::yk)
                              .field("tradeTime", &StockOrderDealInfo::tradeTime)
                              .field("contractName", &StockOrderDealInfo::contractName)
                              .field("currency", &StockOrderDealInfo::currency)
                              .field("marketCode", &StockOrderDealInfo::marketCode)
                              .field("marketType", &StockOrderDealInfo::marketType)
                              .field("stockId", &StockOrderDealInfo::stockId)
                              .field("innerCode", &StockOrderDealInfo::innerCode);
    return s;
}
