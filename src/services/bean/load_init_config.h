#pragma once
// The account-opening selection lists. Read from "banktype"/"countrytype", written as
// "bankTypeList"/"countryTypeList": a written map cannot be read back.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/load_bank_type.h"
#include "services/bean/load_country_type.h"

#include "services/bean/record_codec.h"

struct LoadInitConfig
{
    QList<LoadBankType> bankTypeList;
    QList<LoadCountryType> countryTypeList;

    QUORVEX_RECORD(LoadInitConfig)
};
