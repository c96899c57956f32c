/*
 * Ties the optional filters of the order queries to their keys.
 */
#include "services/bean/req_stock_order_list.h"

const codec::Schema<ReqStockOrderList> &ReqStockOrderList::schema()
{
    // All six members are optional, so a filter of 0 stays distinct from one that was not set;
    // assign only the filters the query needs.
    static const auto s = codec::Schema<ReqStockOrderList>()
                              .field("cancel", &ReqStockOrderList::cancel)
                              .field("type", &ReqStockOrderList::type)
                              .field("startDate", &ReqStockOrderList::startDate)
                              .field("endDate", &ReqStockOrderList::endDate)
                              .field("codeOrname", &ReqStockOrderList::codeOrname)
                              .field("algoId", &ReqStockOrderList::algoId);
    return s;
}
