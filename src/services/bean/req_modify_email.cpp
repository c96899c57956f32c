/*
 * Ties the new address to the key "mail", not "email" as in the login request, and the code to
 * "code".
 */
#include "services/bean/req_modify_email.h"

const codec::Schema<ReqModifyEmail> &ReqModifyEmail::schema()
{
    static const auto s = codec::Schema<ReqModifyEmail>()
                              .field("mail", &ReqModifyEmail::mail)
                              .field("code", &ReqModifyEmail::code);
    return s;
}
