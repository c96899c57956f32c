#pragma once
// Fields of the deal-summary sub-page: the range and filter of the last load and its rows.

#include <QList>
#include <QString>

#include "services/bean/stock_hz_info_model.h"

struct OrderHzRecordState
{
    QString startDate;
    QString endDate;
    QString codeOrname;
    QList<StockHzInfoModel> hzList;
};
