/*
 * Keeps one server entry as text, the port included; only svrType is a number, starting at 0.
 */
#pragma once
// One server of the services configuration.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ServicesConfigInfo
{
    QString cnfName;
    QString svrName;
    qint64 svrType = 0;
    QString svrAddr;
    QString svrPort;
    QString svrUser;
    QString svrPwd;
    QString remark;

    QUORVEX_RECORD(ServicesConfigInfo)
};
