/*
 * Ties the optional range, search text and user to their keys.
 */
#include "services/bean/req_stock_order_hz_list.h"

const codec::Schema<ReqStockOrderHzList> &ReqStockOrderHzList::schema()
{
    // The range keys here are `startTime` and `endTime`, while the deal list uses `startDate` and
    // `endDate`.
    static const auto s = codec::Schema<ReqStockOrderHzList>()
                              .field("startTime", &ReqStockOrderHzList::startTime)
                              .field("endTime", &ReqStockOrderHzList::endTime)
                              .field("codeOrname", &ReqStockOrderHzList::codeOrname)
                              .field("userid", &ReqStockOrderHzList::userid);
    return s;
}
