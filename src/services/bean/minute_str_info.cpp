/*
 * Describes a record that carries its minute points as one text.
 */
#include "services/bean/minute_str_info.h"

const codec::Schema<MinuteStrInfo> &MinuteStrInfo::schema()
{
    static const auto s
        = codec::Schema<MinuteStrInfo>().field("strkline", &MinuteStrInfo::strkline);
    return s;
}
