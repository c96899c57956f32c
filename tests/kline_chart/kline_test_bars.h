#pragma once
// Bar lists for the K-line chart tests.

#include <QColor>
#include <QImage>
#include <QList>
#include <memory>

#include "kline_chart/k_line_chart_param_info.h"

namespace klinetest {

// n bars with closes rising and falling around 10, one bar a day from 2 January 2024, each
// with its indicators computed.
QList<KLineInfo> waveBars(int n, bool withIndicators = true);
// n bars whose open, close, high and low are all `price`, volume `volume`, no indicators.
QList<KLineInfo> flatBars(int n, double price, qint64 volume = 1000);
std::shared_ptr<KLineChartParamInfo> param(QList<KLineInfo> bars, int decimals = 2,
                                           int selectedType = 1);

// A transparent image of the given size.
QImage canvas(int width, int height);
// True when some pixel of column x between y0 and y1 lies within `tolerance` of `color`
// in every channel.
bool columnHas(const QImage &image, int x, int y0, int y1, const QColor &color, int tolerance = 40);
bool sameColor(const QColor &a, const QColor &b, int tolerance = 0);

} // namespace klinetest
