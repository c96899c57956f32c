/*
 * Ties the group kind and the instrument id to their keys; a request left at its defaults carries
 * kind 3.
 */
#include "services/bean/req_delete_optional.h"

const codec::Schema<ReqDeleteOptional> &ReqDeleteOptional::schema()
{
    static const auto s = codec::Schema<ReqDeleteOptional>()
                              .field("types", &ReqDeleteOptional::types)
                              .field("id", &ReqDeleteOptional::id);
    return s;
}
