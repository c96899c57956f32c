#pragma once
// The deciphered services configuration: the list of servers.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/services_config_info.h"

#include "services/bean/record_codec.h"

struct RespServicesConfig
{
    qint64 code = 0;
    QString message;
    QList<ServicesConfigInfo> data;

    QUORVEX_RECORD(RespServicesConfig)
};
