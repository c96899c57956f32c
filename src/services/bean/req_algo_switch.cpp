/*
 * Builds on first call the one schema tying "status" to its member.
 */
#include "services/bean/req_algo_switch.h"

const codec::Schema<ReqAlgoSwitch> &ReqAlgoSwitch::schema()
{
    static const auto s = codec::Schema<ReqAlgoSwitch>().field("status", &ReqAlgoSwitch::status);
    return s;
}
