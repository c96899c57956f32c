#pragma once
// Reply of the unit-assets list: one row per currency.

#include <QList>
#include <QString>

#include "services/bean/unit_asset_info.h"
#include "services/bean/record_codec.h"

struct RespUnitAsset
{
    QString code;
    QList<UnitAssetInfo> data;
    QString msg;

    QUORVEX_RECORD(RespUnitAsset)
};
