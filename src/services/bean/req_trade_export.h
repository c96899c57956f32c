#pragma once
// Parameters of the record-export links of the history; unset fields are sent as null.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqTradeExport
{
    std::optional<QString> dateStart;
    std::optional<QString> dateEnd;
    std::optional<QString> codeOrName;
    std::optional<QString> userid;

    QUORVEX_RECORD(ReqTradeExport)
};
