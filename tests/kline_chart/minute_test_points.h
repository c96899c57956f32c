#pragma once
// Minute points and chart parameters for the minute chart tests (local times of 5 January 2024;
// call charttest::pinTimeZone first).

#include <QList>
#include <QString>
#include <memory>

#include "kline_chart/minute_chart_param_info.h"

namespace minutetest {

// One point at hh:mm on 5 January 2024; the average defaults to the price.
MinuteInfo point(int hour, int minute, double price, qint64 volume = 1000, double avgPrice = -1);
// One point per minute of every session, in time order (a session past midnight runs into
// 6 January), prices walking around `base`; `count` < 0 for all of them.
QList<MinuteInfo> fullDay(const QString &tradeTime, int count = -1, double base = 10);
// The parameters of a chart: the map and slot count from the sessions, change fields filled
// from the previous close and RSI(7) computed.
std::shared_ptr<MinuteChartParamInfo> param(QList<MinuteInfo> points, const QString &tradeTime,
                                            std::optional<double> preClose = 10, int decimals = 2);

} // namespace minutetest
