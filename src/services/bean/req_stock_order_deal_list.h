#pragma once
// Request of the deals over a date range; unset fields are sent as null.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqStockOrderDealList
{
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> codeOrname;

    QUORVEX_RECORD(ReqStockOrderDealList)
};
