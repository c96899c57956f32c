/*
 * Describes the login result, which is the source for both DBUser and DBUserTradeAccount rows.
 * Most members are optional and have no fallback; the last four registered have one, matching the
 * initial values in the struct.
 */
#include "services/bean/mobile_login_info.h"

const codec::Schema<MobileLoginInfo> &MobileLoginInfo::schema()
{
    // writeOrder() takes the written names, hence "futuresUserId" and not the "futuresUserID" that
    // is read. It also moves `algorithmState` to the end, behind `state`, although it is
    // registered earlier. A new field needs an entry in both places. A login without "state" gets
    // 1, so DBUser::isFrozen(), which tests for 2, is false for it.
    static const auto s
        = codec::Schema<MobileLoginInfo>()
              .field("list", &MobileLoginInfo::list)
              .field("token", &MobileLoginInfo::token)
              .field("realName", &MobileLoginInfo::realName)
              .field("userId", &MobileLoginInfo::userId)
              .field("futuresUserID", &MobileLoginInfo::futuresUserId)
              .writeAs("futuresUserId")
              .field("mailNo", &MobileLoginInfo::mailNo)
              .field("mobile", &MobileLoginInfo::mobile)
              .field("mobileNo", &MobileLoginInfo::mobileNo)
              .field("mobileType", &MobileLoginInfo::mobileType)
              .field("riskAuthState", &MobileLoginInfo::riskAuthState)
              .field("examineStatus", &MobileLoginInfo::examineStatus)
              .field("mail", &MobileLoginInfo::mail)
              .field("male", &MobileLoginInfo::male)
              .field("grantLoginState", &MobileLoginInfo::grantLoginState)
              .field("organUserType", &MobileLoginInfo::organUserType)
              .field("rqstate", &MobileLoginInfo::rqstate)
              .field("algorithmState", &MobileLoginInfo::algorithmState, 0)
              .field("annualState", &MobileLoginInfo::annualState, 0)
              .field("annualMark", &MobileLoginInfo::annualMark, QString())
              .field("state", &MobileLoginInfo::state, 1)
              .writeOrder(
                  { "list",          "token",           "realName",      "userId",
                    "futuresUserId", "mailNo",          "mobile",        "mobileNo",
                    "mobileType",    "riskAuthState",   "examineStatus", "mail",
                    "male",          "grantLoginState", "organUserType", "rqstate",
                    "annualState",   "annualMark",      "state",         "algorithmState" });
    return s;
}
