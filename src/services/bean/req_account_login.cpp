/*
 * Maps the login request; the member's default of 3 does not excuse an absent type when reading.
 */
#include "services/bean/req_account_login.h"

const codec::Schema<ReqAccountLogin> &ReqAccountLogin::schema()
{
    static const auto s = codec::Schema<ReqAccountLogin>()
                              .field("type", &ReqAccountLogin::type)
                              .field("account", &ReqAccountLogin::account)
                              .field("pwd", &ReqAccountLogin::pwd);
    return s;
}
