/*
 * Fills two demo accounts, one ordinary and one institutional, with capital-flow rows and daily
 * statements. The users go into StateA for signing in, and the lists go into the StateB accounts
 * under the same ids. Rows start from one template in row(), and each case states only the keys in
 * which it differs. Dates are counted back from the peer's day at the time of installing, so the
 * rows keep their distance from that day and not from a later one.
 */
#include "flow_modes.h"

#include <QJsonArray>
#include <QJsonObject>

#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

void addFlowUser(StateA &state, qint64 id, const QString &email, int organUserType)
{
    // A second install finds the email and adds nothing.
    if (state.userByEmail(email))
        return;
    DemoUser user;
    user.id = id;
    user.email = email;
    // Only the digests of the demo passwords are stored with the user and the account.
    user.passwordMd5 = StateA::md5(StateA::demoPassword());
    user.realName = QStringLiteral("流水样本");
    user.mobile = QStringLiteral("13912340000");
    user.mobileType = QStringLiteral("86");
    user.male = QStringLiteral("1");
    user.organUserType = organUserType;
    DemoTradeAccount account;
    // Four digits of the id follow a fixed prefix, so id 1601 gives "80051601"; the remainder
    // keeps the number at eight characters.
    account.accountNo = QStringLiteral("8005%1").arg(id % 10000, 4, 10, QLatin1Char('0'));
    account.tradePwdMd5 = StateA::md5(StateA::demoTradePassword());
    user.accounts = { account };
    state.users.append(user);
}

QString day(const QDate &today, int back)
{
    // A `back` of 0 is today, and larger values lie further in the past.
    return today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd"));
}

// A row of `type` on the day `back` days before today; `extra` adds or replaces keys and a
// null value in it removes the key.
QJsonObject row(const QDate &today, int back, int type, const QString &typestr,
                const QJsonObject &extra)
{
    const QString date = day(today, back);
    // The defaults describe a completed incoming HKD row. Amounts are texts, not numbers, which is
    // what lets a case below hold "abc" or "n/a". There is no stock, account or target key unless
    // a case adds one.
    QJsonObject r { { "status", 1 },
                    { "statusStr", "成功" },
                    { "createDate", date + " 09:30:00" },
                    { "checkdate", date + " 10:05:00" },
                    { "tradeTime", date + " 09:31:12" },
                    { "currency", "HKD" },
                    { "money", "1000.00" },
                    { "typestr", typestr },
                    { "mark", "" },
                    { "type", type },
                    { "direction", 1 } };
    // Overrides are applied last, so a case wins over the template. Null means that the key is
    // absent from the row, not that it is sent as null.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().isNull())
            r.remove(it.key());
        else
            r.insert(it.key(), it.value());
    }
    return r;
}

