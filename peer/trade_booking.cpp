#include "trade_booking.h"

#include <QDateTime>
#include <QJsonObject>

#include "peer_server.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "trade_server.h"

namespace peer {

void bookTrade(StateA &a, StateB &b, quint8 type, const QByteArray &payload, qint64 orderId)
{
    if (type == OmsTradeApi::ST_OP_ORDER) {
        OmsTradeApi::OrderReq request;
        if (!request.ParseFromArray(payload.constData(), int(payload.size())))
            return;
        if (request.ordertype() == 9)
            bookCloseOut(a, b, request, orderId);
        else
            bookOrder(a, b, request, orderId);
    } else if (type == OmsTradeApi::ST_OP_CANCEL) {
        OmsTradeApi::CancelReq request;
        if (request.ParseFromArray(payload.constData(), int(payload.size())))
            bookCancel(a, b, request);
    }
}

namespace {

int indexOfPosition(const QJsonArray &positions, qint64 stockId)
{
    for (int i = 0; i < positions.size(); ++i) {
        if (positions.at(i).toObject().value("stockId").toInteger() == stockId)
            return i;
    }
    return -1;
}

} // namespace

QString orderRefusal(const StateA &a, const OmsTradeApi::OrderReq &request)
{
    const QJsonObject *stock = a.instrumentById(request.stockid());
    if (!stock)
        return {};
    const auto limits = a.limitPrices(stock->value("innerCode").toString());
    // Prices come as doubles: a limit price itself is inside.
    constexpr double kSlack = 1e-6;
    if (limits
        && (request.orderprice() > limits->second + kSlack
            || request.orderprice() < limits->first - kSlack))
        return QStringLiteral("委托价格超出涨跌停价格范围");
    return {};
}

// An accepted limit order that meets the book fills at once at the book's price (a buy at the
// best ask, a sell at the best bid): the order row says "已成" with the deal's price, and the
// position grows (buy) or shrinks (sell; a position sold to nothing goes away). Any other order
// waits in the book as "已报" until it is cancelled.
void bookOrder(StateA &a, StateB &b, const OmsTradeApi::OrderReq &request, qint64 orderId)
{
    const QJsonObject *stock = a.instrumentById(request.stockid());
    if (!stock || request.orderqty() <= 0)
        return;
    const qint64 uid = request.userid() > 0 ? request.userid() : request.unitid();
    PeerAccount &account = b.account(uid);
    const bool buy = request.orderdirection() == 1;
    const int qty = request.orderqty();
    const auto book = a.bestBidAsk(stock->value("innerCode").toString());
    constexpr double kEpsilon = 1e-9;
    const bool fills = book
        && (buy ? request.orderprice() >= book->second - kEpsilon
                : request.orderprice() <= book->first + kEpsilon);
    const double price = fills ? (buy ? book->second : book->first) : request.orderprice();
    const QString currency = stock->value("type").toInt() == 2
            ? QStringLiteral("USD")
            : (stock->value("type").toInt() == 3 ? QStringLiteral("CNY") : QStringLiteral("HKD"));
    const QString time = b.today.toString("yyyy-MM-dd") + QDateTime::currentDateTime().toString(" HH:mm:ss");
    const QJsonObject row {
        { "userId", uid },
        { "orderNo", orderId },
        { "contractNo", stock->value("code") },
        { "tradeFlag", buy ? 1 : 2 },
        { "tradeFlagStr", buy ? "买入" : "卖出" },
        { "priceType", 1 },
        { "orderPrice", request.orderprice() },
        { "avgPrice", fills ? price : 0.0 },
        { "orderAmount", qty },
        { "dealAmount", fills ? qty : 0 },
        { "orderDate", time },
        { "contractName", stock->value("name") },
        { "currency", currency },
        { "status", fills ? "7" : "1" },
        { "statusStr", fills ? "已成" : "已报" },
        { "type", 1 },
        { "typeStr", "限价单" },
        { "marketType", stock->value("type") },
        { "stockId", qint64(request.stockid()) },
        { "marketCode", stock->value("marketNo") },
        { "innerCode", stock->value("innerCode") },
        { "dModifyTime", time },
        { "businessType", 1 },
    };
    account.orders.prepend(PeerOrder { row, b.today, 0 });
    if (!fills)
        return;
    // The fill is one deal of the day.
    account.deals.prepend(QJsonObject {
        { "dealNo", orderId },
        { "contractNo", stock->value("code") },
        { "tradeFlag", buy ? 1 : 2 },
        { "tradeFlagStr", buy ? "买入" : "卖出" },
        { "tradeNums", qty },
        { "sxf", 0.0 },
        { "tradePrice", price },
        { "yk", 0.0 },
        { "tradeTime", time },
        { "contractName", stock->value("name") },
        { "currency", currency },
        { "marketCode", stock->value("marketNo") },
        { "marketType", stock->value("type") },
        { "stockId", qint64(request.stockid()) },
        { "innerCode", stock->value("innerCode") },
    });

    const int at = indexOfPosition(account.positions, request.stockid());
    if (at < 0) {
        if (!buy)
            return;
        account.positions.append(QJsonObject {
                { "no", QString::number(request.stockid()) },
                { "contractNo", stock->value("code") },
                { "contractName", stock->value("name") },
                { "openType", 1 },
                { "openTypeStr", "多" },
                { "currentPrice", price },
                { "rangeNum", 0 },
                { "num", qty },
                { "currency", currency },
                { "avgPrice", price },
                { "holdCount", qty },
                { "holdYk", 0 },
                { "availableCount", qty },
                { "marketCode", stock->value("marketNo") },
                { "totalValue", price * qty },
                { "stockId", qint64(request.stockid()) },
                { "type", stock->value("type") },
                { "innerCode", stock->value("innerCode") },
                { "beginCount", 0 },
                { "hkdTotalValue", price * qty * StateB::demoRate(stock->value("type").toInt(), true) },
                { "stockType", stock->value("type").toInt() == 3 ? 4 : 1 },
                { "marginRate", 0.3 },
                { "lastprice", price },
                { "todaybuyvalue", price * qty },
        });
        return;
    }
    QJsonObject position = account.positions.at(at).toObject();
    const qint64 held = position.value("holdCount").toInteger();
    const qint64 available = position.value("availableCount").toInteger();
    const qint64 newHeld = buy ? held + qty : held - qty;
    if (newHeld <= 0) {
        account.positions.removeAt(at);
        return;
    }
    if (buy) {
        const double avg = (position.value("avgPrice").toDouble() * double(held) + price * qty)
                / double(newHeld);
        position.insert("avgPrice", avg);
        position.insert("todaybuyvalue", position.value("todaybuyvalue").toDouble() + price * qty);
        position.insert("hkdTotalValue",
                        position.value("hkdTotalValue").toDouble()
                            + price * qty * StateB::demoRate(stock->value("type").toInt(), true));
    } else {
        // What is left keeps its share of the cost.
        position.insert("hkdTotalValue",
                        position.value("hkdTotalValue").toDouble() * double(newHeld)
                            / double(held));
    }
    position.insert("holdCount", newHeld);
    position.insert("num", newHeld);
    position.insert("availableCount", buy ? available + qty : qMax<qint64>(0, available - qty));
    position.insert("totalValue", position.value("currentPrice").toDouble() * double(newHeld));
    account.positions.replace(at, position);
}

void wireBooking(PeerServer &peer, TradeServer &trade)
{
    trade.accepted = [&peer](quint8 type, const QByteArray &payload, qint64 orderId) {
        bookTrade(peer.state<StateA>(), peer.state<StateB>(), type, payload, orderId);
    };
    trade.refuseOrder = [&peer](const QByteArray &payload) {
        OmsTradeApi::OrderReq request;
        if (!request.ParseFromArray(payload.constData(), int(payload.size())))
            return QString();
        return orderRefusal(peer.state<StateA>(), request);
    };
}

void wireTrading(PeerServer &peer, TradeServer &trade)
{
    // What the socket accepts is booked in the user's account; pushes name the real code.
    wireBooking(peer, trade);
    trade.stockCodeOf = [&peer](qint64 stockId) {
        const QJsonObject *stock = peer.state<StateA>().instrumentById(stockId);
        return stock ? stock->value("code").toString() : QString();
    };
    // The trading socket takes only sessions that logged in to their trade account.
    trade.acceptLogin = [&peer](const QString &token, qint64 clientId) {
        return peer.state<StateA>().tradeSessionOf(token, clientId);
    };
}

} // namespace peer
