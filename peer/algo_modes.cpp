#include "algo_modes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include "kit/clock.h"
#include "ledger.h"
#include "peer_server.h"
#include "seeded_moments.h"
#include "state_a.h"
#include "state_b.h"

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

// The demo price of a held instrument (the one the demo account's orders and deals are at).
double demoPrice(const Instrument &s)
{
    const auto held = StateB::heldInstrument(QString::fromUtf8(s.innerCode));
    return held ? held->close : 0.0;
}

// A parent of `num` shares at the demo price, created and started at its market's open of the
// trading day `daysBack` before the current one (as much of it as has passed by `now`), planned
// for six hours. How far it placed and dealt is worked out from its child orders when it is
// asked for (algoWithProgress()).
QJsonObject parent(qint64 id, qint64 uid, const Instrument &s, const QString &algoName, bool buy,
                   const QString &status, const QString &statusName, const QDateTime &now,
                   qint64 num = 5000, int daysBack = 0)
{
    const QDateTime start
        = seededMoment(s.type, daysBack, s.type == 2 ? QTime(21, 30) : QTime(9, 30), now);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const double price = demoPrice(s);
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
        { "startTime", start.toString(format) },
        { "endTime", start.addSecs(6 * 3600).toString(format) },
        { "weiTuoRate", "0%" },
        { "cengJiaoRate", "0%" },
        { "status", status },
        { "statusName", statusName },
        { "priceTypeName", "限价" },
        { "createTime", start.toString(format) },
        { "mark", "" },
        { "trigger_condition", QJsonValue::Null },
        { "trigger_price", QJsonValue::Null },
    };
    if (algoName == QLatin1String("Trigger")) {
        // A trigger that waits lies above the market.
        row.insert("trigger_condition", ">=");
        row.insert("trigger_price", QString::number(price * 1.02, 'f', 2));
        row.insert("mark", "价格达到后执行");
    }
    return row;
}

// A child order of the parent `uid` in `stock` (a row of the instrument list) placed at `time`
// of the current trading day.
QJsonObject childRow(const PeerAccount &account, qint64 orderNo, const StateA &a,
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

// Two child orders of 1,000 shares of a running or paused parent, booked as every order is: one
// dealt a quarter of an hour after the open at the parent's price (its deal, fee and position in
// the books), one placed half an hour later a few steps better than the parent's limit, still
// waiting and holding back its margin or its quantity.
void addChildren(const StateA &a, StateB &b, PeerAccount &account, qint64 uid,
                 const Instrument &s, bool buy, const QDateTime &now)
{
    const QJsonObject *stock = a.instrumentByInnerCode(QString::fromUtf8(s.innerCode));
    if (!stock)
        return;
    const double price = demoPrice(s);
    const QTime open = s.type == 2 ? QTime(21, 30) : QTime(9, 30);
    const QString dealtAt = seededStamp(s.type, 0, open.addSecs(15 * 60), now);
    const QString placedAt = seededStamp(s.type, 0, open.addSecs(45 * 60), now);
    constexpr qint64 kSlice = 1000;

    const qint64 dealtNo = b.nextId();
    QJsonObject dealt = childRow(account, dealtNo, a, *stock, buy, price, kSlice, dealtAt);
    dealt.insert("avgPrice", price);
    dealt.insert("dealAmount", kSlice);
    dealt.insert("status", "7");
    dealt.insert("statusStr", "已成");
    account.orders.append(PeerOrder { dealt, QDate::fromString(dealtAt.left(10), "yyyy-MM-dd"),
                                      uid });
    account.deals.prepend(settleFill(a, b, account, *stock, buy, kSlice, price, dealtNo, dealtAt));

    const qint64 waitingNo = b.nextId();
    const double better = onStep(s.type, price * (buy ? 0.97 : 1.03));
    account.orders.append(
        PeerOrder { childRow(account, waitingNo, a, *stock, buy, better, kSlice, placedAt),
                    QDate::fromString(placedAt.left(10), "yyyy-MM-dd"), uid });
    holdWorking(b, account, waitingNo, stock->value("id").toInteger(), s.type,
                QString::fromUtf8(s.innerCode), buy, better, kSlice);
}

} // namespace

