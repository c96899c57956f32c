#pragma once
// One order of the securities account (today's orders and the order records).

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct StockOrderListInfo
{
    qint64 userId = 0;
    qint64 orderNo = 0;
    QString contractNo;
    qint64 tradeFlag = 0;
    QString tradeFlagStr;
    qint64 priceType = 0;
    double orderPrice = 0;
    double avgPrice = 0;
    qint64 orderAmount = 0;
    qint64 dealAmount = 0;
    QString orderDate;
    QString contractName;
    QString currency;
    QString status;
    QString statusStr;
    qint64 type = 0;
    QString typeStr;
    qint64 marketType = 0;
    qint64 stockId = 0;
    QString marketCode;
    QString innerCode;
    QString dModifyTime;
    qint64 businessType = 0;

    // The row's tick in the multi-select of today's orders; never in JSON.
    bool isSelected = false;

    QUORVEX_RECORD(StockOrderListInfo)
};
