#pragma once
// The broker's rules of an algorithmic (TWAP, VWAP, Trigger) parent order, kept at the market's
// moment as the trading day is (trading_day.h), whether or not anyone asks.
//
// A parent trades inside its window only: from its "startTime" to its "endTime", and no later
// than the close of its market's trading day it starts in, while that market is in session.
// - A TWAP or VWAP running ("1" 执行中) files child orders at its interval (the algorithmic
//   configuration's "twaptime" or "vwaptime", in seconds; 20 where none is set) over the
//   window's trading time: by the k-th interval of n the window holds, its children have been
//   given k/n of its quantity, in whole lots (rounded up, never more than the whole); what the
//   schedule has due that its children have not placed is filed as one slice at the first
//   interval after its latest child was filed or cancelled. A child cancelled (已撤, 部撤) has
//   placed only what it dealt (ledger.h algoChildPlaced(), the rule of the parent's 委托比例 too):
//   its rest is filed again at the next slice while the window lasts. A paused one ("2" 已暂停)
//   files nothing, also after a child of it was cancelled, and stays paused until its end, which
//   ends it as any.
// - A Trigger waits ("2" 等待触发) until its condition (">", ">=", "<", "<=" against
//   "trigger_price") holds on the market's traded price (the stream's last, else where the
//   history stands) inside its window, then files its whole quantity as one child and runs
//   ("1" 执行中); what a cancelled child of it did not deal is filed again whenever the
//   condition holds.
// A child is a limit order at the parent's price (a market parent's at the counter-party's best
// price, "2" a step beyond it), booked like any other: it holds back its margin or its
// quantity, fills at once where the book meets it and otherwise on the market's moves.
// A parent whose children dealt its whole quantity is finished ("3" 已完成); one past its end
// or its market's close ends ("5" 已结束) with what it dealt, and its children that still work
// are cancelled ("已撤", or "部撤" for one partly dealt) and free their holds. Every parent at
// work ends so, whatever key its row lacks: one without "uid" (it has no children) or of an
// algorithm the broker does not know files nothing, but its end ends it. A parent stopped
// ("4" 已终止), or of a status the broker does not know, is left as it is.

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "market_series.h"

namespace peer {

class StateA;
class StateB;
struct PeerAccount;

// The moment a parent's "startTime" or "endTime" names: "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd
// HH:mm", or a bare "HH:mm[:ss]" on `day`; invalid for anything else.
QDateTime algoMoment(const QString &text, const QDate &day);

// Where a parent may trade: from `start` to `end` (its end, or the close of the trading day
// `day` it starts in when that comes first).
struct AlgoWindow
{
    QDateTime start;
    QDateTime end;
    QDate day;
};
// The window of a parent in a market of `calendar`, its bare times on `day` (an end not after
// its start leaves none); nothing when its times cannot be read.
std::optional<AlgoWindow> algoWindow(const MarketCalendar &calendar, const QJsonObject &parent,
                                     const QDate &day);

// The close a parent's end lies past: that of its market's trading day it starts in, when its
// end comes later (the order could not trade up to it); nothing when it does not, or when its
// times cannot be read.
std::optional<QDateTime> algoEndPastClose(const MarketCalendar &calendar, const QJsonObject &parent,
                                          const QDate &day);

// How many of the `interval`-second slices of the window's trading time have begun at `t`
// (none before its start, the first at it).
qint64 algoSlicesBegun(const MarketCalendar &calendar, const AlgoWindow &window, const QDateTime &t,
                       int interval);

// What a TWAP or VWAP of `num` shares in lots of `lot` has filed by `now` in `window`, at one
// slice every `interval` seconds of the window's trading time.
qint64 algoScheduled(const MarketCalendar &calendar, const AlgoWindow &window, const QDateTime &now,
                     qint64 num, qint64 lot, int interval);

// The row of a working limit child order `orderNo` in `stock` (a row of the instrument list) of
// `qty` at `price`, placed at `time` (the 23 keys of every order row).
QJsonObject algoChildRow(const PeerAccount &account, qint64 orderNo, const StateA &a,
                         const QJsonObject &stock, bool buy, double price, qint64 qty,
                         const QString &time);

// Files a child order of the parent `uid` in `instrument` (a row of the instrument list): a
// working limit order of `qty` at `price` booked now, holding back what it has to trade; the
// row filed.
QJsonObject fileAlgoChild(const StateA &a, StateB &b, PeerAccount &account,
                          const QJsonObject &instrument, qint64 uid, bool buy, double price,
                          qint64 qty);

// Cancels the children of the parent `uid` that still work ("已撤", or "部撤" for one partly
// dealt): they free what they held. The rows it cancelled, for the pushes.
QList<QJsonObject> endAlgoChildren(StateB &b, PeerAccount &account, qint64 uid);

// Brings the account's parents to `now` (the market's moment) by the rules above; the child
// order rows this filed (still working) or ended, for the pushes (a child that filled at once
// is told to StateB::orderFilled). The parents at work keep their instruments' markets moving
// (StateB::pendingByCode).
QList<QJsonObject> keepAlgoOrders(const StateA &a, StateB &b, PeerAccount &account,
                                  const QDateTime &now);

} // namespace peer
