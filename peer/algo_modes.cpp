#include "algo_modes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include "kit/clock.h"
#include "algo_orders.h"
#include "ledger.h"
#include "peer_server.h"
#include "seeded_moments.h"
#include "state_a.h"
#include "state_b.h"
#include "trading_day.h"

#include <algorithm>

namespace peer {

namespace {

struct Instrument
{
    const char *code;
    const char *name;
    const char *innerCode;
    int type; // 1 Hong Kong, 2 US, 3 A-share
};

const Instrument kTencent { "00700", "騰訊控股", "00700_XHKG", 1 };
const Instrument kBank { "00939", "建設銀行", "00939_XHKG", 1 };
const Instrument kApple { "AAPL", "苹果", "AAPL_XNAS", 2 };
const Instrument kMoutai { "600519", "贵州茅台", "600519_XSHG", 3 };
const Instrument kChongqing { "601963", "重庆银行", "601963_XSHG", 3 };

// When a parent was submitted and where it may trade.
struct Window
{
    QDateTime created, start, end;
};

QTime openOf(const Instrument &s) { return s.type == 2 ? QTime(21, 30) : QTime(9, 30); }

// A parent submitted and started at its market's open of the trading day `daysBack` before the
// current one (as much of it as has passed by `now`), planned for six hours (to the close at
// most).
Window pastWindow(const Instrument &s, int daysBack, const QDateTime &now)
{
    const QDateTime start = seededMoment(s.type, daysBack, openOf(s), now);
    const QDateTime end
        = std::min(start.addSecs(6 * 3600), closeAfter(MarketCalendar::ofType(s.type), start));
    return { start, start, end };
}

// A parent still at work at `now`: that of the trading day under way while its end is yet to
// come; else the same hours of the next trading day, submitted before the last close.
Window runningWindow(const Instrument &s, const QDateTime &now)
{
    const Window today = pastWindow(s, 0, now);
    if (now < today.end)
        return today;
    const MarketCalendar calendar = MarketCalendar::ofType(s.type);
    const QDate day = calendar.pointAt(today.start).day;
    QDate next = day.addDays(1);
    while (!MarketCalendar::isTradingDay(next))
        next = next.addDays(1);
    const QDateTime start = calendar.momentOf(next, 0);
    const QDateTime end
        = std::min(start.addSecs(6 * 3600), calendar.momentOf(next, calendar.length()));
    return { std::min(now, calendar.momentOf(day, calendar.length() - 1)), start, end };
}

// The market's price of a held instrument at `t` as every seeded row takes it (StateB).
double marketAt(const StateB &b, const Instrument &s, const QDateTime &t)
{
    return b.seededPriceAt(QString::fromUtf8(s.innerCode), t).value_or(0.0);
}

// A parent of `num` shares at the limit `price` in the window `w`. How far it placed and dealt
// is worked out from its child orders when it is asked for (algoWithProgress()), and the broker
// keeps it at the market's moment from its first use on (algo_orders.h).
QJsonObject parent(qint64 id, qint64 uid, const Instrument &s, const QString &algoName, bool buy,
                   const QString &status, const QString &statusName, const Window &w, double price,
                   qint64 num = 5000)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QJsonObject row {
        { "id", id },
        { "uid", uid },
        { "algoName", algoName },
        { "name", s.name },
        { "code", s.code },
        { "innerCode", s.innerCode },
        { "price", QString::number(price, 'f', 2) },
        { "num", QString::number(num) },
        { "tradeType", buy ? 1 : 2 },
        { "tradeTypeName", buy ? "买" : "卖" },
        { "startTime", w.start.toString(format) },
        { "endTime", w.end.toString(format) },
        { "weiTuoRate", "0%" },
        { "cengJiaoRate", "0%" },
        { "status", status },
        { "statusName", statusName },
        { "priceTypeName", "限价" },
        { "createTime", w.created.toString(format) },
        { "mark", "" },
        { "trigger_condition", QJsonValue::Null },
        { "trigger_price", QJsonValue::Null },
    };
    if (algoName == QLatin1String("Trigger")) {
        // A trigger that waits lies above the market.
        row.insert("trigger_condition", ">=");
        row.insert("trigger_price", QString::number(onStep(s.type, price * 1.02), 'f', 2));
        row.insert("mark", "价格达到后执行");
    }
    return row;
}

// The moments of the two child orders of a parent started at its market's open today: one dealt
// a quarter of an hour after the open, one placed half an hour later.
struct ChildTimes
{
    QString dealt, placed;
};
ChildTimes childTimes(const Instrument &s, const QDateTime &now)
{
    return { seededStamp(s.type, 0, openOf(s).addSecs(15 * 60), now),
             seededStamp(s.type, 0, openOf(s).addSecs(45 * 60), now) };
}

// Two child orders of 1,000 shares of a parent at the limit `price`, booked as every order is:
// one dealt at the market's price then (the parent's limit is that price: its deal, fee and
// position in the books), one still waiting 3 % off the market at its time (inside the
// parent's limit) and holding back its margin or its quantity.
void addChildren(const StateA &a, StateB &b, PeerAccount &account, qint64 uid, const Instrument &s,
                 bool buy, double price, const QDateTime &now)
{
    const QJsonObject *stock = a.instrumentByInnerCode(QString::fromUtf8(s.innerCode));
    if (!stock)
        return;
    const ChildTimes at = childTimes(s, now);
    constexpr qint64 kSlice = 1000;

    const qint64 dealtNo = b.nextId();
    QJsonObject dealt = algoChildRow(account, dealtNo, a, *stock, buy, price, kSlice, at.dealt);
    dealt.insert("avgPrice", price);
    dealt.insert("dealAmount", kSlice);
    dealt.insert("status", "7");
    dealt.insert("statusStr", "已成");
    account.orders.append(
        PeerOrder { dealt, QDate::fromString(at.dealt.left(10), "yyyy-MM-dd"), uid });
    account.deals.prepend(settleFill(a, b, account, *stock, buy, kSlice, price, dealtNo, at.dealt));

    const qint64 waitingNo = b.nextId();
    const double off
        = onStep(s.type,
                 marketAt(b, s, QDateTime::fromString(at.placed, "yyyy-MM-dd HH:mm:ss"))
                     * (buy ? 0.97 : 1.03));
    const double waiting = buy ? std::min(off, price) : std::max(off, price);
    account.orders.append(
        PeerOrder { algoChildRow(account, waitingNo, a, *stock, buy, waiting, kSlice, at.placed),
                    QDate::fromString(at.placed.left(10), "yyyy-MM-dd"), uid });
    holdWorking(b, account, waitingNo, stock->value("id").toInteger(), s.type,
                QString::fromUtf8(s.innerCode), buy, waiting, kSlice);
}

// The limit of a parent without children: the market at its start (now, for one yet to start).
double limitAt(const StateB &b, const Instrument &s, const Window &w, const QDateTime &now)
{
    return marketAt(b, s, std::min(w.start, now));
}

// The price of a parent whose dealt child was priced at the market a quarter of an hour after
// its open.
double dealtChildPrice(const StateB &b, const Instrument &s, const QDateTime &now)
{
    return marketAt(b, s, QDateTime::fromString(childTimes(s, now).dealt, "yyyy-MM-dd HH:mm:ss"));
}

} // namespace

