/*
 * Ties the receiving address to the key "email" in a schema built on first use.
 */
#include "services/bean/req_send_email_captcha.h"

const codec::Schema<ReqSendEmailCaptcha> &ReqSendEmailCaptcha::schema()
{
    static const auto s
        = codec::Schema<ReqSendEmailCaptcha>().field("email", &ReqSendEmailCaptcha::email);
    return s;
}
