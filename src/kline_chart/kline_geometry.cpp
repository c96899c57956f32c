/*
 * Computes where bars, cross-hair, information box and values fall in the panes, from plain
 * numbers and without any state. visibleWindow comes first: the slot functions work on its result,
 * and the range functions index the bar list with it unchecked, so a window must belong to the
 * list it is used with. Range::y then turns a value into a height within the pane.
 */
#include "kline_chart/kline_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KLineGeometry {

// Counts the whole slots that fit, then steps back from the newest bar. With 100 bars, a 570 px
// pane, scale 1 and offset 35, 50 bars fit, 3 are skipped and start is 47.
Window visibleWindow(int barCount, double paneWidth, double scale, double scrollOffset)
{
    Window window;
    window.slot = slotWidth(scale);
    if (barCount <= 0 || !(window.slot > 0))
        return window;
    const double fit = std::floor((paneWidth - kSideMargins) / window.slot);
    // Clamped before the cast, so count stays within 0 and barCount and the bound for backBars is
    // never negative.
    window.count = int(std::clamp(fit, 0.0, double(barCount)));
    const double back = std::floor(drawable(scrollOffset) / window.slot);
    const int backBars = int(std::clamp(back, 0.0, double(barCount - window.count)));
    window.start = barCount - window.count - backBars;
    return window;
}

// 100 bars on 500 px at scale 1 give 50 * 10 + 200 = 700, while 10 bars give -200, a bound that
// draggedOffset treats as 0.
double maxScrollOffset(int barCount, double chartWidth, double scale)
{
    const double slot = slotWidth(scale);
    return (barCount - std::floor(chartWidth / slot)) * slot + 200;
}

double draggedOffset(double offset, double dx, double maxOffset)
{
    // std::clamp needs its bounds in order, so a negative maximum is raised to 0 first.
    return std::clamp(offset + dx, 0.0, std::max(0.0, maxOffset));
}

double candleCrossX(double pointerX, double offsetX, double chartWidth)
{
    if (pointerX >= chartWidth + offsetX)
        return chartWidth + offsetX;
    return pointerX - offsetX;
}

double lowerCrossX(double pointerX, double chartWidth)
{
    // No lower bound is applied: a pointer at 4 gives -6, which lowerCrossSlot clamps.
    const double x = pointerX - kLeftMargin;
    return x >= chartWidth ? chartWidth : x;
}

namespace {
int rawSlot(double crossX, double slot)
{
    // At slot width 10, x = 47 gives trunc(3.7) - 1 = 2. Near the left margin the result is -1 or
    // less, so both callers clamp it.
    return int(std::trunc((crossX - kLeftMargin) / slot)) - 1;
}
} // namespace

int candleCrossSlot(double crossX, const Window &window)
{
    // An empty window would put the clamp's upper bound at -1. The 0 returned here does not mean
    // that a bar exists.
    if (window.count <= 0)
        return 0;
    return std::clamp(rawSlot(crossX, window.slot), 0, window.count - 1);
}

int lowerCrossSlot(double crossX, const Window &window, double paneWidth, int barCount)
{
    const double plot = paneWidth - kSideMargins;
    const double x = std::clamp(crossX, 0.0, std::max(0.0, plot + kLeftMargin));
    int k = std::clamp(rawSlot(x, window.slot), 0, 780);
    // Bounded by the bar count and not by window.count, so start + slot can pass the end of the
    // list; takeLowerCrossBar caps the sum.
    return std::max(0, std::min(k, barCount - 1));
}

double clampScale(double scale) { return std::clamp(scale, kMinScale, kMaxScale); }

double wheelScale(double baseScale, int angleDeltaY)
{
    const double step = angleDeltaY > 0 ? 0.1 : -0.1;
    double scale = baseScale + step;
    // Wheel steps move in tenths; keep them on tenths so twelve steps from 1 land on 2.2.
    const double tenths = std::round(scale * 10) / 10;
    // A scale left between tenths by a pinch, such as 1.234, keeps its fraction.
    if (std::abs(scale - tenths) < 1e-9)
        scale = tenths;
    return clampScale(scale);
}

