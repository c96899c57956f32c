/*
 * Ties the members of AlgoTimeInfo to their JSON keys, a time and a number limit for each of TWAP,
 * VWAP and trigger, in a schema built on first use.
 */
#include "services/bean/algo_time_info.h"

const codec::Schema<AlgoTimeInfo> &AlgoTimeInfo::schema()
{
    static const auto s = codec::Schema<AlgoTimeInfo>()
                              .field("twaptime", &AlgoTimeInfo::twaptime)
                              .field("vwaptime", &AlgoTimeInfo::vwaptime)
                              .field("triggertime", &AlgoTimeInfo::triggertime)
                              .field("twapNumLimit", &AlgoTimeInfo::twapNumLimit)
                              .field("vwapNumLimit", &AlgoTimeInfo::vwapNumLimit)
                              .field("triggerNumLimit", &AlgoTimeInfo::triggerNumLimit);
    return s;
}
