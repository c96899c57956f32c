/*
 * Ties the notice reply to its keys; "data" has an empty list as its fallback, while code and msg
 * have none.
 */
#include "services/bean/resp_message.h"

const codec::Schema<RespMessage> &RespMessage::schema()
{
    static const auto s = codec::Schema<RespMessage>()
                              .field("code", &RespMessage::code)
                              .field("data", &RespMessage::data, {})
                              .field("msg", &RespMessage::msg);
    return s;
}
