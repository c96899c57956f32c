/*
 * Ties the instrument, bar period, bar count and delay flag to their keys.
 */
#include "services/bean/req_stock_k_line.h"

const codec::Schema<ReqStockKLine> &ReqStockKLine::schema()
{
    // Left at its defaults, a request has `limit` 200 and `isDelay` 0; `contractNo` starts empty
    // and must be set.
    static const auto s = codec::Schema<ReqStockKLine>()
                              .field("businType", &ReqStockKLine::businType)
                              .field("contractNo", &ReqStockKLine::contractNo)
                              .field("klineType", &ReqStockKLine::klineType)
                              .field("limit", &ReqStockKLine::limit)
                              .field("isDelay", &ReqStockKLine::isDelay);
    return s;
}
