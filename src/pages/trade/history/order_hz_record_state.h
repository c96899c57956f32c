#pragma once
// Fields of the deal-summary sub-page: the range and filter of the last load and its rows.

#include <QList>

#include "pages/trade/history/history_range.h"
#include "services/bean/stock_hz_info_model.h"

struct OrderHzRecordState : HistoryRange
{
    QList<StockHzInfoModel> hzList;
};
