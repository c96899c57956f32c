/*
 * Maps the JSON keys of the login record to its members through one schema that callers share by
 * reference.
 */
#include "services/bean/account_login_info.h"

const codec::Schema<AccountLoginInfo> &AccountLoginInfo::schema()
{
    // A function-local static is built once, on the first call, and lives until the program ends.
    // A new member needs its own field() entry here too.
    static const auto s = codec::Schema<AccountLoginInfo>()
                              .field("token", &AccountLoginInfo::token)
                              .field("type", &AccountLoginInfo::type)
                              .field("futuresUserId", &AccountLoginInfo::futuresUserId)
                              .field("accountNo", &AccountLoginInfo::accountNo)
                              .field("followNo", &AccountLoginInfo::followNo)
                              .field("accountCate", &AccountLoginInfo::accountCate)
                              .field("applyId", &AccountLoginInfo::applyId)
                              .field("expireRemind", &AccountLoginInfo::expireRemind)
                              .field("expireDate", &AccountLoginInfo::expireDate);
    return s;
}
