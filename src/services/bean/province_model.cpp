/*
 * Ties a province to its JSON keys, all required; a bad third city is reported under a path
 * beginning "children[2]".
 */
#include "services/bean/province_model.h"

const codec::Schema<ProvinceModel> &ProvinceModel::schema()
{
    static const auto s = codec::Schema<ProvinceModel>()
                              .field("label", &ProvinceModel::label)
                              .field("value", &ProvinceModel::value)
                              .field("children", &ProvinceModel::children);
    return s;
}
