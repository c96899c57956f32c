#pragma once
// Books what the trading socket accepted in the account of the user who sent it, so the
// HTTP lists (orders, positions) tell the same story as the socket's answers and pushes.

#include <QByteArray>
#include <QtGlobal>

namespace OmsTradeApi {
class OrderReq;
class CancelReq;
}

namespace peer {

class StateA;
class StateB;

// Dispatches on the frame type (order or cancel) and, for orders, on the order type.
void bookTrade(StateA &a, StateB &b, quint8 type, const QByteArray &payload, qint64 orderId);

// A new order: a row in the user's orders (and a position once it fills).
void bookOrder(StateA &a, StateB &b, const OmsTradeApi::OrderReq &request, qint64 orderId);
// A close-out (order type 9): lowers the position it closes.
void bookCloseOut(StateA &a, StateB &b, const OmsTradeApi::OrderReq &request, qint64 orderId);
// A cancel: the order it names becomes "8" (cancelled).
void bookCancel(StateA &a, StateB &b, const OmsTradeApi::CancelReq &request);

} // namespace peer
