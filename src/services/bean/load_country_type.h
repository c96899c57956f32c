#pragma once
// One country or region of the account-opening selection lists.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct LoadCountryType
{
    qint64 id = 0;
    QString name {};
    QString enName {};
    qint64 parentAreaId = 0;
    QString areaCode {};
    QString countryCode {};

    QUORVEX_RECORD(LoadCountryType)
};
