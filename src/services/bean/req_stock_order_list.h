#pragma once
// Request of today's orders or of the order records; unset fields are sent as null.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqStockOrderList
{
    std::optional<qint64> cancel;
    std::optional<qint64> type;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> codeOrname;
    std::optional<qint64> algoId;

    QUORVEX_RECORD(ReqStockOrderList)
};
