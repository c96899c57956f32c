#pragma once
// The trading day of an account as a broker keeps it: a day order that has not dealt by its
// market's close ends with it (cancelled, or partly cancelled when something dealt) and what it
// held comes free; a position whose market begins a new trading day starts the day's figures
// afresh: held at the start of the day what it held at the last close, nothing bought or sold
// yet, and the quote's previous close as its own.
//
// The HKD record's day figures follow: its principal at the last close (lastdaycash) takes each
// position at its own market's last close, so that an account holding shares of several markets
// rolls each position's part at that market's open, and its own day (the day's deposits,
// withdrawals and transfers, the frozen cash at the close) is Hong Kong's, from its open. The
// account's 今日盈亏 is then the sum of its positions' day moves in HKD, each over its own
// market's day, less the fees of their day's deals, with the day's buys paid at the buying rate
// and the day of a position sold out kept until its market's next day; every other realised row
// the HKD cash takes during the day (interest, a termination's penalty, option fees and income,
// dividend tax) moves it too.

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "market_series.h"

class PeerServer;

namespace peer {

class StateA;
class StateB;
struct PeerAccount;
struct PeerOrder;

// The first close of the market strictly after `t`: the day order placed at `t` ends then.
QDateTime closeAfter(const MarketCalendar &calendar, const QDateTime &t);

// Whether a day order placed at `placed` still works at `at`: the session of its day (the first
// close of its market after it was placed) has not closed yet. The same rule ends every day
// order, one placed live, one the demo account was seeded with and an algorithmic order's child
// alike: a seeded order whose day closed before the account was first used is ended, not held.
bool dayOrderWorksAt(const MarketCalendar &calendar, const QDateTime &placed, const QDateTime &at);
// Ends a working day order's row at its close: "已撤" (8), or "部撤" (9) when part of it dealt.
// What it held is the caller's to free (ledger.h releaseCancelled).
void endAtClose(QJsonObject &order);
// The moment a "yyyy-MM-dd HH:mm:ss" stamp names; invalid for one without a time.
QDateTime momentOfStamp(const QString &text);

// The trading day of an instrument's market at the peer's moment (StateA::marketNow()): before
// the open the day before stands.
QDate tradingDayOf(const StateA &a, const QString &innerCode);

// "Today" of the order and deal lists is each market's trading day under way, the day its
// positions' day figures are of: a deal belongs to its market's trading day at its trade time, an
// order to the day it works in (that of its market's first close after it was placed, so one
// placed after a close or before an open works in the next). A row of a later day than the one
// under way (placed before the open) is today's too.
bool ofTheDayUnderWay(const StateA &a, const QJsonObject &deal);
// The trading day of its market a deal belongs to: the day under way at its trade time (a US
// deal after midnight Hong Kong time is of the US day that began the evening before); a row
// with only a date is of that date. Invalid for a row without a date.
QDate dealDay(const StateA &a, const QJsonObject &deal);
bool ofTheDayUnderWay(const StateA &a, const PeerOrder &order);
// The day a history range finds a row on: a deal's market day (dealDay()), an order's the one it
// works in (its market's first close after it was placed); a row without a time, or of an
// instrument whose market the broker does not know, on the date it is booked on.
QDate recordDealDay(const StateA &a, const QJsonObject &deal);
QDate orderDay(const StateA &a, const PeerOrder &order);

// The key of a position row in PeerAccount::positionDays.
QString positionDayKey(const QJsonObject &row);
// A position opened now: its day figures are of the trading day under way, against the quote's
// previous close; one sold out earlier that day takes up that day's figures again.
void openPositionDay(const StateA &a, PeerAccount &account, QJsonObject &row);

// The account's HKD principal at the last close, as the books stand: the HKD record's cash less
// the day's deposits, withdrawals and transfers and the frozen cash at the close, with every
// position of the day (also one sold out) at its day's previous close for what it held then,
// less its cost, and the day's deals undone at the rates they were booked at, their fees too.
// The terminal's 今日盈亏 (current principal − this − …) is then the day's move of the
// positions less the day's fees, and of any other realised row booked since.
double principalAtClose(const PeerAccount &account);

// What bringing an account to the market's moment changed: the orders that ended or were filed
// (their rows as they are now: day orders ended at their close, algorithmic orders' children
// filed or ended with their parent, algo_orders.h), and whether a position's market or Hong Kong
// began a later trading day.
struct DayMoves
{
    QList<QJsonObject> ended;
    bool newDay = false;
};

// Ends the working day orders whose market closed since they were placed, starts the day of the
// positions whose market began a new trading day and of the HKD record when Hong Kong's did, and
// takes the principal at the last close again when either did (and when the account is first handed
// out); then brings the account's algorithmic orders to the moment (keepAlgoOrders).
DayMoves keepTradingDay(const StateA &a, StateB &b, PeerAccount &account);

// Every account the peer hands out is kept at the market's moment (StateB::keepDay), and what
// that moves is told to StateB::dayMoved.
void installTradingDay(PeerServer &peer);

} // namespace peer
