#pragma once
// The K-line chart's geometry as plain arithmetic: the visible window of bars, the scroll
// bound, the bar under the cross-hair, zoom steps, the information box's place and the value
// ranges of the three panes. Painters and the chart widget share these, and tests call them
// with numbers.

#include <QList>
#include <QPointF>

#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/zk_kline_vol_type.h"

namespace KLineGeometry {

// Left margin before the plot area and the label column after it (70 px together).
constexpr double kLeftMargin = 10;
constexpr double kSideMargins = 70;
constexpr double kMinScale = 0.5;
constexpr double kMaxScale = 2.2;
constexpr double kInfoBoxWidth = 112;
constexpr double kInfoBoxHeight = 134;
constexpr double kInfoBoxTop = 30;

// Width of one bar's slot at a zoom factor.
inline double slotWidth(double scale) { return 10 * scale; }

// The bars a pane of a given width shows: `count` bars from `start`, oldest at the left.
struct Window
{
    int count = 0;
    int start = 0;
    double slot = 10;
    // Centre x of window slot i.
    double centre(int i) const { return kLeftMargin + i * slot + slot / 2; }
    bool contains(int bar) const { return bar >= start && bar < start + count; }
};

Window visibleWindow(int barCount, double paneWidth, double scale, double scrollOffset);

// Upper bound of the scroll offset; may be 0 or below when every bar fits.
double maxScrollOffset(int barCount, double chartWidth, double scale);
// The offset after a horizontal drag by dx (to the right reveals older bars).
double draggedOffset(double offset, double dx, double maxOffset);

// Cross-hair x from a pointer x within the candle pane / a lower pane.
double candleCrossX(double pointerX, double offsetX, double chartWidth);
double lowerCrossX(double pointerX, double chartWidth);
// The window slot of the cross-hair: one slot left of the slot holding crossX.
int candleCrossSlot(double crossX, const Window &window);
int lowerCrossSlot(double crossX, const Window &window, double paneWidth, int barCount);

// One wheel step: towards the user (dy <= 0, or a horizontal-only event) zooms out.
double wheelScale(double baseScale, int angleDeltaY);
// A pinch: the scale at its start times the gesture's factor.
double pinchScale(double baseScale, double factor);
double clampScale(double scale);

// Top-left of the information box in the candle pane.
QPointF infoBoxPosition(double crossX, double chartWidth, double paneWidth);

// A value read from a bar for drawing: NaN and infinities draw as 0.
double drawable(double value);

// A value range of a pane and its mapping to y over a plot height. An unusable range (no
// value above 0 on the candle pane) draws nothing; equal bounds map every value to the middle.
struct Range
{
    double max = 0;
    double min = 0;
    bool valid = false;
    double y(double value, double height) const;
};

Range priceRange(const QList<KLineInfo> &bars, const Window &window, double marginRatio);
double volumeMax(const QList<KLineInfo> &bars, const Window &window);
Range indicatorRange(ZkKLineVolType kind, const QList<KLineInfo> &bars, const Window &window);

} // namespace KLineGeometry
