#pragma once
// One city of a province in the bank-card address pickers.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct CityModel
{
    QString label;
    qint64 value = 0;

    QUORVEX_RECORD(CityModel)
};
