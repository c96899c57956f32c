/*
 * Maps the reply around the algorithmic orders; `data` falls back to an empty list, `code` and
 * `msg` name no fallback.
 */
#include "services/bean/trade_algorithm_list.h"

const codec::Schema<TradeAlgorithmList> &TradeAlgorithmList::schema()
{
    static const auto s = codec::Schema<TradeAlgorithmList>()
                              .field("code", &TradeAlgorithmList::code)
                              .field("data", &TradeAlgorithmList::data, {})
                              .field("msg", &TradeAlgorithmList::msg);
    return s;
}
