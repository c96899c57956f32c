/*
 * Ties the country's id, held as text, to the key "id".
 */
#include "services/bean/req_province_city.h"

const codec::Schema<ReqProvinceCity> &ReqProvinceCity::schema()
{
    static const auto s = codec::Schema<ReqProvinceCity>().field("id", &ReqProvinceCity::id);
    return s;
}