void AlgoModes::seed(const StateA &a, StateB &b, PeerAccount &account, const QDateTime &now)
{
    const qint64 base = account.uid * 100;
    qint64 uid = kFirstUid;
    // The completed TWAP is the demo account's 贵州茅台 buy of three days back.
    qint64 moutaiBuy = 0;
    for (const PeerOrder &o : std::as_const(account.orders)) {
        if (o.row.value("innerCode").toString() == QLatin1String(kMoutai.innerCode)
            && o.row.value("status").toString() == QLatin1String("7"))
            moutaiBuy = o.row.value("orderNo").toInteger();
    }
    QJsonArray rows {
        parent(base + 1, uid, kTencent, "TWAP", true, "1", "执行中", now),
        parent(base + 2, uid + 1, kBank, "VWAP", false, "2", "已暂停", now),
        parent(base + 3, uid + 2, kApple, "Trigger", true, "2", "等待触发", now, 100),
        parent(base + 4, uid + 3, kMoutai, "TWAP", true, "3", "已完成", now, 100, 3),
        parent(base + 5, uid + 4, kChongqing, "VWAP", false, "", "", now),
    };
    QJsonObject noStatus = parent(base + 6, uid + 5, kTencent, "Trigger", false, "", "未知", now);
    noStatus.remove("status");
    rows.append(noStatus);
    QJsonObject noUid = parent(base + 7, 0, kBank, "TWAP", true, "2", "已暂停", now);
    noUid.remove("uid");
    rows.append(noUid);
    QJsonObject noInnerCode = parent(base + 8, uid + 7, kApple, "VWAP", true, "1", "执行中", now);
    noInnerCode.remove("innerCode");
    rows.append(noInnerCode);
    QJsonObject noAlgoName = parent(base + 9, uid + 8, kMoutai, "", false, "2", "已暂停", now);
    noAlgoName.remove("algoName");
    rows.append(noAlgoName);
    QJsonObject noId = parent(0, uid + 9, kChongqing, "TWAP", true, "1", "执行中", now);
    noId.remove("id");
    rows.append(noId);
    account.algoOrders = rows;

    // The account's orders belong to these parents only.
    for (PeerOrder &o : account.orders) {
        const qint64 orderNo = o.row.value("orderNo").toInteger();
        o.algoId = orderNo == moutaiBuy ? uid + 3 : 0;
    }
    addChildren(a, b, account, uid, kTencent, true, now);
    addChildren(a, b, account, uid + 1, kBank, false, now);
}

void AlgoModes::seedMany(PeerAccount &account, const QDateTime &now, int count)
{
    const Instrument *all[] = { &kTencent, &kBank, &kApple, &kMoutai, &kChongqing };
    for (int i = 0; i < count; ++i) {
        const qint64 id = account.uid * 1000 + 500 + i;
        account.algoOrders.append(
            parent(id, kFirstUid + 500 + i, *all[i % 5], "TWAP", i % 2 == 0, "1", "执行中", now));
    }
}

void AlgoModes::fileFirstSlice(const StateA &a, PeerAccount &account, StateB &state,
                               const QJsonObject &instrument, qint64 uid, bool buy, double price,
                               qint64 num)
{
    if (instrument.isEmpty() || num <= 0)
        return;
    const int type = instrument.value("type").toInt();
    const RowMarket market = rowMarketOf(a, instrument);
    const QString currency = currencyOfType(type);
    const QString time = orderTime(state);
    // One lot of the instrument's trading rules (the order form's step), at most the whole.
    const QString id = QString::number(instrument.value("id").toInteger());
    const QJsonObject rule = state.tradingRules.contains(id) ? state.tradingRules.value(id)
                                                             : StateB::ruleFor(type);
    const qint64 slice = std::min<qint64>(num, std::max<qint64>(1, rule.value("handsnum").toInteger()));
    const QJsonObject row {
        { "userId", account.uid },
        { "orderNo", state.nextId() },
        { "contractNo", instrument.value("code") },
        { "tradeFlag", buy ? 1 : 2 },
        { "tradeFlagStr", buy ? "买入" : "卖出" },
        { "priceType", 1 },
        { "orderPrice", price },
        { "avgPrice", 0.0 },
        { "orderAmount", slice },
        { "dealAmount", 0 },
        { "orderDate", time },
        { "contractName", instrument.value("name") },
        { "currency", currency },
        { "status", "1" },
        { "statusStr", "已报" },
        { "type", 1 },
        { "typeStr", "限价单" },
        { "marketType", market.type },
        { "stockId", instrument.value("id") },
        { "marketCode", market.code },
        { "innerCode", instrument.value("innerCode") },
        { "dModifyTime", time },
        { "businessType", 1 },
    };
    account.orders.prepend(PeerOrder { row, state.currentDay(), uid });
    // The slice waits like any order: it holds back its margin or its quantity.
    holdWorking(state, account, row.value("orderNo").toInteger(),
                instrument.value("id").toInteger(), type, instrument.value("innerCode").toString(),
                buy, price, slice);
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