double pinchScale(double baseScale, double factor)
{
    if (!std::isfinite(factor) || factor <= 0)
        return clampScale(baseScale);
    return clampScale(baseScale * factor);
}

QPointF infoBoxPosition(double crossX, double chartWidth, double paneWidth)
{
    // The box goes to the side away from the cross-hair. The 60 at the right is the label column,
    // kSideMargins less kLeftMargin.
    if (crossX > chartWidth / 2)
        return { kLeftMargin, kInfoBoxTop };
    return { paneWidth - 60 - kInfoBoxWidth, kInfoBoxTop };
}

double drawable(double value) { return std::isfinite(value) ? value : 0.0; }

double Range::y(double value, double height) const
{
    const double span = max - min;
    if (!valid || !(span != 0) || !std::isfinite(span))
        return height / 2;
    // y grows downwards: for a range of 10 to 20 over 100 px, 20 maps to 0, 15 to 50 and 10 to
    // 100.
    const double y = height * (1 - (drawable(value) - min) / span);
    return std::isfinite(y) ? y : height / 2;
}

Range priceRange(const QList<KLineInfo> &bars, const Window &window, double marginRatio)
{
    double max = 0;
    double min = std::numeric_limits<double>::infinity();
    for (int i = window.start; i < window.start + window.count; ++i) {
        const KLineInfo &bar = bars[i];
        for (double v : { bar.high, bar.ma5, bar.ma10, bar.ma20, bar.ma30 })
            max = std::max(max, drawable(v));
        for (double v : { bar.low, bar.ma5, bar.ma10, bar.ma20, bar.ma30 }) {
            v = drawable(v);
            // Zeros, such as an average left at its default, would drag the bottom of the scale
            // down to 0.
            if (v > 0)
                min = std::min(min, v);
        }
    }
    Range range;
    if (!std::isfinite(min))
        return range; // nothing above 0 in view: no scale
    // A single price gets an artificial span: 10 becomes 9.9 to 10.1.
    if (max == min) {
        min = min * 0.99;
        max = max * 1.01;
    }
    const double margin = (max - min) * drawable(marginRatio);
    range.max = max + margin;
    range.min = min - margin;
    range.valid = std::isfinite(range.max) && std::isfinite(range.min);
    return range;
}

double volumeMax(const QList<KLineInfo> &bars, const Window &window)
{
    double max = 0;
    for (int i = window.start; i < window.start + window.count; ++i)
        max = std::max(max, double(bars[i].volume));
    return max == 0 ? 100 : max;
}

Range indicatorRange(ZkKLineVolType kind, const QList<KLineInfo> &bars, const Window &window)
{
    Range range;
    range.valid = true;
    if (kind == ZkKLineVolType::RSI) {
        range.max = 100;
        range.min = 0;
        return range;
    }
    // Starting at 0 keeps the upper bound from going below 0: values of -3 to -1 give a range of
    // -3 to 0.
    double max = 0;
    double min = 9999999999.0;
    auto take = [&](double high, double low) {
        max = std::max(max, drawable(high));
        min = std::min(min, drawable(low));
    };
    for (int i = window.start; i < window.start + window.count; ++i) {
        const KLineInfo &bar = bars[i];
        switch (kind) {
        case ZkKLineVolType::MACD:
            for (double v : { bar.macd, bar.dif, bar.dea })
                take(v, v);
            break;
        case ZkKLineVolType::KDJ:
            for (double v : { bar.k, bar.d, bar.j })
                take(v, v);
            break;
        case ZkKLineVolType::BOLL:
            take(bar.high, bar.low);
            take(bar.bollUp, bar.bollLow);
            break;
        case ZkKLineVolType::RSI:
            break;
        }
    }
    range.max = max;
    range.min = min;
    return range;
}

} // namespace KLineGeometry
