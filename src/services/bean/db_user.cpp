/*
 * Describes the stored user row, derives its column list from that description, and builds a row
 * from a login result. The schema is the single source for both JSON keys and columns, so a member
 * added only to the struct reaches neither. A new member also needs its line in
 * fromMobileLoginInfo(), or it stays absent after a login.
 */
#include "services/bean/db_user.h"

#include "services/bean/mobile_login_info.h"

const codec::Schema<DBUser> &DBUser::schema()
{
    static const auto s = codec::Schema<DBUser>()
                              .field("realName", &DBUser::realName)
                              .field("userId", &DBUser::userId)
                              .field("mailNo", &DBUser::mailNo)
                              .field("mobile", &DBUser::mobile)
                              .field("mobileNo", &DBUser::mobileNo)
                              .field("mobileType", &DBUser::mobileType)
                              .field("riskAuthState", &DBUser::riskAuthState)
                              .field("examineStatus", &DBUser::examineStatus)
                              .field("mail", &DBUser::mail)
                              .field("male", &DBUser::male)
                              .field("grantLoginState", &DBUser::grantLoginState)
                              .field("organUserType", &DBUser::organUserType)
                              .field("rqstate", &DBUser::rqstate)
                              .field("annualState", &DBUser::annualState)
                              .field("annualMark", &DBUser::annualMark)
                              .field("state", &DBUser::state)
                              .field("algorithmState", &DBUser::algorithmState);
    return s;
}

const QStringList &DBUser::columns()
{
    // Encodes a default record to get its keys. This relies on toJson() writing absent fields too,
    // since nothing is set in that record.
    static const QStringList keys = DBUser().toJson().keys();
    return keys;
}

DBUser DBUser::fromMobileLoginInfo(const MobileLoginInfo &info)
{
    // The login's `list`, `token` and `futuresUserId` are left out of the row. If the login has no
    // userId, the result counts as isEmpty().
    DBUser user;
    user.userId = info.userId;
    user.realName = info.realName;
    user.mobile = info.mobile;
    user.mobileNo = info.mobileNo;
    user.mail = info.mail;
    user.examineStatus = info.examineStatus;
    user.male = info.male;
    user.riskAuthState = info.riskAuthState;
    user.mobileType = info.mobileType;
    user.mailNo = info.mailNo;
    user.grantLoginState = info.grantLoginState;
    user.organUserType = info.organUserType;
    user.rqstate = info.rqstate;
    // The annual fields, `state` and `algorithmState` are plain values in the login record, so
    // here they are always set, if only to its defaults.
    user.annualState = info.annualState;
    user.annualMark = info.annualMark;
    user.state = info.state;
    user.algorithmState = info.algorithmState;
    return user;
}
