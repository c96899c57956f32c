#pragma once
// One bank type of the account-opening selection lists.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct LoadBankType
{
    qint64 id = 0;
    QString name;
    QString code;
    qint64 sort = 0;

    QUORVEX_RECORD(LoadBankType)
};
