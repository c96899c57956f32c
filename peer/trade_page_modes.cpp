/*
 * Adds five demo users to the shared StateA, each with its own pair of flags and otherwise the
 * same record, one trade account included.
 */
#include "trade_page_modes.h"

#include "peer_server.h"
#include "state_a.h"

namespace peer {

namespace {

void addTradePageUser(StateA &state, qint64 id, const QString &email, int rqstate, int algorithmState)
{
    // The email is the key: a user already there is left as it is, so installing twice adds no
    // second row.
    if (state.userByEmail(email))
        return;
    DemoUser user;
    user.id = id;
    user.email = email;
    user.passwordMd5 = StateA::md5(StateA::demoPassword());
    user.realName = QStringLiteral("交易样本");
    user.mobile = QStringLiteral("91234500");
    user.mobileType = QStringLiteral("852");
    user.male = QStringLiteral("1");
    user.rqstate = rqstate;
    user.algorithmState = algorithmState;
    user.watchList = { 10001 };
    DemoTradeAccount account;
    // The last four digits of the id, padded with zeros, follow the prefix: id 1401 gives
    // "80041401", an id of 7 would give "80040007".
    account.accountNo = QStringLiteral("8004%1").arg(id % 10000, 4, 10, QLatin1Char('0'));
    account.tradePwdMd5 = StateA::md5(StateA::demoTradePassword());
    user.accounts = { account };
    state.users.append(user);
}

} // namespace

void installTradePageModes(PeerServer &peer)
{
    StateA &state = peer.state<StateA>();
    const int absent = TradePageModes::kAbsent;
    addTradePageUser(state, 1401, TradePageModes::plainEmail, absent, absent);
    addTradePageUser(state, 1402, TradePageModes::algoEmail, 0, 1);
    addTradePageUser(state, 1403, TradePageModes::lendEmail, 1, absent);
    addTradePageUser(state, 1404, TradePageModes::bothEmail, 1, 1);
    addTradePageUser(state, 1405, TradePageModes::oddEmail, 2, absent);
}

} // namespace peer
