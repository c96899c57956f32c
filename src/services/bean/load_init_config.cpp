/*
 * Binds the two lists under different read and write names. Each writeAs() belongs to the field()
 * directly before it, so keep the pairs together.
 */
#include "services/bean/load_init_config.h"

const codec::Schema<LoadInitConfig> &LoadInitConfig::schema()
{
    static const auto s = codec::Schema<LoadInitConfig>()
                              .field("banktype", &LoadInitConfig::bankTypeList)
                              .writeAs("bankTypeList")
                              .field("countrytype", &LoadInitConfig::countryTypeList)
                              .writeAs("countryTypeList");
    return s;
}
