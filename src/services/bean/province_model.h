/*
 * Holds its cities by value; the 0 default serves only records built in code, since reading
 * requires the key.
 */
#pragma once
// One province with its cities.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/city_model.h"

#include "services/bean/record_codec.h"

struct ProvinceModel
{
    QString label;
    qint64 value = 0;
    QList<CityModel> children;

    QUORVEX_RECORD(ProvinceModel)
};
