#include "ledger.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "trade_booking.h"
#include "trading_day.h"

namespace peer {

QString cancelRefusal(StateB &b, const OmsTradeApi::CancelReq &request)
{
    for (const PeerOrder &order : b.account(request.userid()).orders) {
        if (order.row.value("orderNo").toInteger() != request.orderid())
            continue;
        // Dealt, refused or cancelled: nothing is left to cancel.
        if (!orderWorking(order.row.value("status").toString()))
            return QStringLiteral("委托已结束，无法撤单");
        return {};
    }
    return QStringLiteral("委托不存在");
}

void bookCancel(StateA &, StateB &b, const OmsTradeApi::CancelReq &request)
{
    if (request.userid() <= 0)
        return;
    PeerAccount &account = b.account(request.userid());
    for (PeerOrder &order : account.orders) {
        if (order.row.value("orderNo").toInteger() != request.orderid())
            continue;
        // An ended order was refused its cancel (cancelRefusal) and stays as it is; a partly
        // dealt one is partly cancelled.
        if (orderWorking(order.row.value("status").toString())) {
            const bool partly = order.row.value("dealAmount").toInteger() > 0;
            order.row.insert("status", partly ? QStringLiteral("9") : QStringLiteral("8"));
            order.row.insert("statusStr", partly ? QStringLiteral("部撤") : QStringLiteral("已撤"));
            order.cancelledAt = momentOfStamp(orderTime(b));
        }
        // Whatever the order held back comes free.
        releaseCancelled(b, account, request.orderid());
        return;
    }
}

} // namespace peer
