/*
 * Names the three keys of the unit-assets reply for the codec, in a schema kept for the program's
 * lifetime.
 */
#include "services/bean/resp_unit_asset.h"

const codec::Schema<RespUnitAsset> &RespUnitAsset::schema()
{
    static const auto s = codec::Schema<RespUnitAsset>()
                              .field("code", &RespUnitAsset::code)
                              .field("data", &RespUnitAsset::data)
                              .field("msg", &RespUnitAsset::msg);
    return s;
}
