// Every endpoint that changes an account (passwords, contacts, the automatic-login grant, the
// algorithmic-trading switch, account closing, the forgotten-password resets), against a peer
// that carries the request out and closes the connection without answering: the peer records
// exactly one request and the caller gets one unknown outcome.
#include "account_peer_fixture.h"
#include "services/api/login_api.h"
#include "services/api/setting_api.h"

namespace {

struct AccountChange
{
    const char *name;
    QString path;
    std::function<void(const SettingApi::Outcome &)> call;
};

QList<AccountChange> accountChanges(peer::StateA &state, const QString &email)
{
    const QString pwd = peer::StateA::demoPassword();
    const QString trade = peer::StateA::demoTradePassword();
    return {
        { "login password", "FinanceAppAPI/users/modifyPwd",
          [=](const SettingApi::Outcome &o) {
              SettingApi::modifyLoginPwd(pwd, "Newpass1", "Newpass1", o);
          } },
        { "trade password", "FinanceAppAPI/users/modifyPwdByAccount",
          [=](const SettingApi::Outcome &o) {
              SettingApi::modifyTradePwd(trade, "Trade999", "Trade999", "80012345", o);
          } },
        { "e-mail", "FinanceAppAPI/users/modifyMail",
          [&state](const SettingApi::Outcome &o) {
              SettingApi::modifyEmail(
                  { .mail = "new@quorvex.test", .code = state.sendCode("new@quorvex.test") }, o);
          } },
        { "phone", "FinanceAppAPI/users/modifyMobile",
          [&state, email](const SettingApi::Outcome &o) {
              SettingApi::modifyMobile(
                  { .mobile = "61234567", .mobileType = "852", .code = state.sendCode(email) }, o);
          } },
        { "automatic-login grant", "FinanceAppAPI/user/setGrantLogin",
          [=](const SettingApi::Outcome &o) {
              SettingApi::loginAuthorization({ .pwd = peer::StateA::md5(trade) }, o);
          } },
        { "automatic-login grant cancel", "FinanceAppAPI/user/cancelGrantLogin",
          [=](const SettingApi::Outcome &o) {
              SettingApi::revokeLoginAuthorization({ .pwd = peer::StateA::md5(trade) }, o);
          } },
        { "algorithmic-trading switch", "FinanceAppAPI/user/openAlgorithmState",
          [](const SettingApi::Outcome &o) { SettingApi::algoSwitchPerm({ .status = 1 }, o); } },
        { "login password reset", "FinanceAppAPI/users/resetLoginPasswd",
          [&state, email](const SettingApi::Outcome &o) {
              LoginApi::resetLoginPwd(email, state.sendCode(email), "Again123", "Again123", o);
          } },
        { "trade password reset", "FinanceAppAPI/users/resetTradePasswd",
          [&state, email](const SettingApi::Outcome &o) {
              LoginApi::resetTradePwd(email, state.sendCode(email), "80012345", "Trade777",
                                      "Trade777", o);
          } },
        // Last: the closing ends the user's sessions.
        { "account closing", "FinanceAppAPI/user/closeUser",
          [](const SettingApi::Outcome &o) { SettingApi::getCancelAccount(o); } },
    };
}

using AccountChangeOnceTest = AccountPeerTest;

TEST_F(AccountChangeOnceTest, ConnectionClosedAfterTheBodyReachesTheServerOnceAndIsUnknown)
{
    peer::StateA &state = m_peer->state<peer::StateA>();
    for (const AccountChange &change : accountChanges(state, m_user->email)) {
        SCOPED_TRACE(change.name);
        m_peer->clearRequests();
        // Qt resends a request once per connection: each row starts on a fresh one, so a row
        // whose request could be replayed fails on its own.
        HttpManager::getInstance()->dropConnections();
        m_peer->injectFault(change.path, PeerFault::actThenClose(), -1);
        int outcomes = 0;
        std::optional<ChangeOutcome> last;
        change.call([&](const ChangeOutcome &c) {
            ++outcomes;
            last = c;
        });
        ASSERT_TRUE(testsupport::waitUntil([&] { return outcomes > 0; }));
        // Anything the network stack would send again goes out before the count is read.
        testsupport::pause(200);
        testsupport::drainEvents();
        m_peer->clearFaults();
        EXPECT_EQ(m_peer->requestCount(change.path), 1);
        EXPECT_EQ(outcomes, 1);
        EXPECT_TRUE(last->isUnknown()) << last->envelope().code.toStdString();
        EXPECT_EQ(last->message(), HttpManager::unknownOutcomeText());
        EXPECT_FALSE(Loading::isShowing());
    }
}

TEST_F(AccountChangeOnceTest, APasswordChangedBeforeTheConnectionDroppedIsNotReportedAsWrong)
{
    // The server changes the password, then the connection drops: a replayed request would
    // be refused with "原密码错误" and hide the change.
    HttpManager::getInstance()->dropConnections();
    const QString path = QStringLiteral("FinanceAppAPI/users/modifyPwd");
    m_peer->injectFault(path, PeerFault::actThenClose(), 1);
    std::optional<ChangeOutcome> outcome;
    SettingApi::modifyLoginPwd(peer::StateA::demoPassword(), "Newpass1", "Newpass1",
                               [&](const ChangeOutcome &c) { outcome = c; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }));
    testsupport::pause(200);
    testsupport::drainEvents();
    EXPECT_EQ(m_peer->requestCount(path), 1);
    EXPECT_TRUE(outcome->isUnknown());
    EXPECT_NE(outcome->message(), "原密码错误");
    EXPECT_EQ(m_user->passwordMd5, peer::StateA::md5("Newpass1")) << "the server did change it";
}

} // namespace
