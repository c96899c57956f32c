// Login, profile reload, password recovery and the settings requests against the test peer.
#include "endpoint_fixture.h"

#include "services/api/common_api.h"
#include "services/api/login_api.h"
#include "services/api/setting_api.h"

#include <QRegularExpression>

namespace {

using LoginApiTest = EndpointFixture;
using peer::StateA;

// Added after each operation's own keys when the request body is compared, so their order counts
// too.
const QStringList kCommonKeys = { "marketNo", "versionNo", "token", "uid", "lang" };

// One row of the operation table: what to call, what must be sent, and what the success callback
// must get. `run` starts the request and calls its second argument first thing in the success
// callback, so that the indicator's state at that moment is recorded.
struct Call
{
    const char *path;
    QStringList keys; // the caller's keys, in order, before the common ones
    bool loading;
    const char *receives; // what the success callback got: "record", "envelope", "raw", "data"
    std::function<void(EndpointFixture::Outcome &, const std::function<void()> &)> run;
};

TEST_F(LoginApiTest, EveryOperationSendsItsKeysInOrderAndCallsBackOnSuccess)
{
    logIn();
    // The trade password goes to these calls already hashed; the password changes further down
    // take plain text.
    const QString digest = StateA::md5(StateA::demoTradePassword());
    // Builds a success callback that notes the envelope's code under `what`, such as "envelope:0".
    // The Outcome is captured by reference and must outlive the request; the loop below makes sure
    // of that by waiting before it leaves the pass.
    const auto env = [](Outcome &o, const std::function<void()> &at, const char *what) {
        return [&o, at, what](const BaseResponse &e) {
            at();
            ++o.successCount;
            o.detail = QString::fromLatin1(what) + ":" + e.code;
        };
    };
    // Counts failures only; the loop expects this to stay at 0.
    const auto fail = [](Outcome &o) { return [&o](const BaseResponse &) { ++o.failureCount; }; };
    // A change's one outcome: done notes the envelope's code under `what`.
    const auto change = [](Outcome &o, const std::function<void()> &at, const char *what) {
        return [&o, at, what](const ChangeOutcome &c) {
            if (!c.isDone()) {
                ++o.failureCount;
                return;
            }
            at();
            ++o.successCount;
            o.detail = QString::fromLatin1(what) + ":" + c.envelope().code;
        };
    };
    const QString email = "demo@quorvex.test";
    // The rows are one session and depend on their order. The authorised login needs the grant
    // before it and must run before the cancellation, the resets use the address that the e-mail
    // change has set, and the account is closed last. Moving a row changes what the later ones
    // find.
    const Call calls[] = {
        { "FinanceAppAPI/user/sendMessage",
          { "email" },
          true,
          "envelope:0",
          [&](Outcome &o, auto at) {
              CommonApi::sendEmailCaptcha(email, env(o, at, "envelope"), fail(o));
          } },
        { "FinanceAppAPI/user/userLogin",
          { "email", "login_type", "captcha", "entry_point" },
          true,
          "record",
          [&](Outcome &o, auto at) {
              LoginApi::userEmailLogin(
                  { .email = email,
                    .loginType = 2,
                    .captcha = StateA::md5(StateA::demoPassword()) },
                  [&o, at](const RespEmailLogin &r) {
                      at();
                      ++o.successCount;
                      o.detail = "record:" + r.data.token.value_or("");
                  },
                  fail(o));
          } },
        { "FinanceAppAPI/user/loginByTradeAccount",
          { "type", "account", "pwd" },
          true,
          "record",
          [&](Outcome &o, auto at) {
              // The caller gives only account and password; the "type" key in the expected list is
              // added by the API.
              LoginApi::userAccountLogin(
                  { .account = "80012345", .pwd = digest },
                  [&o, at](const RespAccountLogin &r) {
                      at();
                      ++o.successCount;
                      o.detail = "record:" + r.data.accountNo.value_or("");
                  },
                  fail(o));
          } },
        { "FinanceAppAPI/user/queryLoginTradeAccount",
          {},
          false,
          "record",
          [&](Outcome &o, auto at) {
              LoginApi::getUserInfo(
                  false,
                  [&o, at](const RespEmailLogin &r) {
                      at();
                      ++o.successCount;
                      o.detail = "record:" + r.data.mail.value_or("");
                  },
                  fail(o));
          } },
        { "FinanceAppAPI/user/setGrantLogin",
          { "pwd" },
          true,
          "raw:0",
          [&](Outcome &o, auto at) {
              SettingApi::loginAuthorization({ .pwd = digest }, change(o, at, "raw"));
          } },
        { "FinanceAppAPI/user/grantLoginAccount",
          {},
          false,
          "record",
          [&](Outcome &o, auto at) {
              LoginApi::userAccountAuthLogin(
                  [&o, at](const RespAccountLogin &r) {
                      at();
                      ++o.successCount;
                      o.detail = "record:" + r.data.accountNo.value_or("");
                  },
                  fail(o));
          } },
        { "FinanceAppAPI/user/cancelGrantLogin",
          { "pwd" },
          true,
          "raw:0",
          [&](Outcome &o, auto at) {
              SettingApi::revokeLoginAuthorization({ .pwd = digest }, change(o, at, "raw"));
          } },
        { "FinanceAppAPI/user/openAlgorithmState",
          { "status" },
          true,
          "data",
          [&](Outcome &o, auto at) {
              SettingApi::algoSwitchPerm({ .status = 1 }, [&o, at](const ChangeOutcome &c) {
                  if (!c.isDone()) {
                      ++o.failureCount;
                      return;
                  }
                  at();
                  ++o.successCount;
                  // The switch passes on the envelope's data, not its code, so the note reads the
                  // number from there.
                  o.detail = "data:" + QString::number(c.envelope().data.toInt());
              });
          } },
        { "FinanceAppAPI/users/modifyPwd",
          { "oldPwd", "newPwd", "repeatNewPwd" },
          true,
          "raw:0",
          [&](Outcome &o, auto at) {
              // Passwords are handed over in plain text, old, new and repeated. The new one does
              // not last: the reset further down replaces it.
              SettingApi::modifyLoginPwd(StateA::demoPassword(), "Newpass1", "Newpass1",
                                         change(o, at, "raw"));
          } },
        { "FinanceAppAPI/users/modifyPwdByAccount",
          { "oldPwd", "newPwd", "repeatNewPwd", "accountNo" },
          true,
          "raw:0",
          [&](Outcome &o, auto at) {
              SettingApi::modifyTradePwd(StateA::demoTradePassword(), "Trade999", "Trade999",
                                         "80012345", change(o, at, "raw"));
          } },
        { "FinanceAppAPI/users/modifyMobile",
          { "mobile", "mobileType", "code" },
          true,
          "raw:0",
          [&](Outcome &o, auto at) {
              SettingApi::modifyMobile(
                  { .mobile = "61234567", .mobileType = "852", .code = state().sendCode(email) },
                  change(o, at, "raw"));
          } },
        { "FinanceAppAPI/users/modifyMail",
          { "mail", "code" },
          true,
          "raw:0",
          [&](Outcome &o, auto at) {
              SettingApi::modifyEmail(
                  { .mail = "chan@quorvex.test", .code = state().sendCode("chan@quorvex.test") },
                  change(o, at, "raw"));
          } },
        { "FinanceAppAPI/users/resetLoginPasswd",
          { "email", "code", "passwd", "retPasswd" },
          true,
          "envelope:0",
          [&](Outcome &o, auto at) {
              // Uses the address set by the row before; the old one no longer belongs to the user.
              // No old password is needed here, the code stands in for it.
              LoginApi::resetLoginPwd("chan@quorvex.test", state().sendCode("chan@quorvex.test"),
                                      "Again123", "Again123", change(o, at, "envelope"));
          } },
        { "FinanceAppAPI/users/resetTradePasswd",
          { "mail", "code", "account", "passwd", "retPasswd" },
          true,
          "envelope:0",
          [&](Outcome &o, auto at) {
              LoginApi::resetTradePwd("chan@quorvex.test", state().sendCode("chan@quorvex.test"),
                                      "80012345", "Trade777", "Trade777",
                                      change(o, at, "envelope"));
          } },
        { "FinanceAppAPI/user/loginOut",
          {},
          true,
          "envelope:0",
          [&](Outcome &o, auto at) { SettingApi::logoutAccount(env(o, at, "envelope")); } },
        { "FinanceAppAPI/user/closeUser",
          {},
          true,
          "raw:0",
          [&](Outcome &o, auto at) {
              // The logout of the row above ended the session, so a new login is needed before the
              // account can be closed, under the changed address.
              logIn("chan@quorvex.test");
              SettingApi::getCancelAccount(change(o, at, "raw"));
          } },
    };
    // Each pass waits for its answer before the next starts, which keeps the state changes in
    // table order.
    for (const Call &c : calls) {
        SCOPED_TRACE(c.path);
        Outcome o;
        c.run(o, noteLoading(o));
        // Read straight after the start, before the answer can have dismissed the indicator.
        EXPECT_EQ(overlay->isLoading(), c.loading);
        ASSERT_TRUE(testsupport::waitUntil([&] { return o.done(); }));
        EXPECT_EQ(o.successCount, 1);
        EXPECT_EQ(o.failureCount, 0);
        EXPECT_FALSE(o.loadingAtCallback) << "dismissed before the callback";
        // Only the beginning is compared, because a "record" note ends in a value such as the
        // token, which differs between runs.
        EXPECT_TRUE(o.detail.startsWith(c.receives)) << o.detail.toStdString();
        const PeerRequest r = peer.lastRequest(c.path);
        EXPECT_EQ(r.method, "POST");
        // Compared as ordered lists: the operation's own keys first, then the common ones.
        EXPECT_EQ(r.bodyKeys(), c.keys + kCommonKeys);
    }
    // The peer's state followed the requests.
    const peer::DemoUser *user = &state().users.first();
    EXPECT_TRUE(user->closed);
    EXPECT_EQ(user->email, "chan@quorvex.test");
    EXPECT_EQ(user->mobile, "61234567");
    EXPECT_EQ(user->algorithmState, 1);
    // Granted and then cancelled in the course of the table, so it ends at 0.
    EXPECT_EQ(user->grantLoginState, 0);
    // The reset came after the change to "Newpass1", so its password is the one that stays; the
    // trade password likewise ends as "Trade777", not "Trade999".
    EXPECT_EQ(user->passwordMd5, StateA::md5("Again123"));
    EXPECT_EQ(user->accounts.first().tradePwdMd5, StateA::md5("Trade777"));
}

TEST_F(LoginApiTest, PasswordAndCodeLoginsSendTheRightCaptchaAndLogTheOutcome)
{
    std::optional<RespEmailLogin> login;
    std::optional<BaseResponse> refusal;
    // Both results are cleared first, so after a run the one that is set belongs to that run and
    // not to an earlier one. The wait ends on either road.
    const auto run = [&](ReqEmailLogin request) {
        login.reset();
        refusal.reset();
        LoginApi::userEmailLogin(
            request, [&](const RespEmailLogin &r) { login = r; },
            [&](const BaseResponse &e) { refusal = e; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return login || refusal; }));
    };
    run({ .email = "demo@quorvex.test", .loginType = 2, .captcha = StateA::md5("wrong") });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->msg, "密码错误");

    run({ .email = "demo@quorvex.test",
          .loginType = 2,
          .captcha = StateA::md5(StateA::demoPassword()) });
    ASSERT_TRUE(login);
    const QJsonObject sent = peer.lastRequest("FinanceAppAPI/user/userLogin").json;
    EXPECT_EQ(sent.value("login_type").toInt(), 2);
    // The hash must be 32 lowercase hexadecimal digits; uppercase ones would not match.
    EXPECT_TRUE(
        QRegularExpression("^[0-9a-f]{32}$").match(sent.value("captcha").toString()).hasMatch());
    EXPECT_EQ(sent.value("captcha").toString(), StateA::md5(StateA::demoPassword()));
    // The key is sent with an explicit null. An absent key would give an undefined value, for
    // which isNull() is false.
    EXPECT_TRUE(sent.value("entry_point").isNull());
    EXPECT_EQ(login->data.userId, 1001);
    EXPECT_EQ(login->data.futuresUserId, 7001) << "read from futuresUserID";
    EXPECT_EQ(login->data.list.first().accountType, "3");
    // The token handed to the caller must be one the peer can trace to a user.
    EXPECT_TRUE(state().userByToken(login->data.token.value_or("")));

    CommonApi::sendEmailCaptcha("demo@quorvex.test", nullptr, nullptr);
    // The code exists in the peer's state only once the request has been answered, so the login
    // below must wait. Neither callback is given, which the call has to accept.
    waitForAnswers("FinanceAppAPI/user/sendMessage");
    // With login type 1 the captcha is the e-mailed code itself, not a hash.
    run({ .email = "demo@quorvex.test", .loginType = 1, .captcha = state().nextCode });
    ASSERT_TRUE(login);
    run({ .email = "demo@quorvex.test", .loginType = 1, .captcha = state().nextCode });
    ASSERT_TRUE(refusal) << "an e-mailed code is used once";
    // One line for each of the four runs, in order: wrong password, right password, code, used
    // code.
    EXPECT_EQ(logLines(), QStringList({ "登录失败", "登录成功", "登录成功", "登录失败" }));
}

