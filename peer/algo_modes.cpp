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
    double price;
    int type; // 1 Hong Kong, 2 US, 3 A-share
};

const Instrument kTencent { "00700", "騰訊控股", "00700_XHKG", 368.4, 1 };
const Instrument kBank { "00939", "建設銀行", "00939_XHKG", 5.12, 1 };
const Instrument kApple { "AAPL", "苹果", "AAPL_XNAS", 189.25, 2 };
const Instrument kMoutai { "600519", "贵州茅台", "600519_XSHG", 1688.0, 3 };
const Instrument kChongqing { "601963", "重庆银行", "601963_XSHG", 7.86, 3 };

// A parent created and started at its market's open of the current trading day (or as much of
// it as has passed by `now`), planned for six hours.
QJsonObject parent(qint64 id, qint64 uid, const Instrument &s, const QString &algoName, bool buy,
                   const QString &status, const QString &statusName, const QDateTime &now)
{
    const QDateTime start
        = seededMoment(s.type, 0, s.type == 2 ? QTime(21, 30) : QTime(9, 30), now);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QJsonObject row {
        { "id", id },
        { "uid", uid },
        { "algoName", algoName },
        { "name", s.name },
        { "code", s.code },
        { "innerCode", s.innerCode },
        { "price", QString::number(s.price, 'f', 2) },
        { "num", "100000" },
        { "tradeType", buy ? 1 : 2 },
        { "tradeTypeName", buy ? "买" : "卖" },
        { "startTime", start.toString(format) },
        { "endTime", start.addSecs(6 * 3600).toString(format) },
        { "weiTuoRate", "30%" },
        { "cengJiaoRate", "12%" },
        { "status", status },
        { "statusName", statusName },
        { "priceTypeName", "限价" },
        { "createTime", start.toString(format) },
        { "mark", "" },
        { "trigger_condition", QJsonValue::Null },
        { "trigger_price", QJsonValue::Null },
    };
    if (algoName == QLatin1String("Trigger")) {
        row.insert("trigger_condition", ">=");
        row.insert("trigger_price", QString::number(s.price * 1.02, 'f', 2));
        row.insert("mark", "价格达到后执行");
    }
    return row;
}

// Two child orders of a running parent, made from an order of the account in the same
// instrument: one working, one filled.
void addChildren(PeerAccount &account, qint64 uid, const QString &innerCode)
{
    const PeerOrder *model = nullptr;
    for (const PeerOrder &o : std::as_const(account.orders)) {
        if (o.row.value("innerCode").toString() == innerCode && o.algoId == 0) {
            model = &o;
            break;
        }
    }
    if (!model)
        return;
    qint64 orderNo = 0;
    for (const PeerOrder &o : std::as_const(account.orders))
        orderNo = std::max(orderNo, o.row.value("orderNo").toInteger());
    const PeerOrder base = *model;
    for (int i = 0; i < 2; ++i) {
        PeerOrder child = base;
        child.algoId = uid;
        child.row.insert("orderNo", ++orderNo);
        child.row.insert("orderAmount", 1000);
        child.row.insert("dealAmount", i == 0 ? 0 : 1000);
        child.row.insert("status", i == 0 ? "1" : "7");
        child.row.insert("statusStr", i == 0 ? "已报" : "已成");
        account.orders.append(child);
    }
}

} // namespace

void AlgoModes::seed(PeerAccount &account, const QDateTime &now)
{
    const qint64 base = account.uid * 100;
    qint64 uid = kFirstUid;
    QJsonArray rows {
        parent(base + 1, uid, kTencent, "TWAP", true, "1", "执行中", now),
        parent(base + 2, uid + 1, kBank, "VWAP", false, "2", "已暂停", now),
        parent(base + 3, uid + 2, kApple, "Trigger", true, "2", "等待触发", now),
        parent(base + 4, uid + 3, kMoutai, "TWAP", true, "3", "已完成", now),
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

    addChildren(account, uid, kTencent.innerCode);
    addChildren(account, uid + 1, kBank.innerCode);
    addChildren(account, uid + 2, kApple.innerCode);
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

void AlgoModes::fileFirstSlice(PeerAccount &account, StateB &state,
                               const QJsonObject &instrument, qint64 uid, bool buy, double price,
                               qint64 num)
{
    if (instrument.isEmpty() || num <= 0)
        return;
    const int type = instrument.value("type").toInt();
    const QString currency = currencyOfType(type);
    const QString time = orderTime(state);
    const qint64 slice = std::min<qint64>(num, 100);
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
        { "marketType", instrument.value("type") },
        { "stockId", instrument.value("id") },
        { "marketCode", instrument.value("marketNo") },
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
    AlgoModes::seed(b.account(AlgoModes::kUserId), kit::Clock::now());
}

} // namespace peer
