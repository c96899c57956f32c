#include "trading_day.h"

#include <QSet>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "algo_orders.h"
#include "ledger.h"
#include "money_books.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

// When an order was placed: its order time, else the start of the day it is booked on.
QDateTime placedAt(const PeerOrder &order)
{
    if (const QDateTime at = momentOfStamp(order.row.value("orderDate").toString()); at.isValid())
        return at;
    if (order.date.isValid())
        return QDateTime(order.date, QTime(0, 0), Qt::LocalTime);
    return {};
}

// Day orders that have not dealt by their market's close end with it.
QList<QJsonObject> endDayOrders(const StateA &a, StateB &b, PeerAccount &account,
                                const QDateTime &now)
{
    QList<QJsonObject> ended;
    for (PeerOrder &order : account.orders) {
        QJsonObject &row = order.row;
        if (!orderWorking(row.value("status").toString()))
            continue;
        const QDateTime placed = placedAt(order);
        if (!placed.isValid()
            || dayOrderWorksAt(a.calendarOf(row.value("innerCode").toString()), placed, now))
            continue;
        endAtClose(row);
        releaseCancelled(b, account, row.value("orderNo").toInteger());
        ended.append(row);
    }
    return ended;
}

// Positions whose market began another trading day take its figures; a position sold out on a
// day its market has since left leaves the account's day. True when the principal at the last
// close changed with them; `newDay` is set when a position went on to a later day.
bool startPositionDays(const StateA &a, PeerAccount &account, bool &newDay)
{
    bool changed = false;
    QSet<QString> held;
    for (qsizetype i = 0; i < account.positions.size(); ++i) {
        QJsonObject row = account.positions.at(i).toObject();
        const QString innerCode = row.value("innerCode").toString();
        const QDate day = tradingDayOf(a, innerCode);
        const QString key = positionDayKey(row);
        held.insert(key);
        PositionDay &record = account.positionDays[key];
        if (record.day == day)
            continue;
        // A later day starts from what was held at the last close, with nothing bought or sold
        // yet. (A clock set back, as tests do, only takes that day's previous close.)
        if (record.day.isValid() && record.day < day) {
            newDay = true;
            row.insert("beginCount", row.value("holdCount").toInteger());
            row.insert("todaybuyvalue", 0.0);
            record.soldValue = 0;
            record.fees = 0;
        }
        if (const std::optional<double> preClose = a.previousClose(innerCode))
            row.insert("lastprice", *preClose);
        record.day = day;
        record.innerCode = innerCode;
        record.closed.reset();
        account.positions.replace(i, row);
        changed = true;
    }
    for (auto it = account.positionDays.begin(); it != account.positionDays.end();) {
        if (held.contains(it.key()) || tradingDayOf(a, it->innerCode) == it->day) {
            ++it;
            continue;
        }
        changed = changed || it->closed.has_value();
        it = account.positionDays.erase(it);
    }
    return changed;
}

// Sets figures of the account's HKD record.
void setHkdFigures(PeerAccount &account,
                   std::initializer_list<std::pair<const char *, double>> figures)
{
    for (qsizetype i = 0; i < account.unitAssets.size(); ++i) {
        QJsonObject row = account.unitAssets.at(i).toObject();
        if (row.value("currency").toString() != QLatin1String("HKD"))
            continue;
        for (const auto &[key, value] : figures)
            row.insert(QLatin1String(key), value);
        account.unitAssets.replace(i, row);
        return;
    }
}

// The HKD record's own day is Hong Kong's, the broker's market and the account's currency's: at
// its open the day's deposits, withdrawals and transfers start at 0 and the frozen cash is the
// last close's. True when the account's day changed; `newDay` is set when it went on to a later
// one.
bool startAccountDay(PeerAccount &account, const QDateTime &now, bool &newDay)
{
    const QDate day = MarketCalendar::ofType(1).pointAt(now).day;
    if (account.accountDay == day)
        return false;
    if (account.accountDay.isValid() && account.accountDay < day) {
        newDay = true;
        double frozen = 0;
        for (const QJsonValue &value : std::as_const(account.unitAssets)) {
            if (value.toObject().value("currency").toString() == QLatin1String("HKD"))
                frozen = value.toObject().value("frozencash").toDouble();
        }
        setHkdFigures(account,
                      { { "lastdayFrozenCash", frozen },
                        { "todayDeposit", 0 },
                        { "todayWithdrawal", 0 },
                        { "transfercash", 0 } });
        account.realised = 0;
    }
    account.accountDay = day;
    return true;
}

} // namespace