TEST_F(LoginApiTest, TradeAccountLoginLogsAndRefusesAWrongPassword)
{
    logIn();
    std::optional<BaseResponse> refusal;
    // There is no success callback, and the refusal must still arrive.
    LoginApi::userAccountLogin({ .account = "80012345", .pwd = StateA::md5("nope") }, nullptr,
                               [&](const BaseResponse &e) { refusal = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return refusal.has_value(); }));
    EXPECT_EQ(refusal->code, "1");
    // The caller never set this value; the API fills it in.
    EXPECT_EQ(peer.lastRequest("FinanceAppAPI/user/loginByTradeAccount").json.value("type").toInt(),
              3);
    EXPECT_EQ(logLines(), QStringList { "交易账号登录失败" });
}

TEST_F(LoginApiTest, FailureRoadsFollowEachOperation)
{
    logIn();
    // A gateway failure after an account change went out: the outcome is not known.
    peer.injectFault("FinanceAppAPI/users/modifyMail", PeerFault::httpStatus(502));
    std::optional<ChangeOutcome> failure;
    SettingApi::modifyEmail({ .mail = "x@y.z", .code = "1" },
                            [&](const ChangeOutcome &c) { failure = c; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return failure.has_value(); }));
    // Neither done nor refused: the caller must not be told that the address stayed as it was.
    EXPECT_TRUE(failure->isUnknown()) << failure->envelope().code.toStdString();

    // A refusal of the algorithmic-order switch hands over the server's message text.
    peer.injectFault("FinanceAppAPI/user/openAlgorithmState",
                     PeerFault::errorEnvelope("1", "未开通"));
    std::optional<ChangeOutcome> refusal;
    SettingApi::algoSwitchPerm({ .status = 2 }, [&](const ChangeOutcome &c) { refusal = c; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return refusal.has_value(); }));
    // Unlike the gateway failure above, this is a clear answer from the service, so the outcome is
    // refused and carries its text.
    EXPECT_TRUE(refusal->isRefused());
    EXPECT_EQ(refusal->message(), "未开通");
    EXPECT_EQ(
        peer.lastRequest("FinanceAppAPI/user/openAlgorithmState").json.value("status").toInt(), 2);

    // Without a failure callback nothing happens: the profile reload and the logout.
    int calls = 0;
    peer.injectFault("FinanceAppAPI/user/queryLoginTradeAccount", PeerFault::errorEnvelope("1"));
    LoginApi::getUserInfo(false, [&](const RespEmailLogin &) { ++calls; });
    peer.injectFault("FinanceAppAPI/user/loginOut", PeerFault::errorEnvelope("1"));
    SettingApi::logoutAccount([&](const BaseResponse &) { ++calls; });
    // Both answers must have come in before the counter is read; otherwise 0 would only mean that
    // nothing had happened yet.
    waitForAnswers("FinanceAppAPI/user/queryLoginTradeAccount");
    waitForAnswers("FinanceAppAPI/user/loginOut");
    EXPECT_EQ(calls, 0);
    // The indicator has to go away even when nobody is told of the failure.
    EXPECT_FALSE(overlay->isLoading());
    EXPECT_TRUE(state().userByToken(SharedPrefs::getString("token"))) << "still logged in";

    // With onError the profile reload reports the envelope.
    std::optional<BaseResponse> reloadFailure;
    peer.injectFault("FinanceAppAPI/user/queryLoginTradeAccount",
                     PeerFault::errorEnvelope("7", "x"));
    // The success callback is empty here, so only the failure road can end the wait.
    LoginApi::getUserInfo(true, nullptr, [&](const BaseResponse &e) { reloadFailure = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reloadFailure.has_value(); }));
    EXPECT_EQ(reloadFailure->code, "7");
}

