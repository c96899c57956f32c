/*
 * Ties the instrument id, held as text, to the key "id".
 */
#include "services/bean/req_min_change.h"

const codec::Schema<ReqMinChange> &ReqMinChange::schema()
{
    static const auto s = codec::Schema<ReqMinChange>().field("id", &ReqMinChange::id);
    return s;
}
