/*
 * Ties the instrument codes, tick type and delay flag to their keys; `tickType` starts at 1, the
 * other numbers at 0.
 */
#include "services/bean/req_stock_tick.h"

const codec::Schema<ReqStockTick> &ReqStockTick::schema()
{
    static const auto s = codec::Schema<ReqStockTick>()
                              .field("businType", &ReqStockTick::businType)
                              .field("contractNo", &ReqStockTick::contractNo)
                              .field("tickType", &ReqStockTick::tickType)
                              .field("isDelay", &ReqStockTick::isDelay);
    return s;
}
