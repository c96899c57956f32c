#pragma once
// The arithmetic of the minute chart's panes: plot area, slot width, a point's x, a price's y
// and the price and volume ranges of a day. Plain functions, so that the panes and the tests
// share one definition.

#include <QList>
#include <QtGlobal>
#include <limits>
#include <optional>

#include "kline_chart/minute_info.h"

// The price and volume axes of one day, computed when the host rebuilds the chart.
struct ZkMinuteRange
{
    double maxPrice = 0;
    double minPrice = std::numeric_limits<double>::infinity();
    // Largest deviation of a price or average from the previous close, in percent.
    double maxPercent = 0;
    qint64 maxVolume = 0;
};

namespace ZkMinuteGeometry {

// Price labels on the left, percentage and volume labels on the right.
inline constexpr double kLeftGutter = 70;
inline constexpr double kRightGutter = 60;

// Width of the plot area of a pane `paneWidth` wide.
double plotWidth(double paneWidth);
// Width of one minute slot; 0 when there is no slot or no room.
double slotWidth(double plotWidth, int totalMinutes);
// Middle of a slot (price and RSI panes).
double getX(int slot, double slotWidth);
// Left edge of a slot (volume bars).
double getVolX(int slot, double slotWidth);
// y of a price in a plot `plotHeight` high.
double getY(double plotHeight, double price, const ZkMinuteRange &range);
// The pointer x the cross-hair uses: at most the plot's right edge, 0 for 0 or less.
double crossHairX(double crossX, double plotWidth);

// The axes of a day, symmetric around the previous close with `marginRatio` of headroom. None
// without points or without a positive previous close: the chart then draws nothing.
std::optional<ZkMinuteRange> getMinMax(const QList<MinuteInfo> &points,
                                       std::optional<double> preClose, double marginRatio);

} // namespace ZkMinuteGeometry
