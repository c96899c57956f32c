/*
 * Ties the login fields to their keys, two of which differ from the member names.
 */
#include "services/bean/req_email_login.h"

const codec::Schema<ReqEmailLogin> &ReqEmailLogin::schema()
{
    // The keys `login_type` and `entry_point` are in snake case; `entryPoint` starts as a JSON
    // null.
    static const auto s = codec::Schema<ReqEmailLogin>()
                              .field("email", &ReqEmailLogin::email)
                              .field("login_type", &ReqEmailLogin::loginType)
                              .field("captcha", &ReqEmailLogin::captcha)
                              .field("entry_point", &ReqEmailLogin::entryPoint);
    return s;
}
