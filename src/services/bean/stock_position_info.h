#pragma once
// One position of the securities account, with the live figures that the profit-and-loss
// calculation keeps beside the server's values.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct StockPositionInfo
{
    QString no;
    QString contractNo;
    QString contractName;
    qint64 openType = 0;
    QString openTypeStr;
    double currentPrice = 0;
    double rangeNum = 0;
    double num = 0;
    QString currency;
    double avgPrice = 0;
    qint64 holdCount = 0;
    double holdYk = 0;
    qint64 availableCount = 0;
    QString marketCode;
    double totalValue = 0;
    qint64 stockId = 0;
    qint64 type = 0;
    QString innerCode;
    qint64 beginCount = 0;
    double hkdTotalValue = 0;
    qint64 stockType = 0;
    double marginRate = 0;
    double lastprice = 0;
    double todaybuyvalue = 0;

    // Value sold today, never in JSON: the sells of the day's deals of this instrument, which
    // the record itself does not carry. Today's profit and loss adds it back.
    double todaySellValue = 0;
    // Live figures, never in JSON: recomputed from each quote.
    double todayYk = 0;
    double ykRatio = 0;
    double hkdValue = 0;
    double hkdYk = 0;
    // The row selected in the positions tab.
    bool isSelected = false;

    QUORVEX_RECORD(StockPositionInfo)
};