void AlgoModes::seed(const StateA &a, StateB &b, PeerAccount &account, const QDateTime &now)
{
    const qint64 base = account.uid * 100;
    qint64 uid = kFirstUid;
    // The completed TWAP is the demo account's 贵州茅台 buy of three days back, at its price.
    qint64 moutaiBuy = 0;
    double moutaiPrice = 0;
    for (const PeerOrder &o : std::as_const(account.orders)) {
        if (o.row.value("innerCode").toString() == QLatin1String(kMoutai.innerCode)
            && o.row.value("status").toString() == QLatin1String("7")) {
            moutaiBuy = o.row.value("orderNo").toInteger();
            moutaiPrice = o.row.value("orderPrice").toDouble();
        }
    }
    // The running TWAP has dealt and placed once its window began; the paused VWAP did before
    // it was paused, today.
    const Window twap = runningWindow(kTencent, now);
    const bool twapBegun = twap.start <= now;
    const double twapPrice
        = twapBegun ? dealtChildPrice(b, kTencent, now) : limitAt(b, kTencent, twap, now);
    const Window vwap = pastWindow(kBank, 0, now);
    const double vwapPrice = dealtChildPrice(b, kBank, now);
    // The waiting Trigger's lies above anything its market traded since its start.
    const Window trigger = runningWindow(kApple, now);
    double triggerBase = limitAt(b, kApple, trigger, now);
    const double applePrice = triggerBase;
    if (trigger.start <= now) {
        if (const auto history = b.seededHistory(QString::fromUtf8(kApple.innerCode), now)) {
            for (const SeriesBar &m : history->minutesOfDay()) {
                if (m.end > trigger.start)
                    triggerBase = std::max(triggerBase, m.high);
            }
        }
    }
    QJsonObject waitingTrigger = parent(base + 3, uid + 2, kApple, "Trigger", true, "2", "等待触发",
                                        trigger, applePrice, 100);
    waitingTrigger.insert("trigger_price",
                          QString::number(onStep(kApple.type, triggerBase * 1.02), 'f', 2));
    const Window moutai = pastWindow(kMoutai, 3, now);
    const Window chongqing = pastWindow(kChongqing, 0, now);
    QJsonArray rows {
        parent(base + 1, uid, kTencent, "TWAP", true, "1", "执行中", twap, twapPrice),
        parent(base + 2, uid + 1, kBank, "VWAP", false, "2", "已暂停", vwap, vwapPrice),
        waitingTrigger,
        parent(base + 4, uid + 3, kMoutai, "TWAP", true, "3", "已完成", moutai, moutaiPrice, 100),
        parent(base + 5, uid + 4, kChongqing, "VWAP", false, "", "", chongqing,
               limitAt(b, kChongqing, chongqing, now)),
    };
    const Window tencentToday = pastWindow(kTencent, 0, now);
    QJsonObject noStatus = parent(base + 6, uid + 5, kTencent, "Trigger", false, "", "未知",
                                  tencentToday, limitAt(b, kTencent, tencentToday, now));
    noStatus.remove("status");
    rows.append(noStatus);
    QJsonObject noUid = parent(base + 7, 0, kBank, "TWAP", true, "2", "已暂停", vwap,
                               limitAt(b, kBank, vwap, now));
    noUid.remove("uid");
    rows.append(noUid);
    QJsonObject noInnerCode
        = parent(base + 8, uid + 7, kApple, "VWAP", true, "1", "执行中", trigger, applePrice, 100);
    noInnerCode.remove("innerCode");
    rows.append(noInnerCode);
    const Window moutaiToday = pastWindow(kMoutai, 0, now);
    QJsonObject noAlgoName = parent(base + 9, uid + 8, kMoutai, "", false, "2", "已暂停",
                                    moutaiToday, limitAt(b, kMoutai, moutaiToday, now));
    noAlgoName.remove("algoName");
    rows.append(noAlgoName);
    const Window chongqingRunning = runningWindow(kChongqing, now);
    QJsonObject noId = parent(0, uid + 9, kChongqing, "TWAP", true, "1", "执行中", chongqingRunning,
                              limitAt(b, kChongqing, chongqingRunning, now));
    noId.remove("id");
    rows.append(noId);
    account.algoOrders = rows;

    // The account's orders belong to these parents only.
    for (PeerOrder &o : account.orders) {
        const qint64 orderNo = o.row.value("orderNo").toInteger();
        o.algoId = orderNo == moutaiBuy ? uid + 3 : 0;
    }
    if (twapBegun)
        addChildren(a, b, account, uid, kTencent, true, twapPrice, now);
    addChildren(a, b, account, uid + 1, kBank, false, vwapPrice, now);
}

