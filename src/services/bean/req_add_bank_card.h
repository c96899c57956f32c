#pragma once
// Adding or changing a personal bank card; a bank outside the list ("QTYH") has no region.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqAddBankCard
{
    std::optional<QString> id;
    QString cardNo;
    QString bankCode;
    QString branchName;
    std::optional<QString> country;
    std::optional<QString> province;
    std::optional<QString> city;
    QString code;

    QUORVEX_RECORD(ReqAddBankCard)
};
