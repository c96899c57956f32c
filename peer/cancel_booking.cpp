#include "ledger.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "trade_booking.h"

namespace peer {

namespace {

bool stillWorking(const QString &status)
{
    static const QStringList working { "1", "2", "3", "4", "6" };
    return working.contains(status);
}

} // namespace

void bookCancel(StateA &, StateB &b, const OmsTradeApi::CancelReq &request)
{
    if (request.userid() <= 0)
        return;
    PeerAccount &account = b.account(request.userid());
    for (PeerOrder &order : account.orders) {
        if (order.row.value("orderNo").toInteger() != request.orderid())
            continue;
        // Dealt, cancelled or refused orders stay as they are.
        if (stillWorking(order.row.value("status").toString())) {
            order.row.insert("status", QStringLiteral("8"));
            order.row.insert("statusStr", QStringLiteral("已撤"));
        }
        // Whatever the order held back comes free.
        if (const std::optional<PeerHold> hold = release(account, request.orderid()))
            --b.pendingByCode[hold->innerCode];
        return;
    }
}

} // namespace peer
