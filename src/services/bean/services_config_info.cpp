/*
 * Maps the snake_case keys of a server entry to camelCase members, so svr_addr fills svrAddr. No
 * field is given a default here. The schema is built on the first call, and each later call
 * returns a reference to it.
 */
#include "services/bean/services_config_info.h"

const codec::Schema<ServicesConfigInfo> &ServicesConfigInfo::schema()
{
    static const auto s = codec::Schema<ServicesConfigInfo>()
                              .field("cnf_name", &ServicesConfigInfo::cnfName)
                              .field("svr_name", &ServicesConfigInfo::svrName)
                              .field("svr_type", &ServicesConfigInfo::svrType)
                              .field("svr_addr", &ServicesConfigInfo::svrAddr)
                              .field("svr_port", &ServicesConfigInfo::svrPort)
                              .field("svr_user", &ServicesConfigInfo::svrUser)
                              .field("svr_pwd", &ServicesConfigInfo::svrPwd)
                              .field("remark", &ServicesConfigInfo::remark);
    return s;
}
