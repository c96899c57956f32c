#include <QJsonObject>
#include <cstdlib>

#include "ledger.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "trade_booking.h"

namespace peer {

namespace {

// `value` moved `by` toward zero, never past it.
qint64 lowered(qint64 value, qint64 by)
{
    if (value >= 0)
        return std::max<qint64>(0, value - by);
    return std::min<qint64>(0, value + by);
}

} // namespace

void bookCloseOut(StateA &a, StateB &b, const OmsTradeApi::OrderReq &request, qint64 orderId)
{
    if (request.orderqty() <= 0)
        return;
    PeerAccount &account = b.account(request.userid());
    markToMarket(a, account);
    // A long closed out is sold at its price: the sale realises its profit like any other.
    const QJsonObject *stock = a.instrumentById(request.stockid());
    if (stock && sellable(account, request.stockid())) {
        for (const QJsonValue &v : std::as_const(account.positions)) {
            const QJsonObject row = v.toObject();
            if (row.value("stockId").toInteger() != request.stockid()
                || row.value("openType").toInt() != 1)
                continue;
            const double price = row.value("currentPrice").toDouble();
            account.deals.prepend(settleFill(a, b, account, *stock, false, request.orderqty(),
                                             price, orderId, orderTime(b)));
            return;
        }
    }
    for (qsizetype i = 0; i < account.positions.size(); ++i) {
        QJsonObject row = account.positions.at(i).toObject();
        if (row.value("stockId").toInteger() != request.stockid())
            continue;
        const qint64 qty = request.orderqty();
        const qint64 hold = lowered(row.value("holdCount").toInteger(), qty);
        if (hold == 0) {
            account.positions.removeAt(i);
            return;
        }
        row["holdCount"] = hold;
        row["num"] = hold;
        row["availableCount"] = lowered(row.value("availableCount").toInteger(), qty);
        valueAt(row, row.value("currentPrice").toDouble());
        account.positions.replace(i, row);
        return;
    }
}

} // namespace peer
