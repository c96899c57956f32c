#pragma once
// Request of the provinces and cities of one country.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqProvinceCity
{
    QString id;

    QUORVEX_RECORD(ReqProvinceCity)
};
