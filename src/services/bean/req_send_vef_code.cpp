/*
 * Ties the address and the kind of code to their keys; both are text and start empty, so callers
 * fill them.
 */
#include "services/bean/req_send_vef_code.h"

const codec::Schema<ReqSendVefCode> &ReqSendVefCode::schema()
{
    static const auto s = codec::Schema<ReqSendVefCode>()
                              .field("email", &ReqSendVefCode::email)
                              .field("type", &ReqSendVefCode::type);
    return s;
}
