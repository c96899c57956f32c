/*
 * Ties the group kind, 3 unless changed, and the instrument id to their keys.
 */
#include "services/bean/req_is_optional.h"

const codec::Schema<ReqIsOptional> &ReqIsOptional::schema()
{
    static const auto s = codec::Schema<ReqIsOptional>()
                              .field("types", &ReqIsOptional::types)
                              .field("id", &ReqIsOptional::id);
    return s;
}
