// Records of the e-mail and trade-account logins, the profile reload and the settings forms.
#include <gtest/gtest.h>

#include "record_fixture.h"

#include "services/bean/req_account_login.h"
#include "services/bean/req_algo_switch.h"
#include "services/bean/req_email_login.h"
#include "services/bean/req_login_authorization.h"
#include "services/bean/req_modify_email.h"
#include "services/bean/req_modify_mobile.h"
#include "services/bean/req_send_email_captcha.h"
#include "services/bean/resp_account_login.h"
#include "services/bean/resp_email_login.h"

namespace {

TEST(LoginRequests, WriteTheirKeysInOrder)
{
    // No entry_point is given here, yet its key is still written, with null as the value.
    ReqEmailLogin email { .email = "demo@quorvex.test",
                          .loginType = 2,
                          .captcha = "0123456789abcdef0123456789abcdef" };
    // The type of 3 in the expected text is not set here: it comes from the record's own default
    // and is written ahead of the account.
    ReqAccountLogin account { .account = "80012345", .pwd = "fedcba9876543210fedcba9876543210" };
    // Each row pairs the text a request really produces with the text expected. The requests are
    // written while the table is being built, so the loop has nothing left to do but compare.
    // Named initialisers must follow the order in which the fields are declared, so reordering a
    // record's fields can break these rows at compile time.
    const std::pair<QByteArray, const char *> cases[] = {
        { fixture::written(email),
          R"({"email":"demo@quorvex.test","login_type":2,"captcha":"0123456789abcdef0123456789abcdef","entry_point":null})" },
        { fixture::written(account),
          R"({"type":3,"account":"80012345","pwd":"fedcba9876543210fedcba9876543210"})" },
        { fixture::written(ReqSendEmailCaptcha { .email = "a@b.c" }), R"({"email":"a@b.c"})" },
        { fixture::written(ReqAlgoSwitch { .status = 2 }), R"({"status":2})" },
        { fixture::written(ReqModifyEmail { .mail = "new@b.c", .code = "246810" }),
          R"({"mail":"new@b.c","code":"246810"})" },
        { fixture::written(
              ReqModifyMobile { .mobile = "91234567", .mobileType = "852", .code = "1" }),
          R"({"mobile":"91234567","mobileType":"852","code":"1"})" },
        { fixture::written(ReqLoginAuthorization { .pwd = "d" }), R"({"pwd":"d"})" },
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(text, QByteArray(expected));
}

// This entry is spliced into both the incoming reply and the expected output of the full-reply
// test, so its keys must stand in the order the record writes them.
const char *kAccount
    = R"({"accountNo":"80012345","accountType":"3","statusStr":"正常","status":"1"})";

TEST(RespEmailLogin, FullReplyReadsEveryFieldAndWritesFuturesUserIdInTheWrittenOrder)
{
    // The reply spells one key futuresUserID and puts algorithmState before annualState. The
    // output does neither, so this text cannot double as the expected one.
    const QByteArray json = QByteArray(R"({"code":"0","msg":"登录成功","data":{"list":[)")
        + kAccount
        + R"(],"token":"tok-1","realName":"陈大文","userId":1001,"futuresUserID":7001,)"
          R"("mailNo":"demo@quorvex.test","mobile":"91234567","mobileNo":"852-91234567",)"
          R"("mobileType":"852","riskAuthState":"1","examineStatus":"2","mail":"demo@quorvex.test",)"
          R"("male":"1","grantLoginState":1,"organUserType":-1,"rqstate":1,"algorithmState":1,)"
          R"("annualState":2,"annualMark":"2026","state":2}})";
    const auto r = fixture::read<RespEmailLogin>(json.constData());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, "0");
    const MobileLoginInfo &u = r->data;
    ASSERT_EQ(u.list.size(), 1);
    EXPECT_EQ(u.list.first().accountType, "3");
    EXPECT_EQ(u.userId, 1001);
    // The value arrived under futuresUserID, so this shows that the spelling with a capital D
    // fills the same field.
    EXPECT_EQ(u.futuresUserId, 7001);
    // A negative code is kept as it is and is not taken for a missing value.
    EXPECT_EQ(u.organUserType, -1);
    EXPECT_EQ(u.algorithmState, 1);
    EXPECT_EQ(u.annualState, 2);
    EXPECT_EQ(u.state, 2);
    // Compared with the reply, two things change: the key becomes futuresUserId, and
    // algorithmState moves to the end, after state. The rest keeps its place.
    const QByteArray expected = QByteArray(R"({"code":"0","msg":"登录成功","data":{"list":[)")
        + kAccount
        + R"(],"token":"tok-1","realName":"陈大文","userId":1001,"futuresUserId":7001,)"
          R"("mailNo":"demo@quorvex.test","mobile":"91234567","mobileNo":"852-91234567",)"
          R"("mobileType":"852","riskAuthState":"1","examineStatus":"2","mail":"demo@quorvex.test",)"
          R"("male":"1","grantLoginState":1,"organUserType":-1,"rqstate":1,"annualState":2,)"
          R"("annualMark":"2026","state":2,"algorithmState":1}})";
    EXPECT_EQ(fixture::written(*r), expected);
}

TEST(RespEmailLogin, MinimalReplyGivesNullsAndTheFourDefaults)
{
    // The list and its one empty entry are the whole input, so each other value seen below comes
    // from the record itself.
    const auto r = fixture::read<RespEmailLogin>(R"({"data":{"list":[{}]}})");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->code);
    EXPECT_FALSE(r->msg);
    const MobileLoginInfo &u = r->data;
    // This tests presence: one field that had been given a value would make the whole expression
    // true.
    EXPECT_FALSE(u.token || u.userId || u.futuresUserId || u.grantLoginState || u.organUserType);
    EXPECT_FALSE(u.list.first().accountNo);
    EXPECT_EQ(u.annualState, 0);
    EXPECT_EQ(u.annualMark, "");
    // The default state is 1, while annualState and algorithmState start at 0, so a reply that
    // leaves state out reads the same as one that sends 1.
    EXPECT_EQ(u.state, 1);
    EXPECT_EQ(u.algorithmState, 0);
    EXPECT_EQ(fixture::written(*r),
              QByteArray(
                  R"({"code":null,"msg":null,"data":{"list":[{"accountNo":null,"accountType":null,)"
                  R"("statusStr":null,"status":null}],"token":null,"realName":null,"userId":null,)"
                  R"("futuresUserId":null,"mailNo":null,"mobile":null,"mobileNo":null,)"
                  R"("mobileType":null,"riskAuthState":null,"examineStatus":null,"mail":null,)"
                  R"("male":null,"grantLoginState":null,"organUserType":null,"rqstate":null,)"
                  R"("annualState":0,"annualMark":"","state":1,"algorithmState":0}})"));
}

