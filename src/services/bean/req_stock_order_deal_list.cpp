/*
 * Ties the optional date range and search text to their keys.
 */
#include "services/bean/req_stock_order_deal_list.h"

const codec::Schema<ReqStockOrderDealList> &ReqStockOrderDealList::schema()
{
    // The key is spelled `codeOrname`, with a small n; the export parameters use `codeOrName`.
    static const auto s = codec::Schema<ReqStockOrderDealList>()
                              .field("startDate", &ReqStockOrderDealList::startDate)
                              .field("endDate", &ReqStockOrderDealList::endDate)
                              .field("codeOrname", &ReqStockOrderDealList::codeOrname);
    return s;
}
