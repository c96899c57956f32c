/*
 * Binds an index quote's code, price and changes to same-named keys; the change values are read,
 * not computed here.
 */
#include "services/bean/index_info.h"

const codec::Schema<IndexInfo> &IndexInfo::schema()
{
    static const auto s = codec::Schema<IndexInfo>()
                              .field("code", &IndexInfo::code)
                              .field("lastPrice", &IndexInfo::lastPrice)
                              .field("changeValue", &IndexInfo::changeValue)
                              .field("changeRate", &IndexInfo::changeRate);
    return s;
}