QDateTime momentOfStamp(const QString &text)
{
    return QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool dayOrderWorksAt(const MarketCalendar &calendar, const QDateTime &placed, const QDateTime &at)
{
    return at < closeAfter(calendar, placed);
}

void endAtClose(QJsonObject &order)
{
    const bool partly = order.value("dealAmount").toInteger() > 0;
    order.insert("status", partly ? QStringLiteral("9") : QStringLiteral("8"));
    order.insert("statusStr", partly ? QStringLiteral("部撤") : QStringLiteral("已撤"));
}

QDateTime closeAfter(const MarketCalendar &calendar, const QDateTime &t)
{
    QDate day = calendar.pointAt(t).day;
    QDateTime close = calendar.momentOf(day, calendar.length());
    while (close <= t) {
        do
            day = day.addDays(1);
        while (!MarketCalendar::isTradingDay(day));
        close = calendar.momentOf(day, calendar.length());
    }
    return close;
}

QDate tradingDayOf(const StateA &a, const QString &innerCode)
{
    return a.calendarOf(innerCode).pointAt(StateA::marketNow()).day;
}

QDate dealDay(const StateA &a, const QJsonObject &deal)
{
    const QString text = deal.value("tradeTime").toString();
    const QDateTime at = momentOfStamp(text);
    return at.isValid() ? a.calendarOf(deal.value("innerCode").toString()).pointAt(at).day
                        : QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDate recordDealDay(const StateA &a, const QJsonObject &deal)
{
    return a.marketTypeOf(deal.value("innerCode").toString()) != 0
        ? dealDay(a, deal)
        : QDate::fromString(deal.value("tradeTime").toString().left(10),
                            QStringLiteral("yyyy-MM-dd"));
}

bool ofTheDayUnderWay(const StateA &a, const QJsonObject &deal)
{
    const QDate day = dealDay(a, deal);
    return day.isValid() && day >= tradingDayOf(a, deal.value("innerCode").toString());
}

namespace {

// The trading day an order works in, by its market's calendar: that of the first close after it
// was placed. Invalid for an order without a placing time.
QDate workingDay(const StateA &a, const PeerOrder &order)
{
    const QDateTime placed = placedAt(order);
    if (!placed.isValid())
        return {};
    const MarketCalendar calendar = a.calendarOf(order.row.value("innerCode").toString());
    return calendar.pointAt(closeAfter(calendar, placed)).day;
}

} // namespace

QDate orderDay(const StateA &a, const PeerOrder &order)
{
    const QDate day = a.marketTypeOf(order.row.value("innerCode").toString()) != 0
        ? workingDay(a, order)
        : QDate();
    return day.isValid() ? day : order.date;
}

bool ofTheDayUnderWay(const StateA &a, const PeerOrder &order)
{
    const QDate day = workingDay(a, order);
    return day.isValid() && day >= tradingDayOf(a, order.row.value("innerCode").toString());
}

QString positionDayKey(const QJsonObject &row)
{
    return row.value("no").toString() + u'/' + QString::number(row.value("stockId").toInteger())
        + u'/' + QString::number(row.value("openType").toInt());
}

void openPositionDay(const StateA &a, PeerAccount &account, QJsonObject &row)
{
    const QString innerCode = row.value("innerCode").toString();
    const QDate day = tradingDayOf(a, innerCode);
    PositionDay &record = account.positionDays[positionDayKey(row)];
    if (record.closed && record.day == day) {
        // Sold out earlier in the day and bought again: the day goes on from what was held at
        // the last close, with what was bought before.
        const QJsonObject &closed = *record.closed;
        row.insert("beginCount", closed.value("beginCount").toInteger());
        row.insert("lastprice", closed.value("lastprice").toDouble());
        row.insert("todaybuyvalue",
                   closed.value("todaybuyvalue").toDouble()
                       + row.value("todaybuyvalue").toDouble());
        record.closed.reset();
        return;
    }
    if (const std::optional<double> preClose = a.previousClose(innerCode))
        row.insert("lastprice", *preClose);
    record = PositionDay { day, innerCode, 0, 0, std::nullopt };
}

double principalAtClose(const PeerAccount &account)
{
    double principal = 0;
    for (const QJsonValue &value : account.unitAssets) {
        const QJsonObject hkd = value.toObject();
        if (hkd.value("currency").toString() != QLatin1String("HKD"))
            continue;
        principal = hkd.value("realcash").toDouble() - hkd.value("lastdayFrozenCash").toDouble()
            - hkd.value("todayDeposit").toDouble() + hkd.value("todayWithdrawal").toDouble()
            - hkd.value("transfercash").toDouble();
        break;
    }
    // A position's part: what it held at its last close valued at that close, at the rate the
    // terminal values it with (the selling rate for a long, the buying rate for a short), less
    // its cost; and the day's deals undone: the proceeds of its sales at that rate out, what
    // its buys paid at the buying rate back in.
    const auto atClose = [](const QJsonObject &row, double soldValue) {
        const bool isLong = row.value("openType").toInt() == 1;
        const int type = row.value("type").toInt();
        const double rate = StateB::demoRate(type, !isLong);
        const double value
            = rate * row.value("lastprice").toDouble() * row.value("beginCount").toDouble();
        const double cost = row.value("hkdTotalValue").toDouble();
        return (isLong ? value - cost : cost - value) - rate * soldValue
            + StateB::demoRate(type, true) * row.value("todaybuyvalue").toDouble();
    };
    for (const QJsonValue &value : account.positions) {
        const QJsonObject row = value.toObject();
        principal += atClose(row, account.positionDays.value(positionDayKey(row)).soldValue);
    }
    // The day's fees, paid out of the principal since the close, are undone too.
    for (const PositionDay &day : account.positionDays) {
        if (day.closed)
            principal += atClose(*day.closed, day.soldValue);
        principal += day.fees;
    }
    return principal;
}

DayMoves keepTradingDay(const StateA &a, StateB &b, PeerAccount &account)
{
    DayMoves moves;
    const QDateTime now = StateA::marketNow();
    // Every close and open falls on a whole minute: within one minute nothing more can end or
    // begin, and an account is asked for on every quote.
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    if (minute != account.keptMinute) {
        account.keptMinute = minute;
        moves.ended = endDayOrders(a, b, account, now);
        const bool positionsMoved = startPositionDays(a, account, moves.newDay);
        const bool accountMoved = startAccountDay(account, now, moves.newDay);
        // A termination confirmed on a shut day settles as its day begins, before the day's
        // figures start: neither day's 今日盈亏 moves by it (money_books.h).
        bool settled = false;
        if (terminationsDue(b, account, account.accountDay)) {
            markToMarket(a, account);
            settled = settleDueTerminations(b, account, account.accountDay);
        }
        if (accountMoved || positionsMoved || settled)
            setHkdFigures(account, { { "lastdaycash", principalAtClose(account) } });
    }
    // Algorithmic orders slice, trigger and end at any moment, on every quote too.
    moves.ended += keepAlgoOrders(a, b, account, now);
    return moves;
}

void installTradingDay(PeerServer &peer)
{
    peer.state<StateB>().keepDay = [&peer](PeerAccount &account) {
        StateB &b = peer.state<StateB>();
        const DayMoves moves = keepTradingDay(peer.state<StateA>(), b, account);
        if (b.dayMoved && (!moves.ended.isEmpty() || moves.newDay))
            b.dayMoved(account.uid, moves.ended, moves.newDay);
    };
}

} // namespace peer
