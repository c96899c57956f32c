/*
 * Ties the paging fields and the state filter to their keys; an untouched request has size 0, so
 * callers set it.
 */
#include "services/bean/req_message.h"

const codec::Schema<ReqMessage> &ReqMessage::schema()
{
    static const auto s = codec::Schema<ReqMessage>()
                              .field("start", &ReqMessage::start)
                              .field("size", &ReqMessage::size)
                              .field("state", &ReqMessage::state);
    return s;
}
