/*
 * Ties the watch-list reply to its keys; a code that is not text is kept as text, and msg falls
 * back to empty.
 */
#include "services/bean/resp_optional_list.h"

const codec::Schema<RespOptionalList> &RespOptionalList::schema()
{
    static const auto s = codec::Schema<RespOptionalList>()
                              .text("code", &RespOptionalList::code)
                              .field("data", &RespOptionalList::data)
                              .field("msg", &RespOptionalList::msg, QString());
    return s;
}
