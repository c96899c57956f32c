#pragma once
// What the K-line chart is drawn from: the bars (oldest first), the price decimals and the
// period tab the bars belong to.

#include <QList>

#include "kline_chart/k_line_info.h"

struct KLineChartParamInfo
{
    QList<KLineInfo> kLineList;
    // Decimals of the candle pane's price labels, moving-average texts and information box.
    int decimals = 2;
    // Period tab 1..6; 6 is daily (dates are labelled without the time of day).
    int selectedType = 1;
};
