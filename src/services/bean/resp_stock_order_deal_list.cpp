/*
 * Ties the deal-list reply to its keys; "data" falls back to an empty list, so readers can loop
 * over it without a check.
 */
#include "services/bean/resp_stock_order_deal_list.h"

const codec::Schema<RespStockOrderDealList> &RespStockOrderDealList::schema()
{
    static const auto s
        = codec::Schema<RespStockOrderDealList>()
              .field("code", &RespStockOrderDealList::code)
              .field("data", &RespStockOrderDealList::data, QList<StockOrderDealInfo>())
              .field("msg", &RespStockOrderDealList::msg);
    return s;
}
