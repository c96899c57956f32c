/*
 * Binds a city's two JSON keys to the members; neither key has a fallback.
 */
#include "services/bean/city_model.h"

const codec::Schema<CityModel> &CityModel::schema()
{
    static const auto s = codec::Schema<CityModel>()
                              .field("label", &CityModel::label)
                              .field("value", &CityModel::value);
    return s;
}
