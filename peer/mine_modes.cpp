/*
 * Prepares four signed-up users for the mine tab and builds the JSON rows that go with them.
 * installMineModes() first appends the users to StateA, each a changed copy of the demo user
 * there, then fetches the StateB accounts of three of those ids and replaces the asset rows of two
 * of them. The two states are tied together only by the ids in MineModes. asset() and rates() hold
 * no state and return fresh rows on each call.
 */
#include "mine_modes.h"

#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

// The value stays text, so a row can carry an empty rate or keep a trailing zero, as in "7.8120".
QJsonObject rate(const char *name, const char *value)
{
    return QJsonObject { { "name", name }, { "value", value } };
}

// A copy of the demo user under a new id, address and account number.
void addMineUser(StateA &a, qint64 id, const QString &email, const QString &name, int organUserType,
             int userState, int annualState)
{
    // An address already taken is left as it is, so installing again adds no second copy.
    if (a.userByEmail(email))
        return;
    const DemoUser *demo = a.userByEmail(QStringLiteral("demo@quorvex.test"));
    // With no demo user there is nothing to copy, and the user is left out without an error.
    if (!demo)
        return;
    // A copy by value, so the edits below leave the demo user itself unchanged.
    DemoUser user = *demo;
    user.id = id;
    user.email = email;
    user.realName = name;
    user.organUserType = organUserType;
    user.state = userState;
    user.annualState = annualState;
    user.watchList.clear();
    user.readNotices.clear();
    user.deletedNotices.clear();
    // Id 1501 gives 81500001: 1501 % 100 is 1, padded to five digits after 815. All accounts of
    // one user get the same number, and ids equal modulo 100 would share it.
    for (DemoTradeAccount &account : user.accounts)
        account.accountNo = QStringLiteral("815%1").arg(id % 100, 5, 10, QLatin1Char('0'));
    a.users.append(user);
}

} // namespace

// Keys of `figures` outside the list below are dropped, and a listed one that is absent or not a
// number becomes 0, so a misspelt key shows up as a zero.
QJsonObject MineModes::asset(const QString &accountNo, const QString &currency,
                             const QJsonObject &figures)
{
    QJsonObject row { { "accountno", accountNo }, { "currency", currency } };
    for (const char *key : { "currentCash",  "wccash",           "fycash",
                             "netIncome",    "totalValue",       "totalValuecy",
                             "riskRate",     "totalyk",          "holdyk",
                             "todayyk",      "realcash",         "lastdaycash",
                             "todayDeposit", "todayWithdrawal",  "wtbzj",
                             "frozencash",   "levelnum",         "lastdayFrozenCash",
                             "transfercash", "totalTransfercash" })
        row.insert(QLatin1String(key), figures.value(QLatin1String(key)).toDouble(0));
    return row;
}

QJsonArray MineModes::rates(Rates kind)
{
    QJsonArray rows {
        rate("RATE_CNY_HKD_STOCK_BUY", "1.0892"),  rate("RATE_CNY_HKD_STOCK_SELL", "1.0731"),
        rate("RATE_USD_HKD_STOCK_BUY", "7.8120"),  rate("RATE_USD_HKD_STOCK_SELL", "7.7680"),
        rate("RATE_CNH_HKD_STOCK_SELL", "1.0705"), rate("RATE_CNY_CNH_STOCK_BUY", "1.0010"),
        rate("RATE_CNY_CNH_STOCK_SELL", "0.9990")
    };
    switch (kind) {
    case Rates::Normal:
        break;
    case Rates::Duplicate:
        // Put in front, so a reader that takes the first match gets 1.1111 and one that takes the
        // last gets 1.0731.
        rows.insert(0, rate("RATE_CNY_HKD_STOCK_SELL", "1.1111"));
        break;
    case Rates::EmptyValue:
        // Index 5 is the place of RATE_CNY_CNH_STOCK_BUY in the list above; the two must move
        // together.
        rows[5] = rate("RATE_CNY_CNH_STOCK_BUY", "");
        break;
    case Rates::None:
        rows = QJsonArray();
        break;
    }
    return rows;
}

void installMineModes(PeerServer &peer)
{
    StateA &a = peer.state<StateA>();
    addMineUser(a, MineModes::kOrganId, MineModes::organEmail(), QStringLiteral("机构样本"), -1, 1, 0);
    addMineUser(a, MineModes::kRestrictedId, MineModes::restrictedEmail(), QStringLiteral("受限机构"),
            1, 1, 0);
    addMineUser(a, MineModes::kFrozenId, MineModes::frozenEmail(), QStringLiteral("冻结账户"), 0, 2, 0);
    addMineUser(a, MineModes::kFiguresId, MineModes::figuresEmail(), QStringLiteral("数字样本"), 0, 1,
            2);

    StateB &b = peer.state<StateB>();
    b.account(MineModes::kOrganId, true);
    // The figures account: no positions, so its records show their own figures, each following
    // from the others as the terminal's formulas have them; the CNH record's available principal
    // has cents the exchange dialog takes in full, and no financing.
    PeerAccount &figures = b.account(MineModes::kFiguresId);
    // For HKD, 1000 − 990 = 10 is todayyk, 1000 − 800 − 100 = 100 is totalyk, 50 / 1000 = 0.05 is
    // riskRate and 1000 − 50 = 950 is fycash. For CNH, 19.99 − 100 = −80.01.
    figures.unitAssets = QJsonArray {
        MineModes::asset(figures.accountNo, "HKD",
                         { { "currentCash", 1000 },
                           { "realcash", 1000 },
                           { "lastdaycash", 990 },
                           { "wtbzj", 50 },
                           { "wccash", 50 },
                           { "fycash", 950 },
                           { "levelnum", 1 },
                           { "riskRate", 0.05 },
                           { "netIncome", 800 },
                           { "totalTransfercash", 100 },
                           // 当前本金 − 昨日本金, and 当前本金 − 净入金 − 净转入.
                           { "todayyk", 10 },
                           { "totalyk", 100 } }),
        MineModes::asset(figures.accountNo, "CNH",
                         { { "currentCash", 19.99 },
                           { "realcash", 19.99 },
                           { "fycash", 19.99 },
                           { "lastdaycash", 19.99 },
                           { "netIncome", 100 },
                           { "totalyk", -80.01 } }),
    };
    // The restricted institution has no CNH record.
    PeerAccount &restricted = b.account(MineModes::kRestrictedId);
    QJsonArray rows;
    for (const QJsonValue &row : restricted.unitAssets) {
        if (row.toObject().value("currency").toString() != QLatin1String("CNH"))
            rows.append(row);
    }
    restricted.unitAssets = rows;
    // With positions left in, recordsAsShown() would replace most of the HKD figures above with
    // worked-out ones.
    figures.positions = QJsonArray();
}

} // namespace peer
