#include "algo_orders.h"

#include <QHash>
#include <QJsonArray>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ledger.h"
#include "state_a.h"
#include "state_b.h"
#include "trading_day.h"

namespace peer {

namespace {

// A number a row carries as a number or as its text.
double numberOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

// Minutes of trading time of `day` passed at `t`: none before the day, all of it after.
double windowMinutes(const MarketCalendar &calendar, const QDate &day, const QDateTime &t)
{
    const MarketCalendar::Point p = calendar.pointAt(t);
    if (p.day < day)
        return 0;
    if (p.day > day)
        return calendar.length();
    return p.position;
}

// The listed instrument of a parent: by its inner code, else by its code.
const QJsonObject *parentInstrument(const StateA &a, const QJsonObject &parent)
{
    if (const QJsonObject *s = a.instrumentByInnerCode(parent.value("innerCode").toString()))
        return s;
    const QString code = parent.value("code").toString();
    if (code.isEmpty())
        return nullptr;
    for (const QJsonObject &group : a.marketGroups) {
        const QJsonArray list = group.value("stockList").toArray();
        for (const QJsonValue &v : list) {
            if (v.toObject().value("code").toString() == code)
                return a.instrumentByInnerCode(v.toObject().value("innerCode").toString());
        }
    }
    return nullptr;
}

bool triggerHolds(const QString &condition, double price, double trigger)
{
    constexpr double kEpsilon = 1e-9;
    if (condition == QLatin1String(">"))
        return price > trigger + kEpsilon;
    if (condition == QLatin1String(">="))
        return price >= trigger - kEpsilon;
    if (condition == QLatin1String("<"))
        return price < trigger - kEpsilon;
    if (condition == QLatin1String("<="))
        return price <= trigger + kEpsilon;
    return false;
}

// The price a child of the parent is filed at: its limit, or for a market parent the
// counter-party's best price ("2": a step beyond it); nothing without a book.
std::optional<double> childPrice(const StateA &a, const QJsonObject &parent,
                                 const QString &innerCode, int type, bool buy)
{
    if (parent.value("priceTypeName").toString() != QStringLiteral("市价"))
        return numberOf(parent.value("price"));
    const auto book = a.bestBidAsk(innerCode);
    if (!book)
        return std::nullopt;
    const double best = buy ? book->second : book->first;
    return numberOf(parent.value("price")) == 2.0 ? nextStep(type, best, buy) : best;
}

struct Children
{
    qint64 placed = 0; // what they placed (algoChildPlaced()): a cancelled one's rest is not
    qint64 dealt = 0;
    int count = 0;
    QDateTime last; // when the latest was filed or cancelled
};

// The children of the parent `uid`; a parent without one (0) has none: its children could not
// be told from the account's own orders.
Children childrenOf(const PeerAccount &account, qint64 uid)
{
    Children c;
    if (uid <= 0)
        return c;
    for (const PeerOrder &order : account.orders) {
        if (order.algoId != uid)
            continue;
        ++c.count;
        c.placed += algoChildPlaced(order.row);
        c.dealt += order.row.value("dealAmount").toInteger();
        for (const QDateTime &at :
             { momentOfStamp(order.row.value("orderDate").toString()), order.cancelledAt }) {
            if (at.isValid() && (!c.last.isValid() || at > c.last))
                c.last = at;
        }
    }
    return c;
}

void setStatus(QJsonObject &parent, const char *status, const char *name)
{
    parent.insert("status", QString::fromUtf8(status));
    parent.insert("statusName", QString::fromUtf8(name));
}

} // namespace

QList<QJsonObject> endAlgoChildren(StateB &b, PeerAccount &account, qint64 uid)
{
    QList<QJsonObject> changed;
    if (uid <= 0)
        return changed; // a parent without "uid" has no children: the account's own orders stay
    for (PeerOrder &order : account.orders) {
        QJsonObject &row = order.row;
        if (order.algoId != uid || !orderWorking(row.value("status").toString()))
            continue;
        const bool partly = row.value("dealAmount").toInteger() > 0;
        row.insert("status", partly ? QStringLiteral("9") : QStringLiteral("8"));
        row.insert("statusStr", partly ? QStringLiteral("部撤") : QStringLiteral("已撤"));
        releaseCancelled(b, account, row.value("orderNo").toInteger());
        changed.append(row);
    }
    return changed;
}

QDateTime algoMoment(const QString &text, const QDate &day)
{
    const QString t = text.trimmed();
    for (const char *format : { "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm" }) {
        const QDateTime at = QDateTime::fromString(t, QString::fromLatin1(format));
        if (at.isValid())
            return at;
    }
    for (const char *format : { "HH:mm:ss", "HH:mm" }) {
        const QTime at = QTime::fromString(t, QString::fromLatin1(format));
        if (at.isValid() && day.isValid())
            return QDateTime(day, at, Qt::LocalTime);
    }
    return {};
}

namespace {

// The start and end a parent names, as moments; nothing when either cannot be read.
std::optional<std::pair<QDateTime, QDateTime>> namedEnds(const QJsonObject &parent,
                                                         const QDate &day)
{
    const QDateTime start = algoMoment(parent.value("startTime").toString(), day);
    QDateTime end = algoMoment(parent.value("endTime").toString(), day);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    // Bare times over midnight (a US session) end on the next date.
    if (end <= start && parent.value("endTime").toString().trimmed().size() <= 8)
        end = end.addDays(1);
    return std::make_pair(start, end);
}

} // namespace

std::optional<AlgoWindow> algoWindow(const MarketCalendar &calendar, const QJsonObject &parent,
                                     const QDate &day)
{
    const auto ends = namedEnds(parent, day);
    if (!ends)
        return std::nullopt;
    const auto &[start, end] = *ends;
    // An end not after the start leaves no time to trade.
    const QDateTime close = closeAfter(calendar, start);
    return AlgoWindow { start, std::clamp(end, start, close), calendar.pointAt(close).day };
}

std::optional<QDateTime> algoEndPastClose(const MarketCalendar &calendar, const QJsonObject &parent,
                                          const QDate &day)
{
    const auto ends = namedEnds(parent, day);
    if (!ends)
        return std::nullopt;
    const QDateTime close = closeAfter(calendar, ends->first);
    if (ends->second > close)
        return close;
    return std::nullopt;
}

namespace {

// The window's trading time in minutes from its start, the span it holds and the number of
// `interval`-second slices in it; nothing when it holds no trading time.
struct Slicing
{
    double from = 0;
    double span = 0;
    qint64 slices = 0;
};

Slicing slicingOf(const MarketCalendar &calendar, const AlgoWindow &window, int interval)
{
    Slicing s;
    s.from = windowMinutes(calendar, window.day, window.start);
    s.span = windowMinutes(calendar, window.day, window.end) - s.from;
    if (s.span > 0)
        s.slices = std::max<qint64>(1, qint64(std::floor(s.span * 60.0 / interval)));
    return s;
}

} // namespace

qint64 algoSlicesBegun(const MarketCalendar &calendar, const AlgoWindow &window, const QDateTime &t,
                       int interval)
{
    interval = std::max(1, interval);
    const Slicing s = slicingOf(calendar, window, interval);
    if (t < window.start || s.slices == 0)
        return 0;
    const double elapsed
        = std::clamp(windowMinutes(calendar, window.day, t) - s.from, 0.0, s.span) * 60.0;
    return std::min(s.slices, qint64(std::floor(elapsed / interval + 1e-9)) + 1);
}

qint64 algoScheduled(const MarketCalendar &calendar, const AlgoWindow &window, const QDateTime &now,
                     qint64 num, qint64 lot, int interval)
{
    interval = std::max(1, interval);
    const qint64 begun = algoSlicesBegun(calendar, window, now, interval);
    if (begun == 0 || num <= 0)
        return 0;
    const qint64 slices = slicingOf(calendar, window, interval).slices;
    lot = std::max<qint64>(1, lot);
    const double share = double(num) * double(begun) / double(slices);
    return std::min(num, qint64(std::ceil(share / double(lot) - 1e-9)) * lot);
}

QJsonObject algoChildRow(const PeerAccount &account, qint64 orderNo, const StateA &a,
                         const QJsonObject &stock, bool buy, double price, qint64 qty,
                         const QString &time)
{
    const RowMarket market = rowMarketOf(a, stock);
    const int type = stock.value("type").toInt();
    return QJsonObject {
        { "userId", account.uid },
        { "orderNo", orderNo },
        { "contractNo", stock.value("code") },
        { "tradeFlag", buy ? 1 : 2 },
        { "tradeFlagStr", buy ? "买入" : "卖出" },
        { "priceType", 1 },
        { "orderPrice", price },
        { "avgPrice", 0.0 },
        { "orderAmount", qty },
        { "dealAmount", 0 },
        { "orderDate", time },
        { "contractName", stock.value("name") },
        { "currency", currencyOfType(type) },
        { "status", "1" },
        { "statusStr", "已报" },
        { "type", 1 },
        { "typeStr", "限价单" },
        { "marketType", market.type },
        { "stockId", stock.value("id") },
        { "marketCode", market.code },
        { "innerCode", stock.value("innerCode") },
        { "dModifyTime", time },
        { "businessType", 1 },
    };
}

QJsonObject fileAlgoChild(const StateA &a, StateB &b, PeerAccount &account,
                          const QJsonObject &instrument, qint64 uid, bool buy, double price,
                          qint64 qty)
{
    const QJsonObject row
        = algoChildRow(account, b.nextId(), a, instrument, buy, price, qty, orderTime(b));
    account.orders.prepend(PeerOrder { row, b.currentDay(), uid });
    holdWorking(b, account, row.value("orderNo").toInteger(), instrument.value("id").toInteger(),
                instrument.value("type").toInt(), instrument.value("innerCode").toString(), buy,
                price, qty);
    return row;
}

QList<QJsonObject> keepAlgoOrders(const StateA &a, StateB &b, PeerAccount &account,
                                  const QDateTime &now)
{
    QList<QJsonObject> changed;
    QHash<qint64, QString> atWork;
    for (qsizetype i = 0; i < account.algoOrders.size(); ++i) {
        QJsonObject parent = account.algoOrders.at(i).toObject();
        const QString status = parent.value("status").toString();
        // Only a parent at work (running, paused, or waiting for its trigger) moves; its end ends
        // it whatever else its row lacks.
        if (status != QLatin1String("1") && status != QLatin1String("2"))
            continue;
        const qint64 uid = parent.value("uid").toInteger();
        const QString algo = parent.value("algoName").toString();
        const bool trigger = algo == QLatin1String("Trigger");
        const bool sliced = algo == QLatin1String("TWAP") || algo == QLatin1String("VWAP");
        // A paused TWAP or VWAP files nothing, and neither does a parent of an algorithm the
        // broker does not know or one without "uid" (its children could not be told apart).
        const bool files = uid > 0
            && ((trigger && status == QLatin1String("2"))
                || (status == QLatin1String("1") && (trigger || sliced)));
        const QJsonObject *instrument = parentInstrument(a, parent);
        const QString innerCode = instrument ? instrument->value("innerCode").toString()
                                             : parent.value("innerCode").toString();
        const qint64 num = qint64(numberOf(parent.value("num")));
        const MarketCalendar calendar = a.calendarOf(innerCode);
        const QDate day = QDate::fromString(parent.value("createTime").toString().left(10),
                                            QStringLiteral("yyyy-MM-dd"));
        const std::optional<AlgoWindow> window
            = algoWindow(calendar, parent, day.isValid() ? day : b.currentDay());
        if (!window)
            continue; // no end to end at
        Children children = childrenOf(account, uid);
        const bool buy = parent.value("tradeType").toInt() != 2;
        if (files && num > 0 && now < window->end && children.dealt < num && instrument
            && now >= window->start && calendar.pointAt(now).open) {
            const int type = instrument->value("type").toInt();
            qint64 qty = 0;
            if (trigger) {
                // Its whole quantity once its condition holds; what a cancelled child of it did
                // not deal, again whenever the condition holds.
                const std::optional<double> last = a.lastPrice(innerCode);
                if (last
                    && triggerHolds(parent.value("trigger_condition").toString(), *last,
                                    numberOf(parent.value("trigger_price"))))
                    qty = num - children.placed;
            } else {
                const QString id = QString::number(instrument->value("id").toInteger());
                const QJsonObject rule = b.tradingRules.contains(id) ? b.tradingRules.value(id)
                                                                     : StateB::ruleFor(type);
                int interval = int(numberOf(b.algoTimeConfig.value(
                    algo == QLatin1String("TWAP") ? "twaptime" : "vwaptime")));
                interval = interval > 0 ? interval : 20;
                // One slice per interval: what the schedule has due that its children have not
                // placed (a cancelled child's rest too) goes at the first slice after the latest
                // child was filed or cancelled.
                const bool sliceDue = !children.last.isValid()
                    || algoSlicesBegun(calendar, *window, children.last, interval)
                        < algoSlicesBegun(calendar, *window, now, interval);
                if (sliceDue)
                    qty = algoScheduled(calendar, *window, now, num,
                                        rule.value("handsnum").toInteger(), interval)
                        - children.placed;
            }
            // A sale slices no more than the position may still sell, as any sale.
            if (!buy)
                qty = std::min(qty,
                               sellable(account, instrument->value("id").toInteger()).value_or(0));
            const std::optional<double> price
                = qty > 0 ? childPrice(a, parent, innerCode, type, buy) : std::nullopt;
            if (price && *price > 0) {
                const qint64 orderNo
                    = fileAlgoChild(a, b, account, *instrument, uid, buy, *price, qty)
                          .value("orderNo")
                          .toInteger();
                fillWhereMet(a, b, account, innerCode);
                for (const PeerOrder &order : std::as_const(account.orders)) {
                    if (order.row.value("orderNo").toInteger() == orderNo
                        && orderWorking(order.row.value("status").toString()))
                        changed.append(order.row);
                }
                if (trigger)
                    setStatus(parent, "1", "执行中");
                children = childrenOf(account, uid);
            }
        }
        if (num > 0 && children.dealt >= num) {
            setStatus(parent, "3", "已完成");
        } else if (now >= window->end) {
            changed.append(endAlgoChildren(b, account, uid));
            setStatus(parent, "5", "已结束");
        } else if (files && !innerCode.isEmpty()) {
            atWork.insert(uid, innerCode);
        }
        account.algoOrders.replace(i, parent);
    }
    // The markets of the parents at work move whether or not anyone watches them.
    for (auto it = account.algoWatching.begin(); it != account.algoWatching.end();) {
        if (atWork.value(it.key()) == it.value()) {
            ++it;
            continue;
        }
        --b.pendingByCode[it.value()];
        it = account.algoWatching.erase(it);
    }
    for (auto it = atWork.cbegin(); it != atWork.cend(); ++it) {
        if (!account.algoWatching.contains(it.key())) {
            account.algoWatching.insert(it.key(), it.value());
            ++b.pendingByCode[it.value()];
        }
    }
    return changed;
}

} // namespace peer