TEST(RespEmailLogin, RefusesRepliesWithoutUserOrListOrWithMistypedValues)
{
    // Each reply is paired with the path the error must report. A missing data and a null data
    // give the same path. Values are not converted between text and number, so "1001" is refused
    // for userId and 3 for accountType. In the last row futuresUserId is valid, but the other
    // spelling is still checked and is the one named in the error.
    const std::pair<const char *, const char *> cases[] = {
        { R"({"code":"0","msg":""})", "data" },
        { R"({"code":"0","data":null})", "data" },
        { R"({"code":"0","data":{}})", "data.list" },
        { R"({"code":0,"data":{"list":[]}})", "code" },
        { R"({"data":{"list":[],"userId":"1001"}})", "data.userId" },
        { R"({"data":{"list":[],"token":12}})", "data.token" },
        { R"({"data":{"list":[{"accountType":3}]}})", "data.list[0].accountType" },
        { R"({"data":{"list":[],"state":"2"}})", "data.state" },
        { R"({"data":{"list":[],"futuresUserId":7001,"futuresUserID":"7001"}})",
          "data.futuresUserID" },
    };
    for (const auto &[json, path] : cases) {
        SCOPED_TRACE(json);
        // A fresh error for each row keeps a path left by the row before from passing for this
        // one.
        codec::Error error;
        EXPECT_FALSE(fixture::read<RespEmailLogin>(json, &error));
        EXPECT_EQ(error.path, path);
    }
}

TEST(RespAccountLogin, ReadsTheTradeAccountLogin)
{
    const char *json = R"({"code":"0","msg":"","data":{"token":"t","type":3,"futuresUserId":7001,)"
                       R"("accountNo":"80012345","followNo":3,"accountCate":1,"applyId":9001,)"
                       R"("expireRemind":1,"expireDate":"2027-06-30"}})";
    const auto r = fixture::read<RespAccountLogin>(json);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->data.accountCate, 1);
    EXPECT_EQ(r->data.expireDate, "2027-06-30");
    // The sample lists its keys in written order, so the reply must come back unchanged.
    EXPECT_EQ(fixture::written(*r), QByteArray(json));

    // An empty data object is accepted and leaves its fields unset, whereas a reply without data
    // is refused below. The object itself is required, its contents are not.
    const auto empty = fixture::read<RespAccountLogin>(R"({"data":{}})");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->data.token || empty->data.followNo || empty->data.expireDate);

    codec::Error error;
    EXPECT_FALSE(fixture::read<RespAccountLogin>(R"({"code":"0","msg":""})", &error));
    EXPECT_EQ(error.path, "data");
    // The same error object is used again, so the second failure must replace the path "data" left
    // by the first.
    EXPECT_FALSE(fixture::read<RespAccountLogin>(R"({"data":{"followNo":"3"}})", &error));
    EXPECT_EQ(error.path, "data.followNo");
}

} // namespace
