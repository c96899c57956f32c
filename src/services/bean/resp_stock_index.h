#pragma once
// Reply of the instrument list, also the content of the instrument cache.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/stock_index_info.h"

#include "services/bean/record_codec.h"

struct RespStockIndex
{
    QList<StockIndexInfo> data;
    QString msg;
    QString code;

    // Gives each listed instrument (state 1) without a search key the key of its name, in one
    // conversion pass: the costly part of filing a large list. The instruments are shared, so
    // this may run on the thread that read the list, before it is handed over.
    void fillSearchKeys() const;

    QUORVEX_RECORD(RespStockIndex)
};
