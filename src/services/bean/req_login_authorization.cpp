/*
 * Ties the password digest to the key "pwd" in a schema shared by all requests.
 */
#include "services/bean/req_login_authorization.h"

const codec::Schema<ReqLoginAuthorization> &ReqLoginAuthorization::schema()
{
    static const auto s
        = codec::Schema<ReqLoginAuthorization>().field("pwd", &ReqLoginAuthorization::pwd);
    return s;
}
