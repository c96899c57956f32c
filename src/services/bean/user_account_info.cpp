/*
 * Maps the four account keys to optional texts. `status` is text too, and an empty optional keeps
 * an absent value apart from empty text.
 */
#include "services/bean/user_account_info.h"

const codec::Schema<UserAccountInfo> &UserAccountInfo::schema()
{
    static const auto s = codec::Schema<UserAccountInfo>()
                              .field("accountNo", &UserAccountInfo::accountNo)
                              .field("accountType", &UserAccountInfo::accountType)
                              .field("statusStr", &UserAccountInfo::statusStr)
                              .field("status", &UserAccountInfo::status);
    return s;
}
