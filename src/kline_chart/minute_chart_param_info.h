#pragma once
// What the minute chart is drawn from: the day's points, the previous close, the trading
// sessions and the minute-to-slot map of the time axis.

#include <QList>
#include <QString>
#include <optional>

#include "kline_chart/minute_info.h"
#include "kline_chart/zk_minute_map.h"

struct MinuteChartParamInfo
{
    // The points in time order.
    QList<MinuteInfo> minuteList;
    // Previous close: centre of the price axis and base of each point's change.
    std::optional<double> preClose;
    // Trading sessions, "HH:MM-HH:MM" joined by "|".
    QString tradeTime;
    // Number of minute slots of the trading day (width of the time axis).
    int totalMinutes = 0;
    // Price decimals of the chart's price labels and texts.
    int decimals = 2;
    // Minute of the day → slot of the time axis, built from tradeTime.
    std::optional<ZkMinuteMap> minuteMap;
};
