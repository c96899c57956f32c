/*
 * Names the JSON keys of an algorithmic order, which TradeOrderApi::algoOrderTrade sends as its
 * request body.
 */
#include "services/bean/algo_order_model.h"

const codec::Schema<AlgoOrderModel> &AlgoOrderModel::schema()
{
    // Only trigger and triggerPrice are optional and can be left unset; the other members hold a
    // value from the start, zero or an empty string. Price and quantity travel as text.
    static const auto s = codec::Schema<AlgoOrderModel>()
                              .field("algoType", &AlgoOrderModel::algoType)
                              .field("name", &AlgoOrderModel::name)
                              .field("startTime", &AlgoOrderModel::startTime)
                              .field("endTime", &AlgoOrderModel::endTime)
                              .field("priceType", &AlgoOrderModel::priceType)
                              .field("price", &AlgoOrderModel::price)
                              .field("num", &AlgoOrderModel::num)
                              .field("tradeType", &AlgoOrderModel::tradeType)
                              .field("trigger", &AlgoOrderModel::trigger)
                              .field("triggerPrice", &AlgoOrderModel::triggerPrice);
    return s;
}
