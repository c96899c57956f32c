/*
 * Maps an algorithmic order between JSON and a record whose values are nearly all optional. An
 * absent value can so stay distinct from empty text or 0, and code that shows or compares these
 * members has to test them first. The row highlight has no entry and stays out of the mapping.
 */
#include "services/bean/trade_algorithm_detail.h"

const codec::Schema<TradeAlgorithmDetail> &TradeAlgorithmDetail::schema()
{
    // `innerCode` is the one entry with a fallback, because its member is a plain QString and
    // cannot hold "absent"; it becomes empty text instead. `price`, `num` and the two rates are
    // text as well, so they need converting before any arithmetic. `trigger_condition` and
    // `trigger_price` keep their underscores since the key string has to match the JSON exactly.
    static const auto s = codec::Schema<TradeAlgorithmDetail>()
                              .field("id", &TradeAlgorithmDetail::id)
                              .field("uid", &TradeAlgorithmDetail::uid)
                              .field("algoName", &TradeAlgorithmDetail::algoName)
                              .field("name", &TradeAlgorithmDetail::name)
                              .field("code", &TradeAlgorithmDetail::code)
                              .field("innerCode", &TradeAlgorithmDetail::innerCode, QString())
                              .field("price", &TradeAlgorithmDetail::price)
                              .field("num", &TradeAlgorithmDetail::num)
                              .field("tradeType", &TradeAlgorithmDetail::tradeType)
                              .field("tradeTypeName", &TradeAlgorithmDetail::tradeTypeName)
                              .field("startTime", &TradeAlgorithmDetail::startTime)
                              .field("endTime", &TradeAlgorithmDetail::endTime)
                              .field("weiTuoRate", &TradeAlgorithmDetail::weiTuoRate)
                              .field("cengJiaoRate", &TradeAlgorithmDetail::cengJiaoRate)
                              .field("status", &TradeAlgorithmDetail::status)
                              .field("statusName", &TradeAlgorithmDetail::statusName)
                              .field("priceTypeName", &TradeAlgorithmDetail::priceTypeName)
                              .field("createTime", &TradeAlgorithmDetail::createTime)
                              .field("mark", &TradeAlgorithmDetail::mark)
                              .field("trigger_condition", &TradeAlgorithmDetail::trigger_condition)
                              .field("trigger_price", &TradeAlgorithmDetail::trigger_price);
    return s;
}
