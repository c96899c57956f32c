#pragma once
// Request of the deal summary over a date range; unset fields are sent as null.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqStockOrderHzList
{
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> codeOrname;
    std::optional<QString> userid;

    QUORVEX_RECORD(ReqStockOrderHzList)
};
