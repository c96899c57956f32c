/*
 * Ties the reply's optional code and message and the nested user record to their keys, with no
 * fallback values given.
 */
#include "services/bean/resp_email_login.h"

const codec::Schema<RespEmailLogin> &RespEmailLogin::schema()
{
    static const auto s = codec::Schema<RespEmailLogin>()
                              .field("code", &RespEmailLogin::code)
                              .field("msg", &RespEmailLogin::msg)
                              .field("data", &RespEmailLogin::data);
    return s;
}
