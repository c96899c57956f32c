/*
 * Ties the three fields of the phone change to their keys; `mobileType` is text, so a country
 * entry's id must be given as text.
 */
#include "services/bean/req_modify_mobile.h"

const codec::Schema<ReqModifyMobile> &ReqModifyMobile::schema()
{
    static const auto s = codec::Schema<ReqModifyMobile>()
                              .field("mobile", &ReqModifyMobile::mobile)
                              .field("mobileType", &ReqModifyMobile::mobileType)
                              .field("code", &ReqModifyMobile::code);
    return s;
}
