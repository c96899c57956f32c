/*
 * Ties the instrument and the delay flag to their keys; unlike the K-line request, it has no bar
 * period or count.
 */
#include "services/bean/req_stock_minute.h"

const codec::Schema<ReqStockMinute> &ReqStockMinute::schema()
{
    static const auto s = codec::Schema<ReqStockMinute>()
                              .field("businType", &ReqStockMinute::businType)
                              .field("contractNo", &ReqStockMinute::contractNo)
                              .field("isDelay", &ReqStockMinute::isDelay);
    return s;
}
