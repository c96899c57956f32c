#include "trade_booking.h"

#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"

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

void bookOrder(StateA &, StateB &, const OmsTradeApi::OrderReq &, qint64) {}

} // namespace peer