void AlgoModes::seedMany(const StateB &b, PeerAccount &account, const QDateTime &now, int count)
{
    const Instrument *all[] = { &kTencent, &kBank, &kApple, &kMoutai, &kChongqing };
    for (int i = 0; i < count; ++i) {
        const qint64 id = account.uid * 1000 + 500 + i;
        const Instrument &s = *all[i % 5];
        const Window w = pastWindow(s, 0, now);
        account.algoOrders.append(parent(id, kFirstUid + 500 + i, s, "TWAP", i % 2 == 0, "2",
                                         "已暂停", w, limitAt(b, s, w, now)));
    }
}

void installAlgoModes(PeerServer &peer)
{
    StateA &a = peer.state<StateA>();
    if (!a.userByEmail(AlgoModes::email())) {
        const DemoUser *demo = a.userByEmail(QStringLiteral("demo@quorvex.test"));
        if (!demo)
            return;
        DemoUser user = *demo;
        user.id = AlgoModes::kUserId;
        user.email = AlgoModes::email();
        user.realName = QStringLiteral("算法样本");
        user.algorithmState = 1;
        user.readNotices.clear();
        user.deletedNotices.clear();
        for (DemoTradeAccount &account : user.accounts)
            account.accountNo = QStringLiteral("815%1").arg(account.accountNo.right(5));
        a.users.append(user);
    }
    StateB &b = peer.state<StateB>();
    AlgoModes::seed(a, b, b.account(AlgoModes::kUserId), kit::Clock::now());
}

} // namespace peer
