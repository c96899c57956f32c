#pragma once
// The client's option contracts as the peer gives them. A seeded contract holds its own terms:
// its underlying, kind (mType 1 a call, else a put), nominal principal, fee rate, term, trade
// date and status, and the dates and nominals of its exercises. Everything else follows from
// them, the market's history and the clock:
// - its dates: it expires on its trade date plus its term, its exercises may begin 30 days
//   after the trade, each on a trading day of its underlying's market (the next one when the
//   date is none);
// - its prices: the initial price (期初价) is the underlying's close on the trading day before
//   the trade, the current price its last price as the snapshot gives it at this moment (the
//   stream's while it trades, else where the history stands), an exercise's price and an
//   ended contract's final price the underlying's close on that day;
// - its amounts: a settlement pays the nominal times the move past the initial price over the
//   initial price, a call only above it and a put only below it (an exercise in the
//   principal's currency, a contract's own in the trade account's HKD at the demo's selling
//   rate); a contract pays through its exercises from its exercisable date (canNominalDate) on
//   and, for what is left, at its end: at expiry, or on the day it was ended early, at that
//   day's close by the same formula, when that day is not before its exercisable date; one
//   ended before it pays nothing at its end and keeps its fee paid; the fee is the nominal times
//   the fee rate in HKD at the buying rate; what may still be exercised is the nominal less what
//   was exercised and what is under review; the profit and loss is what was and would be settled at
//   the current price (the final price once it ended) less the fee.

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "market_series.h"

namespace peer {

class StateA;

// The expiry of a contract traded on `tradeDate` for `months` months.
QDate optionExpiry(const QDate &tradeDate, int months);
// The first day a contract traded on `tradeDate` may be exercised.
QDate optionExercisableFrom(const QDate &tradeDate);

// What the figures of a contract are taken from: an underlying's market history, its last
// price now, its market (1 Hong Kong, 2 US, 3 A-shares; 0 unknown) and the market whose price
// steps its prices lie on.
struct OptionMarket
{
    std::function<std::optional<MarketSeries>(const QString &innerCode)> series;
    std::function<std::optional<double>(const QString &innerCode)> last;
    std::function<int(const QString &innerCode)> marketType;
    std::function<int(const QString &innerCode)> stepType;
};
// The market as the snapshot and the bars give it.
OptionMarket optionMarketOf(const StateA &a);

// A movement of money a contract made, in HKD: its fee (期权费, type 26), paid on its trade
// date once it came into force, or a settlement it paid (期权收入, type 25), an exercise's on
// its day and an ended contract's on its last day.
struct OptionFlow
{
    int type = 0;
    QDate date;
    double hkd = 0;
};

// Works out contracts' prices and amounts at one moment (the seeded rows carry their dates); the
// market data of each underlying are taken once.
class OptionFigures
{
public:
    explicit OptionFigures(OptionMarket market);
    explicit OptionFigures(const StateA &a)
        : OptionFigures(optionMarketOf(a))
    { }

    // The contract `row` with every figure that follows from its terms. A contract whose
    // nominal is not a number keeps the amounts it has.
    QJsonObject contract(QJsonObject row);
    // The money the contracts moved, oldest first.
    QList<OptionFlow> flows(const QJsonArray &contracts);

private:
    std::optional<double> last(const QString &innerCode);
    std::optional<double> closeOn(const QString &innerCode, const QDate &day);

    OptionMarket m_market;
    QHash<QString, std::optional<MarketSeries>> m_series;
    QHash<QString, std::optional<double>> m_last;
};

} // namespace peer
