#pragma once
// Reply of the K-line bars, newest first. A code that is not text is kept in its text form.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/k_line_str_info.h"

#include "services/bean/record_codec.h"

struct RespStockKLine
{
    QString code;
    QList<KLineStrInfo> data;
    QString msg;

    QUORVEX_RECORD(RespStockKLine)
};
