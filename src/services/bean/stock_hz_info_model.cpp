/*
 * Maps one deal-summary row to text members by two routes. The ids, amounts and type codes, such
 * as commodityid, money and yk, go through text(), while the names, date and remaining codes go
 * through field().
 */
#include "services/bean/stock_hz_info_model.h"

const codec::Schema<StockHzInfoModel> &StockHzInfoModel::schema()
{
    // The field() entries carry an empty string as default, except tradeTypeName, which has none.
    // A new member needs its entry here as well as its declaration in the struct.
    static const auto s = codec::Schema<StockHzInfoModel>()
                              .field("cny", &StockHzInfoModel::cny, QString())
                              .field("code", &StockHzInfoModel::code, QString())
                              .text("commodityid", &StockHzInfoModel::commodityid)
                              .text("marketCode", &StockHzInfoModel::marketCode)
                              .field("date", &StockHzInfoModel::date, QString())
                              .text("money", &StockHzInfoModel::money)
                              .field("name", &StockHzInfoModel::name, QString())
                              .text("num", &StockHzInfoModel::num)
                              .text("price", &StockHzInfoModel::price)
                              .text("tradeType", &StockHzInfoModel::tradeType)
                              .field("tradeTypeName", &StockHzInfoModel::tradeTypeName)
                              .text("yk", &StockHzInfoModel::yk)
                              .field("innerCode", &StockHzInfoModel::innerCode, QString());
    return s;
}
