/*
 * Adds six users to StateA that differ in their algorithmState and organUserType values, while the
 * shared password, mobile and other profile fields stay the same. A user whose email is already
 * there is left untouched, so installing twice adds no duplicates.
 */
#include "safety_modes.h"

#include "peer_server.h"
#include "state_a.h"

namespace peer {

namespace {

void addSafetyUser(StateA &state, qint64 id, const QString &email, int algorithmState,
             int organUserType)
{
    if (state.userByEmail(email))
        return;
    DemoUser user;
    user.id = id;
    user.email = email;
    user.passwordMd5 = StateA::md5(StateA::demoPassword());
    user.realName = QStringLiteral("安全样本");
    user.mobile = QStringLiteral("13912345678");
    user.mobileType = QStringLiteral("86");
    user.male = QStringLiteral("1");
    user.algorithmState = algorithmState;
    user.organUserType = organUserType;
    DemoTradeAccount account;
    // The last four digits of the id, zero-padded, complete the number: 1301 gives 80031301. Ids
    // that are equal modulo 10000 would get the same account number.
    account.accountNo = QStringLiteral("8003%1").arg(id % 10000, 4, 10, QLatin1Char('0'));
    account.tradePwdMd5 = StateA::md5(StateA::demoTradePassword());
    user.accounts = { account };
    state.users.append(user);
}

} // namespace

void installSafetyModes(PeerServer &peer)
{
    StateA &state = peer.state<StateA>();
    addSafetyUser(state, 1301, SafetyModes::algoAbsentEmail, SafetyModes::kAbsent, 0);
    addSafetyUser(state, 1302, SafetyModes::algoOnEmail, 1, 0);
    addSafetyUser(state, 1303, SafetyModes::algoOffEmail, 2, 0);
    addSafetyUser(state, 1304, SafetyModes::algoDisabledEmail, 3, 0);
    addSafetyUser(state, 1305, SafetyModes::organEmail, 2, 1);
    addSafetyUser(state, 1306, SafetyModes::personEmail, 2, -1);
}

} // namespace peer
