#pragma once
// Books what the trading socket accepted in the account of the user who sent it, so the
// HTTP lists (orders, positions) tell the same story as the socket's answers and pushes.

#include <QByteArray>
#include <QtGlobal>

namespace OmsTradeApi {
class OrderReq;
class CancelReq;
} // namespace OmsTradeApi

#include <QString>

class PeerServer;
class TradeServer;

namespace peer {

class StateA;
class StateB;

// The peer's trading server as the peer program runs it: orders off their market's price steps
// or outside an A-share's limit prices refused, accepted orders and cancels booked in the sender's
// account (wireBooking), pushes naming the instrument's code and going to the order's account only,
// and only sessions logged in to their trade account let in.
void wireTrading(PeerServer &peer, TradeServer &trade);
void wireBooking(PeerServer &peer, TradeServer &trade);

// Why the broker refuses a price the client names for an instrument ("" when it does not): one
// that is not positive, or off its market's steps (price_steps.h). `what` names the price.
QString priceStepRefusal(const StateA &a, const QString &innerCode, double price,
                         const QString &what = QStringLiteral("委托价格"));

// Why the market refuses an order ("" when it does not): a price off its market's steps (a
// close-out's aside: it is dealt at the position's price), above the day's upper limit or below
// its lower one.
QString orderRefusal(const StateA &a, const OmsTradeApi::OrderReq &request);

// Why the broker refuses an order ("" when it does not): a sale of more than the long
// position's available quantity (of an instrument held short or not held too: nothing is lent
// to sell short on an order), or a close-out of a long with nothing left to sell.
QString ledgerRefusal(StateB &b, const OmsTradeApi::OrderReq &request);

// Why the broker refuses a cancel ("" when it does not): the account holds no such order, or
// the order has ended (dealt, refused or cancelled).
QString cancelRefusal(StateB &b, const OmsTradeApi::CancelReq &request);

// Dispatches on the frame type (order or cancel) and, for orders, on the order type.
void bookTrade(StateA &a, StateB &b, quint8 type, const QByteArray &payload, qint64 orderId);

// A new order: a row in the user's orders (and a position once it fills).
void bookOrder(StateA &a, StateB &b, const OmsTradeApi::OrderReq &request, qint64 orderId);
// A close-out (order type 9): lowers the position it closes.
void bookCloseOut(StateA &a, StateB &b, const OmsTradeApi::OrderReq &request, qint64 orderId);
// A cancel: the working order it names becomes "8" (cancelled), or "9" (partly cancelled) when
// some of it was dealt, and what it held comes free.
void bookCancel(StateA &a, StateB &b, const OmsTradeApi::CancelReq &request);

} // namespace peer
