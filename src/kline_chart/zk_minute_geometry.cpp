/*
 * Turns minutes and prices into pane coordinates and derives a day's axes. The functions hold no
 * state: getMinMax builds the range once, and getY then relies on it having a maximum above its
 * minimum.
 */
#include "kline_chart/zk_minute_geometry.h"

#include <algorithm>
#include <cmath>

namespace ZkMinuteGeometry {

double plotWidth(double paneWidth) { return paneWidth - kLeftGutter - kRightGutter; }

double slotWidth(double plotWidth, int totalMinutes)
{
    // The negated comparison also turns away NaN. A plot 480 wide with 240 minutes gives slots of
    // 2 px, so slot 10 starts at x = 90 and has its middle at 91.
    if (totalMinutes <= 0 || !(plotWidth > 0) || !std::isfinite(plotWidth))
        return 0;
    return plotWidth / totalMinutes;
}

double getX(int slot, double slotWidth) { return kLeftGutter + slot * slotWidth + slotWidth / 2; }

double getVolX(int slot, double slotWidth) { return kLeftGutter + slot * slotWidth; }

double getY(double plotHeight, double price, const ZkMinuteRange &range)
{
    // The pane's y grows downwards: the maximum price lands on 0 and the minimum on plotHeight.
    return plotHeight * (1 - (price - range.minPrice) / (range.maxPrice - range.minPrice));
}

double crossHairX(double crossX, double plotWidth)
{
    if (!(crossX > 0))
        return 0;
    return std::min(crossX, plotWidth + kLeftGutter);
}

std::optional<ZkMinuteRange> getMinMax(const QList<MinuteInfo> &points,
                                       std::optional<double> preClose, double marginRatio)
{
    if (points.isEmpty() || !preClose || !std::isfinite(*preClose) || !(*preClose > 0))
        return std::nullopt;
    ZkMinuteRange range;
    for (const MinuteInfo &point : points) {
        range.maxPrice = std::max({ range.maxPrice, point.price, point.avgPrice });
        range.minPrice = std::min({ range.minPrice, point.price, point.avgPrice });
        range.maxVolume = std::max(range.maxVolume, point.volume);
    }
    if (!std::isfinite(range.maxPrice) || !std::isfinite(range.minPrice))
        return std::nullopt;
    // A flat day at the previous close would give d = 0 and an axis without height, so the range
    // is widened by 1% each way.
    if (range.maxPrice == range.minPrice) {
        range.minPrice *= 0.99;
        range.maxPrice *= 1.01;
    }
    if (range.maxVolume == 0)
        range.maxVolume = 100;
    // The larger deviation is used on both sides, which keeps the previous close in the middle.
    // With p = 10, prices from 9.8 to 10.5 and a ratio of 0.08, d is 0.5, maxPercent 5 and the
    // margin 0.08, so the axis runs from 9.42 to 10.58.
    const double p = *preClose;
    const double d = std::max(std::abs(range.maxPrice - p), std::abs(range.minPrice - p));
    range.maxPercent = 100 * d / p;
    const double margin = 2 * d * marginRatio;
    range.maxPrice = p + d + margin;
    range.minPrice = p - d - margin;
    // All prices 0 on a positive previous close still leave d = p, so the axis has height.
    if (!(range.maxPrice > range.minPrice) || !std::isfinite(range.maxPercent))
        return std::nullopt;
    return range;
}

} // namespace ZkMinuteGeometry
