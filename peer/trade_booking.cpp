#include "trade_booking.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTimer>
#include <cmath>

#include "ledger.h"
#include "peer_server.h"
#include "price_steps.h"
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

QString priceStepRefusal(const StateA &a, const QString &innerCode, double price,
                         const QString &what)
{
    const int type = a.stepType(innerCode);
    if (type <= 0)
        return {};
    if (!std::isfinite(price) || price <= 0)
        return what + QStringLiteral("无效");
    if (isOnStep(type, price))
        return {};
    return what
        + QStringLiteral("不符合最小变动价位（%1）")
              .arg(QString::number(priceStep(type, price), 'g', 10));
}

QString orderRefusal(const StateA &a, const OmsTradeApi::OrderReq &request)
{
    const QJsonObject *stock = a.instrumentById(request.stockid());
    if (!stock)
        return {};
    // A close-out is dealt at the position's price, whatever price it names.
    if (request.ordertype() != 9) {
        const QString offStep
            = priceStepRefusal(a, stock->value("innerCode").toString(), request.orderprice());
        if (!offStep.isEmpty())
            return offStep;
    }
    const auto limits = a.limitPrices(stock->value("innerCode").toString());
    // Prices come as doubles: a limit price itself is inside.
    constexpr double kSlack = 1e-6;
    if (limits
        && (request.orderprice() > limits->second + kSlack
            || request.orderprice() < limits->first - kSlack))
        return QStringLiteral("委托价格超出涨跌停价格范围");
    return {};
}

// An accepted limit order that meets the book while its market trades fills at once at the
// book's price (a buy at the best ask, a sell at the best bid): the order row says "已成" with
// the deal's price and the fill is settled in the ledger. Any other order waits as "已报",
// holding back its margin (a buy) or its quantity (a sell), until the book meets it in session
// or it is cancelled.
void bookOrder(StateA &a, StateB &b, const OmsTradeApi::OrderReq &request, qint64 orderId)
{
    const QJsonObject *stock = a.instrumentById(request.stockid());
    if (!stock || request.orderqty() <= 0)
        return;
    const qint64 uid = request.userid() > 0 ? request.userid() : request.unitid();
    PeerAccount &account = b.account(uid);
    const bool buy = request.orderdirection() == 1;
    const int qty = request.orderqty();
    const QString innerCode = stock->value("innerCode").toString();
    const int type = stock->value("type").toInt();
    const auto book = sessionOpen(a, innerCode) ? a.bestBidAsk(innerCode) : std::nullopt;
    constexpr double kEpsilon = 1e-9;
    const bool fills = book
        && (buy ? request.orderprice() >= book->second - kEpsilon
                : request.orderprice() <= book->first + kEpsilon);
    const double price = fills ? (buy ? book->second : book->first) : request.orderprice();
    const QString time = orderTime(b);
    const RowMarket market = rowMarketOf(a, *stock);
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
        { "currency", currencyOfType(type) },
        { "status", fills ? "7" : "1" },
        { "statusStr", fills ? "已成" : "已报" },
        { "type", 1 },
        { "typeStr", "限价单" },
        { "marketType", market.type },
        { "stockId", qint64(request.stockid()) },
        { "marketCode", market.code },
        { "innerCode", innerCode },
        { "dModifyTime", time },
        { "businessType", 1 },
    };
    account.orders.prepend(PeerOrder { row, b.currentDay(), 0 });
    if (!fills) {
        holdWorking(b, account, orderId, request.stockid(), type, innerCode, buy,
                    request.orderprice(), qty);
        return;
    }
    account.deals.prepend(settleFill(a, b, account, *stock, buy, qty, price, orderId, time));
}

// Why the broker refuses an order of `uid` ("" when it does not): a sale of more than the long
// position's available quantity (pending sales hold theirs back), also of an instrument held
// short or not held at all, which has none: the broker lends nothing to sell short on an
// order, so a sale never opens a second row of an instrument nor deals without a position.
QString ledgerRefusal(StateB &b, const OmsTradeApi::OrderReq &request)
{
    if (request.orderdirection() == 1)
        return {};
    const qint64 uid = request.userid() > 0 ? request.userid() : request.unitid();
    const std::optional<qint64> available = sellable(b.account(uid), request.stockid());
    // A close-out sells what the long may still sell (asked for more, the rest is cancelled);
    // with nothing left to sell it is refused. Any other close-out is not a sale of a long.
    if (request.ordertype() == 9)
        return available && *available <= 0 ? QStringLiteral("可卖数量不足") : QString();
    if (request.orderqty() > available.value_or(0))
        return QStringLiteral("可卖数量不足");
    return {};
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
        const QString market = orderRefusal(peer.state<StateA>(), request);
        return market.isEmpty() ? ledgerRefusal(peer.state<StateB>(), request) : market;
    };
    trade.refuseCancel = [&peer](const QByteArray &payload) {
        OmsTradeApi::CancelReq request;
        if (!request.ParseFromArray(payload.constData(), int(payload.size())))
            return QString();
        return cancelRefusal(peer.state<StateB>(), request);
    };
    // The push after an order or a cancel gives the status the order lists give it.
    trade.orderStatusOf = [&peer](qint64 uid, qint64 orderId) {
        for (const PeerOrder &order : peer.state<StateB>().account(uid).orders) {
            if (order.row.value("orderNo").toInteger() == orderId)
                return order.row.value("status").toString().toInt();
        }
        return 0;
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
    // A pending order that fills on a later quote is pushed like an answered one.
    TradeServer *server = &trade;
    peer.state<StateB>().orderFilled = [server](qint64 uid, const QJsonObject &order) {
        server->pushFill(uid, order.value("orderNo").toInteger(),
                         order.value("stockId").toInteger(), order.value("tradeFlag").toInt(),
                         order.value("avgPrice").toDouble(), order.value("dealAmount").toInteger());
    };
    // Money that moved in the account's records (money_books.h) is pushed as a change of its
    // assets, as after a fill.
    peer.state<StateB>().recordsChanged = [server](qint64 uid) { server->pushAssets(uid); };
    // What a close ends and what a new trading day starts is pushed to the account's
    // connections as a broker's server pushes it.
    peer.state<StateB>().dayMoved = [server](qint64 uid, const QList<QJsonObject> &ended,
                                             bool newDay) {
        QList<TradeServer::PushedOrder> orders;
        for (const QJsonObject &row : ended) {
            orders.append({ row.value("orderNo").toInteger(), row.value("stockId").toInteger(),
                            row.value("tradeFlag").toInt(), row.value("orderPrice").toDouble(),
                            row.value("orderAmount").toInteger(),
                            row.value("status").toString().toInt() });
        }
        if (!orders.isEmpty())
            server->pushOrders(uid, orders);
        if (newDay)
            server->pushSettlement(uid);
    };
    // The books of the logged-in accounts go on at each close and open whether or not anyone
    // asks for them, so that those pushes come when it happens.
    auto *keeper = new QTimer(server);
    QObject::connect(keeper, &QTimer::timeout, &peer, [&peer, server] {
        for (const qint64 uid : server->logins())
            peer.state<StateB>().seeded(uid);
    });
    keeper->start(1000);
    // The trading socket takes only sessions that logged in to their trade account.
    trade.acceptLogin = [&peer](const QString &token, qint64 clientId) {
        return peer.state<StateA>().tradeSessionOf(token, clientId);
    };
}

} // namespace peer
