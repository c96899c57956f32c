#pragma once
// The trading day of an account as a broker keeps it: a day order that has not dealt by its
// market's close ends with it (cancelled, or partly cancelled when something dealt) and what it
// held comes free; a position whose market begins a new trading day starts the day's figures
// afresh: held at the start of the day what it held at the last close, nothing bought yet, and
// the quote's previous close as its own.

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "market_series.h"

class PeerServer;

namespace peer {

class StateA;
class StateB;
struct PeerAccount;

// The first close of the market strictly after `t`: the day order placed at `t` ends then.
QDateTime closeAfter(const MarketCalendar &calendar, const QDateTime &t);

// The trading day of an instrument's market at the peer's moment (StateA::marketNow()): before
// the open the day before stands.
QDate tradingDayOf(const StateA &a, const QString &innerCode);
// The previous close of an instrument's trading day under way, as its quote gives it; a held
// instrument that is not listed, its demo previous close.
std::optional<double> dayPreviousClose(const StateA &a, const QString &innerCode);

// The key of a position row in PeerAccount::positionDays.
QString positionDayKey(const QJsonObject &row);
// A position opened now: its day figures are of the trading day under way, against the quote's
// previous close.
void openPositionDay(const StateA &a, PeerAccount &account, QJsonObject &row);

// Ends the working day orders whose market closed since they were placed (the orders the
// account was opened with, since it was opened) and starts the day of the positions whose market
// began a new trading day.
void keepTradingDay(const StateA &a, StateB &b, PeerAccount &account);

// Every account the peer hands out is kept at the market's moment (StateB::keepDay).
void installTradingDay(PeerServer &peer);

} // namespace peer
