/*
 * Ties the login reply's parts to their keys; the account details under "data" are a record of
 * their own, nested here.
 */
#include "services/bean/resp_account_login.h"

const codec::Schema<RespAccountLogin> &RespAccountLogin::schema()
{
    static const auto s = codec::Schema<RespAccountLogin>()
                              .field("code", &RespAccountLogin::code)
                              .field("msg", &RespAccountLogin::msg)
                              .field("data", &RespAccountLogin::data);
    return s;
}
