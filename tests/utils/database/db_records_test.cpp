/*
 * Checks how two database records are built from JSON text or a parsed login reply and written
 * back as JSON. Literals pass through object() into the fromJson readers, whose results are
 * optional because a value of the wrong type gives no record. Output is compared as whole byte
 * strings, which pins key order, nulls and number types together. The cases share no state.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "services/bean/db_user.h"
#include "services/bean/db_user_trade_account.h"
#include "services/bean/mobile_login_info.h"

namespace {

// Text that does not parse gives an empty object and no error, so a typo in a literal shows up as
// missing keys.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(json).object(); }

TEST(DBUser, EmptyRecordWritesAll17KeysAsNullInRowOrder)
{
    EXPECT_EQ(
        DBUser().toJson().toJson(),
        QByteArray(R"({"realName":null,"userId":null,"mailNo":null,"mobile":null,"mobileNo":null,)"
                   R"("mobileType":null,"riskAuthState":null,"examineStatus":null,"mail":null,)"
                   R"("male":null,"grantLoginState":null,"organUserType":null,"rqstate":null,)"
                   R"("annualState":null,"annualMark":null,"state":null,"algorithmState":null})"));
}

TEST(DBUser, NullStateIsAbsentAndNotFrozen)
{
    const auto user = DBUser::fromJson(object(R"({"userId":8,"state":null})"));
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->state.has_value());
    EXPECT_FALSE(user->isFrozen());
    EXPECT_TRUE(DBUser::fromJson(object(R"({"userId":8,"state":2})"))->isFrozen());
    // A text where an integer belongs cannot be read.
    EXPECT_FALSE(DBUser::fromJson(object(R"({"userId":"8"})")));
}

TEST(DBUser, FromLoginResultCopiesEveryFieldWithTheResultsDefaults)
{
    const auto info = MobileLoginInfo::fromJson(
        object(R"({"list":[],"userId":3,"realName":"R","mail":"m","mobile":"p","mobileNo":"p*",)"
               R"("mailNo":"m*","mobileType":"852","examineStatus":"1","male":"1",)"
               R"("riskAuthState":"2","grantLoginState":1,"organUserType":-1,"rqstate":1})"));
    ASSERT_TRUE(info);
    // The reply carries none of the last four keys, yet they come out as set values, state as 1
    // for instance, where an empty record writes null.
    EXPECT_EQ(DBUser::fromMobileLoginInfo(*info).toJson().toJson(),
              QByteArray(R"({"realName":"R","userId":3,"mailNo":"m*","mobile":"p","mobileNo":"p*",)"
                         R"("mobileType":"852","riskAuthState":"2","examineStatus":"1","mail":"m",)"
                         R"("male":"1","grantLoginState":1,"organUserType":-1,"rqstate":1,)"
                         R"("annualState":0,"annualMark":"","state":1,"algorithmState":0})"));
}

TEST(DBUserTradeAccount, FromTradeAccountReadsTypeAndStatusAsDecimals)
{
    // The second and third entries each have one defect: a status of "1.0", and no accountType.
    // The userId of 77 stands beside the list, not in its entries, so the conversion needs the
    // whole reply too.
    const auto info = MobileLoginInfo::fromJson(object(
        R"({"list":[{"accountNo":"N1","accountType":"3","statusStr":"ok","status":"1"},)"
        R"({"accountNo":"N2","accountType":"3","status":"1.0"},{"accountNo":"N3","status":"1"}],"userId":77})"));
    ASSERT_TRUE(info);
    const auto row = DBUserTradeAccount::fromTradeAccount(info->list[0], *info);
    ASSERT_TRUE(row);
    EXPECT_EQ(
        row->toJson().toJson(),
        QByteArray(
            R"({"accountNo":"N1","accountType":3,"statusStr":"ok","status":1,"userId":77,)"
            R"("accountCate":null,"followNo":null,"applyId":null,"expireRemind":null,"expireDate":null})"));
    EXPECT_FALSE(DBUserTradeAccount::fromTradeAccount(info->list[1], *info))
        << "status not a decimal";
    EXPECT_FALSE(DBUserTradeAccount::fromTradeAccount(info->list[2], *info)) << "type missing";
}

} // namespace
