/*
 * Ties the five optional texts of the confirmation record to their field names through one schema,
 * built on the first call and shared by the later ones.
 */
#include "pages/trade/order_trade/trade_deal/trade_order_model.h"

const codec::Schema<TradeOrderModel> &TradeOrderModel::schema()
{
    static const auto s = codec::Schema<TradeOrderModel>()
                              .field("id", &TradeOrderModel::id)
                              .field("bankUser", &TradeOrderModel::bankUser)
                              .field("bankAccount", &TradeOrderModel::bankAccount)
                              .field("bankName", &TradeOrderModel::bankName)
                              .field("swiftCode", &TradeOrderModel::swiftCode);
    return s;
}
