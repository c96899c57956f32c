/*
 * Maps mostly snake_case keys to camelCase members, such as "parent_area_id" to `parentAreaId`.
 * Only `id` is registered through truncated(); `parentAreaId` is also a qint64 but uses the
 * ordinary field().
 */
#include "services/bean/load_country_type.h"

const codec::Schema<LoadCountryType> &LoadCountryType::schema()
{
    static const auto s = codec::Schema<LoadCountryType>()
                              .truncated("id", &LoadCountryType::id)
                              .field("name", &LoadCountryType::name)
                              .field("en_name", &LoadCountryType::enName)
                              .field("parent_area_id", &LoadCountryType::parentAreaId)
                              .field("area_code", &LoadCountryType::areaCode)
                              .field("country_code", &LoadCountryType::countryCode);
    return s;
}
