/*
 * Builds a demo account out of a fixed table of positions and writes it into the peer's shared
 * state. One table feeds both the position rows and the trading rules, so the two agree on ids,
 * markets and stock types. Installing first makes sure the user exists in StateA, then clears that
 * user's trading traces in StateB, and last puts in the positions, the previous day's cash and the
 * rules. The demo user must already be in StateA on the first install.
 */
#include "position_modes.h"

#include "ledger.h"
#include "money_books.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"
#include "trading_day.h"

namespace peer {

namespace {

struct PositionRow
{
    qint64 id;
    const char *code;
    const char *name;
    const char *innerCode;
    const char *currency;
    // The market: 1 gives HK, 2 NASDAQ, anything else SH. It also picks the lot, the tick ladder
    // and the HKD rate.
    int type;
    // 1 is a long position; any other value is shown as short.
    int openType;
    double price;
    qint64 held;
    // Sent as it stands, so it may be zero or negative and need not match the held quantity.
    qint64 closable;
    // The table uses "1" to "8" and positions() gives "9" to its extra row, so a ninth entry needs
    // another number.
    const char *no;
};

const PositionRow kRows[] = {
    { PositionModes::kHkCent, "08001", "港仙科技", "08001_XHKG", "HKD", 1, 1, 3.45, 1250, 1250, "1" },
    { PositionModes::kHkNickel, "08002", "港五控股", "08002_XHKG", "HKD", 1, 1, 25.55, 2000, 2000,
      "2" },
    { PositionModes::kAShare, "600901", "沪样本", "600901_XSHG", "CNH", 3, 1, 12.345, 500, 500, "3" },
    { PositionModes::kUs, "QVX", "样本美股", "QVX_XNAS", "USD", 2, 1, 45.67, 50, 50, "4" },
    { PositionModes::kType5, "08005", "港杠杆", "08005_XHKG", "HKD", 1, 1, 3.00, 1250, 1250, "5" },
    { PositionModes::kShort, "08006", "港空头", "08006_XHKG", "HKD", 1, 2, 35.00, 300, -300, "6" },
    { PositionModes::kZero, "08007", "港冻结", "08007_XHKG", "HKD", 1, 1, 8.00, 400, 0, "7" },
    { PositionModes::kNoRules, "08008", "港无规", "08008_XHKG", "HKD", 1, 1, 9.00, 800, 800, "8" },
};

QJsonObject rowOf(const PositionRow &r)
{
    // Uses the held quantity, which stays positive for a short: 35.00 × 300 = 10500, although its
    // closable quantity is -300.
    const double value = r.price * double(r.held);
    return QJsonObject {
        { "no", r.no },
        { "contractNo", r.code },
        { "contractName", r.name },
        { "openType", r.openType },
        { "openTypeStr", r.openType == 1 ? "多" : "空" },
        { "currentPrice", r.price },
        { "rangeNum", 0 },
        { "num", r.held },
        { "currency", r.currency },
        { "avgPrice", r.price },
        { "holdCount", r.held },
        { "holdYk", 0 },
        { "availableCount", r.closable },
        { "marketCode", r.type == 1 ? "HK" : (r.type == 2 ? "NASDAQ" : "SH") },
        { "totalValue", value },
        { "stockId", r.id },
        { "type", r.type },
        { "innerCode", r.innerCode },
        { "beginCount", r.held },
        // The cost in HKD, at the rate of the opening side.
        { "hkdTotalValue", value * StateB::demoRate(r.type, r.openType == 1) },
        { "stockType", r.id == PositionModes::kType5 ? 5 : 1 },
        { "marginRate", 0.3 },
        { "lastprice", r.price },
        { "todaybuyvalue", 0 },
    };
}

} // namespace

QJsonArray PositionModes::positions()
{
    QJsonArray rows;
    for (const PositionRow &r : kRows)
        rows.append(rowOf(r));
    // Copies the first table entry, so reordering the table changes which instrument appears
    // twice. Both rows share the id and inner code; the row number and the quantities tell them
    // apart.
    QJsonObject twin = rowOf(kRows[0]);
    twin["holdCount"] = 1;
    twin["availableCount"] = 1;
    twin["no"] = "9";
    rows.append(twin);
    return rows;
}

QHash<QString, QJsonObject> PositionModes::rules()
{
    // A price of 3.45 falls in the first band and moves by 0.01; 25.55 falls in the second and
    // moves by 0.05.
    const QString ladder = QStringLiteral("0,5,0.01;5,100,0.05");
    QHash<QString, QJsonObject> all;
    for (const PositionRow &r : kRows) {
        if (r.id == kNoRules)
            continue;
        // Trading rules name the A-share currency "CNY".
        const QString rulesCurrency
            = r.type == 3 ? QStringLiteral("CNY") : QString::fromUtf8(r.currency);
        all.insert(QString::number(r.id),
                   QJsonObject {
                       { "configId", r.type },
                       { "currency", rulesCurrency },
                       { "handsnum", r.type == 2 ? 1 : 100 },
                       { "minValue", 100 },
                       { "maxvalue", 1000000 },
                       { "maxNum", 50000000 },
                       { "stockType", r.id == kType5 ? 5 : 1 },
                       { "qifiState", 0 },
                       { "minUnitStr", r.type == 1 ? ladder : QStringLiteral("0,100000,0.01") },
                       { "isTradeTime", 1 },
                       { "marginRate", 0.3 },
                       { "kynum", 0 },
                   });
    }
    return all;
}

// When the demo user is missing it returns before touching StateB. On a repeated call the user is
// found and not added again, but the account is reset all the same.
void installPositionModes(PeerServer &peer)
{
    StateA &a = peer.state<StateA>();
    if (!a.userByEmail(PositionModes::email())) {
        const DemoUser *demo = a.userByEmail(QStringLiteral("demo@quorvex.test"));
        if (!demo)
            return;
        // A copy, so the edits below leave the demo user as it was.
        DemoUser user = *demo;
        user.id = PositionModes::kUserId;
        user.email = PositionModes::email();
        user.realName = QStringLiteral("平仓样本");
        user.watchList.clear();
        user.readNotices.clear();
        user.deletedNotices.clear();
        for (DemoTradeAccount &account : user.accounts)
            account.accountNo = QStringLiteral("813%1").arg(account.accountNo.right(5));
        a.users.append(user);
    }
    StateB &b = peer.state<StateB>();
    // The account holds these positions from before today, and nothing of the demo account's
    // day: no orders, holds, deals or their capital-flow rows.
    PeerAccount &account = b.account(PositionModes::kUserId);
    // Loops over a copy, so the loop stays valid if releasing a hold changes the account's own
    // list.
    const QList<PeerHold> holds = account.holds;
    for (const PeerHold &hold : holds)
        releaseCancelled(b, account, hold.orderNo);
    account.orders.clear();
    account.deals = QJsonArray();
    account.positionDays.clear();
    // Runs backwards because removing a row shifts those after it, which have already been
    // checked.
    for (qsizetype i = account.cashFlows.size() - 1; i >= 0; --i) {
        const int type = account.cashFlows.at(i).toObject().value("type").toInt();
        if (type == 100 || type == 101)
            account.cashFlows.removeAt(i);
    }
    // Its records are the sums of the rows it keeps.
    rebookFlows(account);
    account.positions = PositionModes::positions();
    for (qsizetype i = 0; i < account.unitAssets.size(); ++i) {
        QJsonObject row = account.unitAssets.at(i).toObject();
        if (row.value("currency").toString() != QLatin1String("HKD"))
            continue;
        // Computed only now, from the account with its flows rebooked and its new positions in
        // place. The row is a copy, so it has to be put back into the array.
        row.insert("lastdaycash", principalAtClose(account));
        account.unitAssets.replace(i, row);
    }
    const auto all = PositionModes::rules();
    for (auto it = all.begin(); it != all.end(); ++it)
        b.tradingRules.insert(it.key(), it.value());
}

} // namespace peer
