#include "trading_day.h"

#include <QStringList>

#include "ledger.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

// The states of an order that still waits to deal.
bool dayOrderWorking(const QString &status)
{
    static const QStringList working { "1", "2", "3", "4", "6" };
    return working.contains(status);
}

// When an order was placed: its order time, else the start of the day it is booked on.
QDateTime placedAt(const PeerOrder &order)
{
    const QString text = order.row.value("orderDate").toString();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (date.isValid() && time.isValid())
        return QDateTime(date, time, Qt::LocalTime);
    if (order.date.isValid())
        return QDateTime(order.date, QTime(0, 0), Qt::LocalTime);
    return {};
}

// Day orders that have not dealt by their market's close end with it. An order the account
// was opened with (the demo's) waits from the opening, whatever time it names.
void endDayOrders(const StateA &a, StateB &b, PeerAccount &account, const QDateTime &now)
{
    for (PeerOrder &order : account.orders) {
        QJsonObject &row = order.row;
        if (!dayOrderWorking(row.value("status").toString()))
            continue;
        const QDateTime placed = placedAt(order);
        const QDateTime waits
            = placed.isValid() && placed > account.openedAt ? placed : account.openedAt;
        if (now < closeAfter(a.calendarOf(row.value("innerCode").toString()), waits))
            continue;
        const bool partly = row.value("dealAmount").toInteger() > 0;
        row.insert("status", partly ? QStringLiteral("9") : QStringLiteral("8"));
        row.insert("statusStr", partly ? QStringLiteral("部撤") : QStringLiteral("已撤"));
        releaseCancelled(b, account, row.value("orderNo").toInteger());
    }
}

// Positions whose market began another trading day take its figures.
void startPositionDays(const StateA &a, PeerAccount &account)
{
    for (qsizetype i = 0; i < account.positions.size(); ++i) {
        QJsonObject row = account.positions.at(i).toObject();
        const QString innerCode = row.value("innerCode").toString();
        const QDate day = tradingDayOf(a, innerCode);
        const QString key = positionDayKey(row);
        const auto known = account.positionDays.constFind(key);
        if (known != account.positionDays.constEnd() && *known == day)
            continue;
        // A later day starts from what was held at the last close, with nothing bought yet. (A
        // clock set back, as tests do, only takes that day's previous close.)
        if (known != account.positionDays.constEnd() && *known < day) {
            row.insert("beginCount", row.value("holdCount").toInteger());
            row.insert("todaybuyvalue", 0.0);
        }
        if (const std::optional<double> preClose = dayPreviousClose(a, innerCode))
            row.insert("lastprice", *preClose);
        account.positionDays.insert(key, day);
        account.positions.replace(i, row);
    }
}

} // namespace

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

std::optional<double> dayPreviousClose(const StateA &a, const QString &innerCode)
{
    if (const std::optional<double> preClose = a.previousClose(innerCode))
        return preClose;
    if (const auto held = StateB::heldPrice(innerCode))
        return held->second;
    return std::nullopt;
}

QString positionDayKey(const QJsonObject &row)
{
    return row.value("no").toString() + u'/' + QString::number(row.value("stockId").toInteger())
        + u'/' + QString::number(row.value("openType").toInt());
}

void openPositionDay(const StateA &a, PeerAccount &account, QJsonObject &row)
{
    const QString innerCode = row.value("innerCode").toString();
    if (const std::optional<double> preClose = dayPreviousClose(a, innerCode))
        row.insert("lastprice", *preClose);
    account.positionDays.insert(positionDayKey(row), tradingDayOf(a, innerCode));
}

void keepTradingDay(const StateA &a, StateB &b, PeerAccount &account)
{
    const QDateTime now = StateA::marketNow();
    if (!account.openedAt.isValid())
        account.openedAt = now;
    // Every close and open falls on a whole minute: within one minute nothing more can end or
    // begin, and an account is asked for on every quote.
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    if (minute == account.keptMinute)
        return;
    account.keptMinute = minute;
    endDayOrders(a, b, account, now);
    startPositionDays(a, account);
}

void installTradingDay(PeerServer &peer)
{
    peer.state<StateB>().keepDay = [&peer](PeerAccount &account) {
        keepTradingDay(peer.state<StateA>(), peer.state<StateB>(), account);
    };
}

} // namespace peer