TEST_F(LoginApiTest, LoginReplyWithoutTheUserOrItsListReachesOnlyTheFailureRoad)
{
    // Three incomplete replies, each in a successful envelope: null data, an object with only a
    // token, and one whose list is empty. None may count as a login.
    for (const char *data : { R"(null)", R"({"token":"t"})", R"({"list":[],"userId":"1001"})" }) {
        SCOPED_TRACE(data);
        peer.route("POST", "FinanceAppAPI/user/userLogin", [data](const PeerRequest &) {
            // The text is wrapped in brackets and the first element taken out, because a bare null
            // is not a document of its own for QJsonDocument: "[null]" parses, and at(0) is the
            // null.
            return PeerReply::ok(kit::OrderedJson::fromJsonValue(
                QJsonDocument::fromJson(QByteArray("[") + data + "]").array().at(0)));
        });
        // Removes the request of the previous pass, so that the wait below concerns this one.
        peer.clearRequests();
        int successes = 0, failures = 0;
        LoginApi::userEmailLogin(
            { .email = "demo@quorvex.test", .loginType = 2, .captcha = "x" },
            [&](const RespEmailLogin &) { ++successes; },
            [&](const BaseResponse &) { ++failures; });
        waitForAnswers("FinanceAppAPI/user/userLogin");
        EXPECT_EQ(successes, 0);
        // Exactly one failure: a reply that cannot be used must not be dropped in silence, nor
        // reported twice.
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(overlay->isLoading());
    }
}

} // namespace
