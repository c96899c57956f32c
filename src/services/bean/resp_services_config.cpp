/*
 * Ties the server list to its keys; unlike the other replies, the text is under "message", not
 * "msg", and the code is a number.
 */
#include "services/bean/resp_services_config.h"

const codec::Schema<RespServicesConfig> &RespServicesConfig::schema()
{
    static const auto s = codec::Schema<RespServicesConfig>()
                              .field("code", &RespServicesConfig::code)
                              .field("message", &RespServicesConfig::message)
                              .field("data", &RespServicesConfig::data);
    return s;
}