QJsonArray flowRows(const QDate &today, bool organ)
{
    QJsonArray rows;
    // Deposits: every status colour, absent amounts and status, an amount that is not a
    // number, and more than twelve rows in the last seven days.
    const char *statuses[] = { "入账中", "失败", "拒绝", "审核中", "登记", "处理中", "待审核",
                               "成功",   "成功", "成功", "成功",   "成功" };
    // Twelve rows over seven days: days 0 to 4 back get two each, days 5 and 6 one. Row 1 holds
    // "21250.50" with target currency CNH, as odd rows do, and even rows take HKD.
    for (int i = 0; i < 12; ++i)
        rows.append(row(today, i % 7, 3, "入金",
                        { { "statusStr", statuses[i] },
                          { "money", QString::number(20000 + i * 1250.5, 'f', 2) },
                          { "targetCurrency", i % 2 ? "CNH" : "HKD" },
                          { "targetMoney", QString::number(20000 + i * 1250.5, 'f', 2) } }));
    // The thirteenth deposit within seven days. FlowModes::kDeposits counts these rows, so adding
    // or moving a deposit means changing it too.
    rows.append(row(today, 2, 3, "入金",
                    { { "money", QJsonValue::Null },
                      { "targetMoney", QJsonValue::Null },
                      { "statusStr", QJsonValue::Null } }));
    rows.append(row(today, 20, 3, "入金", { { "money", "abc" } })); // outside the first range

    rows.append(row(today, 3, 4, "出金", { { "money", "5000" }, { "statusStr", "审核中" } }));
    // Carries three decimals and seven whole digits, so both rounding and digit grouping show in
    // the drawn amount.
    rows.append(row(today, 4, 4, "出金", { { "money", "1234567.891" } }));

    // The same amount, stock and day as the profit row that follows; the two differ only in type
    // and its text.
    rows.append(row(today, 1, 100, "佣金",
                    { { "money", "12.5" }, { "stockName", "騰訊控股" }, { "stockCode", "00700" } }));
    rows.append(row(today, 1, 101, "盈亏",
                    { { "money", "12.5" }, { "stockName", "騰訊控股" }, { "stockCode", "00700" } }));
    rows.append(row(today, 2, 101, "盈亏",
                    { { "money", "-3" }, { "stockName", "滙豐控股" }, { "stockCode", "00005" } }));
    rows.append(row(today, 3, 101, "盈亏",
                    { { "money", "0" }, { "stockName", "中國銀行" }, { "stockCode", "03988" } }));
    // Has neither a readable amount nor a stock, as the template supplies no stock keys.
    rows.append(row(today, 4, 101, "盈亏", { { "money", "n/a" } }));

    // Outgoing, so the direction is set to 2; the incoming row after it keeps the template's 1 and
    // swaps the two accounts.
    rows.append(row(today, 2, 0, "资金调拨",
                    { { "money", "1000" },
                      { "direction", 2 },
                      { "sourceAccount", "80051501" },
                      { "targetAccount", "90051501" } }));
    rows.append(row(today, 5, 0, "资金调拨",
                    { { "money", "1000" },
                      { "sourceAccount", "90051501" },
                      { "targetAccount", "80051501" } }));

    // The template's "money" of 1000.00 remains beside a different "targetMoney" in this row and
    // the four after it, so a reader that takes the wrong key shows a wrong figure.
    rows.append(row(today, 3, 102, "股息税",
                    { { "targetMoney", "80.00" }, { "targetCurrency", "HKD" } }));
    rows.append(row(today, 3, 9, "利息结算",
                    { { "targetMoney", "35.2" }, { "targetCurrency", "CNH" }, { "mark", "月结息" } }));
    // A zero amount of the same type as the 1500 row that follows.
    rows.append(row(today, 4, 26, "期权费",
                    { { "targetMoney", "0" }, { "targetCurrency", "HKD" }, { "mark", "期权费" } }));
    rows.append(row(today, 5, 26, "期权费",
                    { { "targetMoney", "1500" }, { "targetCurrency", "HKD" }, { "mark", "期权费" } }));
    rows.append(row(today, 5, 25, "期权收入",
                    { { "targetMoney", "2600.4" }, { "targetCurrency", "USD" }, { "mark", "行权收益" } }));

    rows.append(row(today, 1, 28, "货币兑换",
                    { { "money", "7800" },
                      { "targetCurrency", "CNH" },
                      { "targetMoney", "7150.26" },
                      { "statusStr", "处理中" },
                      { "mark", "港币兑换人民币，用于A股交易结算，按当日牌价成交，手续费另计" } }));
    // Names a target currency but has no "targetMoney", unlike the exchange row before it.
    rows.append(row(today, 2, 28, "货币兑换",
                    { { "money", "500" }, { "targetCurrency", "HKD" }, { "mark", "短备注" } }));

    // Type 27 appears only for the institution, so the two accounts differ by exactly this row.
    if (organ)
        rows.append(row(today, 2, 27, "内部转账",
                        { { "money", "10000" },
                          { "direction", 2 },
                          { "sourceAccount", "ORG-A" },
                          { "targetAccount", "ORG-B" } }));
    return rows;
}

QJsonArray statements(const QDate &today)
{
    QJsonArray rows;
    // Starts at 1: there is a statement for each of the last five days and none for today.
    for (int i = 1; i <= 5; ++i) {
        const QString date = day(today, i);
        rows.append(QJsonObject { { "date", date }, { "name", "日结单 " + date } });
    }
    // A statement the server lists without its date; "listedOn" places it in a range.
    rows.append(QJsonObject { { "name", "日结单（无日期）" }, { "listedOn", day(today, 6) } });
    return rows;
}

} // namespace

void installFlowModes(PeerServer &peer)
{
    StateA &a = peer.state<StateA>();
    StateB &b = peer.state<StateB>();
    addFlowUser(a, FlowModes::kUserId, FlowModes::email(), 0);
    addFlowUser(a, FlowModes::kOrganUserId, FlowModes::organEmail(), -1);
    // The flag goes with its id into both the account lookup and the rows, and must agree with the
    // organUserType given to the user above.
    for (const auto &[uid, organ] :
         { std::pair { FlowModes::kUserId, false }, std::pair { FlowModes::kOrganUserId, true } }) {
        PeerAccount &account = b.account(uid, organ);
        // Assigned rather than appended, so repeating the install replaces the lists instead of
        // doubling them.
        account.cashFlows = flowRows(b.today, organ);
        account.statements = statements(b.today);
    }
}

} // namespace peer
