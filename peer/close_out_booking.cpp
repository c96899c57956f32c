#include <QJsonObject>
#include <algorithm>

#include "ledger.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "trade_booking.h"

namespace peer {

namespace {

// The order row of a close-out that dealt as `deal` says: filled, or partly cancelled where it
// asked for more than was held.
QJsonObject closeOutOrder(qint64 uid, const OmsTradeApi::OrderReq &request, const QJsonObject &deal)
{
    const qint64 dealt = deal.value("tradeNums").toInteger();
    const bool whole = dealt >= request.orderqty();
    QJsonObject row;
    for (const char *key : { "contractNo", "tradeFlag", "tradeFlagStr", "contractName", "currency",
                             "marketType", "stockId", "marketCode", "innerCode" })
        row.insert(QLatin1String(key), deal.value(QLatin1String(key)));
    row.insert("userId", uid);
    row.insert("orderNo", deal.value("dealNo"));
    row.insert("priceType", 1);
    row.insert("orderPrice", request.orderprice());
    row.insert("avgPrice", deal.value("tradePrice"));
    row.insert("orderAmount", request.orderqty());
    row.insert("dealAmount", dealt);
    row.insert("orderDate", deal.value("tradeTime"));
    row.insert("status", whole ? "7" : "9");
    row.insert("statusStr", whole ? "已成" : "部撤");
    row.insert("type", 1);
    row.insert("typeStr", "限价单");
    row.insert("dModifyTime", deal.value("tradeTime"));
    row.insert("businessType", 1);
    return row;
}

} // namespace

void bookCloseOut(StateA &a, StateB &b, const OmsTradeApi::OrderReq &request, qint64 orderId)
{
    if (request.orderqty() <= 0)
        return;
    PeerAccount &account = b.account(request.userid());
    markToMarket(a, account);
    // A long closed out is sold at its price: the sale realises its profit like any other. It
    // sells no more than the position may still sell: what pending sales hold back is theirs.
    const QJsonObject *stock = a.instrumentById(request.stockid());
    if (const std::optional<qint64> available = sellable(account, request.stockid());
        stock && available) {
        for (const QJsonValue &v : std::as_const(account.positions)) {
            const QJsonObject row = v.toObject();
            if (row.value("stockId").toInteger() != request.stockid()
                || row.value("openType").toInt() != 1)
                continue;
            const double price = row.value("currentPrice").toDouble();
            const qint64 qty = std::min<qint64>(
                request.orderqty(), std::min(*available, row.value("holdCount").toInteger()));
            if (qty <= 0)
                return;
            const QJsonObject deal
                = settleFill(a, b, account, *stock, false, qty, price, orderId, orderTime(b));
            account.deals.prepend(deal);
            account.orders.prepend(PeerOrder { closeOutOrder(account.uid, request, deal),
                                               b.currentDay(), 0 });
            return;
        }
    }
    // Any other position (a short, one the instrument list does not carry) is dealt at its
    // price as well: a short bought back, a long sold.
    for (qsizetype i = 0; i < account.positions.size(); ++i) {
        const QJsonObject row = account.positions.at(i).toObject();
        if (row.value("stockId").toInteger() != request.stockid())
            continue;
        qint64 qty = std::min<qint64>(request.orderqty(), row.value("holdCount").toInteger());
        if (row.value("openType").toInt() == 1)
            qty = std::min<qint64>(qty, row.value("availableCount").toInteger());
        if (qty <= 0)
            return;
        const QJsonObject deal = settleCloseOut(a, account, i, qty, orderId, orderTime(b));
        account.deals.prepend(deal);
        account.orders.prepend(
            PeerOrder { closeOutOrder(account.uid, request, deal), b.currentDay(), 0 });
        return;
    }
}

} // namespace peer
