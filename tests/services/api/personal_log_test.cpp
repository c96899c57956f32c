// The request log of the roads that carry a client's personal data: the login reply (address,
// phone, name), the trade-account login (the securities account number) and the capital flow
// (the accounts of a transfer) are printed with each value cut to what identifies nothing.
#include "account_peer_fixture.h"
#include "services/api/login_api.h"
#include "services/api/mine_api.h"
#include "utils/http/http_log_format.h"

namespace {

// Adds a login by e-mail address and the log as a single text to the logged-in account fixture.
class PersonalLogTest : public LoggedAccountPeerTest
{
protected:
    void loginAs(const QString &email)
    {
        peer::StateA &a = m_peer->state<peer::StateA>();
        // The login works by index, so the address is first looked up among the peer's users. If
        // nobody has it, the session stays with the earlier user and the check at the end fails.
        // That ASSERT leaves only this helper, not the test that called it.
        for (qsizetype i = 0; i < a.users.size(); ++i) {
            if (a.users[i].email == email)
                login(int(i));
        }
        ASSERT_EQ(m_user->email, email);
    }
    QString log() const { return m_log.join('\n'); }
};

TEST_F(PersonalLogTest, TheLoginReplyShowsNoAddressPhoneOrName)
{
    // An empty value would make the checks below meaningless, because a text contains the empty
    // string in every case.
    ASSERT_FALSE(m_user->mobile.isEmpty());
    ASSERT_FALSE(m_user->realName.isEmpty());
    Outcome o;
    LoginApi::getUserInfo(
        false, [&](const RespEmailLogin &) { o.success("ok"); },
        [&](const BaseResponse &e) { o.failure(e.msg); });
    ASSERT_TRUE(settle(o));
    // A refused call would log no personal data, and the checks for hidden values would then pass
    // without proving anything.
    ASSERT_EQ(o.successes, 1) << o.payload.toStdString();
    const QString text = log();
    EXPECT_TRUE(text.contains(m_user->email.left(1) + "******@")) << text.toStdString();
    // Each kind of value has its own cut: the address keeps its first letter and domain, the phone
    // its last four digits, the name its first character. None of them may appear in full anywhere
    // in the log.
    for (const QString &hidden : { m_user->email, m_user->mobile, m_user->realName })
        EXPECT_FALSE(text.contains(hidden)) << hidden.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("******" + m_user->mobile.right(4))) << text.toStdString();
    EXPECT_TRUE(text.contains(m_user->realName.left(1) + "******")) << text.toStdString();
}

TEST_F(PersonalLogTest, TheTradeAccountLoginShowsTheLastFourOfTheAccount)
{
    // Calling first() on an empty list is not allowed, so the account is checked for before it is
    // read.
    ASSERT_FALSE(m_user->accounts.isEmpty());
    const QString accountNo = m_user->accounts.first().accountNo;
    ReqAccountLogin request;
    request.account = accountNo;
    request.pwd = QStringLiteral("digest");
    Outcome o;
    LoginApi::userAccountLogin(
        request, [&](const RespAccountLogin &) { o.success("ok"); },
        [&](const BaseResponse &e) { o.failure(e.msg); });
    // Settling is enough here, because the account number under test is in the request itself.
    ASSERT_TRUE(settle(o));
    const QString text = log();
    EXPECT_TRUE(text.contains("\"account\" : \"******" + accountNo.right(4) + "\""))
        << text.toStdString();
    EXPECT_FALSE(text.contains(accountNo)) << text.toStdString();
}

TEST_F(PersonalLogTest, TransferRowsOfTheCapitalFlowShowTheLastFourOfEachAccount)
{
    // The test needs a user whose capital flow holds transfers between the two accounts named
    // below.
    loginAs(QStringLiteral("flow@quorvex.test"));
    // The range is counted back from the peer's own day, not the system clock, so the test does
    // not depend on when it is run.
    const QDate today = stateB().today;
    kit::OrderedJson request = kit::OrderedJson::object();
    request.insert("startDate", today.addDays(-30).toString("yyyy-MM-dd"));
    request.insert("endDate", today.toString("yyyy-MM-dd"));
    Outcome o;
    MineApi::transferAccount(
        request, [&](const RespFundTransferDetails &) { o.success("ok"); },
        [&](const BaseResponse &e) { o.failure(e.msg); });
    ASSERT_TRUE(settle(o));
    ASSERT_EQ(o.successes, 1) << o.payload.toStdString();
    const QString text = log();
    EXPECT_TRUE(text.contains("\"sourceAccount\" : \"******1501\"")) << text.toStdString();
    // Both accounts end in 1501 and so look the same once masked. The line above therefore cannot
    // show that each of them was cut; only searching for the full numbers can.
    for (const char *hidden : { "80051501", "90051501" })
        EXPECT_FALSE(text.contains(QLatin1String(hidden))) << hidden << "\n" << text.toStdString();
}

// Needs no peer or session: it calls the formatter directly. The addresses stand where no key
// announces them, one inside a Chinese sentence and one as a bare array element.
TEST(PersonalLogFormat, AnAddressIsCutWhereverItStands)
{
    const QByteArray body = R"({"code":"0","msg":"验证码已发送至 demo.user@quorvex.test，请查收",)"
                            R"("data":["a@b.cn", {"note":"x"}]})";
    const QString text = HttpLogFormat::bodyText(body, false);
    EXPECT_TRUE(text.contains("验证码已发送至 d******@quorvex.test，请查收")) << text.toStdString();
    // A local part of one letter still gets six asterisks, so the mask does not reveal how long
    // the address was.
    EXPECT_TRUE(text.contains("\"a******@b.cn\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("demo.user")) << text.toStdString();
    // There are two ways to the same text: straight from the bytes, or decoded, masked as a tree
    // and then printed. They must agree, so that a caller may use either.
    const kit::OrderedJson tree = HttpLogFormat::masked(HttpLogFormat::decodeBody(body), false);
    EXPECT_EQ(HttpLogFormat::structured(tree), text);
}

} // namespace
