/*
 * Binds a watch-list entry to its keys, each named like its member. No key is given a fallback, in
 * contrast to schemas such as FundDetailsInfo, where `type` falls back to 0. The zeros in the
 * struct are therefore only the starting values of a fresh record, not substitutes for keys that
 * are missing.
 */
#include "services/bean/optional_info.h"

const codec::Schema<OptionalInfo> &OptionalInfo::schema()
{
    static const auto s = codec::Schema<OptionalInfo>()
                              .field("id", &OptionalInfo::id)
                              .field("name", &OptionalInfo::name)
                              .field("code", &OptionalInfo::code)
                              .field("innerCode", &OptionalInfo::innerCode)
                              .field("marketNo", &OptionalInfo::marketNo)
                              .field("type", &OptionalInfo::type)
                              .field("lastPrice", &OptionalInfo::lastPrice)
                              .field("closePrice", &OptionalInfo::closePrice)
                              .field("riseNum", &OptionalInfo::riseNum)
                              .field("risePercent", &OptionalInfo::risePercent)
                              .field("state", &OptionalInfo::state)
                              .field("modifyTime", &OptionalInfo::modifyTime)
                              .field("stockType", &OptionalInfo::stockType);
    return s;
}
