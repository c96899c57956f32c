/*
 * Maps the request to its two required keys; the id must be text, so a bare number is refused.
 */
#include "services/bean/req_add_optional.h"

const codec::Schema<ReqAddOptional> &ReqAddOptional::schema()
{
    static const auto s = codec::Schema<ReqAddOptional>()
                              .field("types", &ReqAddOptional::types)
                              .field("id", &ReqAddOptional::id);
    return s;
}
