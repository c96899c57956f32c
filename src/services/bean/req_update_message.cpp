/*
 * Ties the joined notice ids and the new state to their keys; `state` starts at 0, so callers must
 * set it.
 */
#include "services/bean/req_update_message.h"

const codec::Schema<ReqUpdateMessage> &ReqUpdateMessage::schema()
{
    static const auto s = codec::Schema<ReqUpdateMessage>()
                              .field("id", &ReqUpdateMessage::id)
                              .field("state", &ReqUpdateMessage::state);
    return s;
}
