/*
 * Both keys must hold text; a rate sent as a JSON number is rejected.
 */
#include "services/bean/rate_info.h"

const codec::Schema<RateInfo> &RateInfo::schema()
{
    static const auto s
        = codec::Schema<RateInfo>().field("name", &RateInfo::name).field("value", &RateInfo::value);
    return s;
}
