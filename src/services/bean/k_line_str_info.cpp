/*
 * Describes a record whose whole content is one text key.
 */
#include "services/bean/k_line_str_info.h"

const codec::Schema<KLineStrInfo> &KLineStrInfo::schema()
{
    static const auto s = codec::Schema<KLineStrInfo>().field("strkline", &KLineStrInfo::strkline);
    return s;
}
