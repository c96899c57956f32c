#pragma once
// One row of the deal summary; every value is kept as text.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct StockHzInfoModel
{
    QString cny;
    QString code;
    QString commodityid;
    QString marketCode;
    QString date;
    QString money;
    QString name;
    QString num;
    QString price;
    QString tradeType;
    QString tradeTypeName;
    QString yk;
    QString innerCode;

    QUORVEX_RECORD(StockHzInfoModel)
};
