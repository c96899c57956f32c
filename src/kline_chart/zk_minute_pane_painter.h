#pragma once
// What the three minute-chart painters share: the chart's values they are built with, the time
// axis and pointer lookup, the point selected by the cross-hair, and the two layers of a paint:
// the base (frame, grid, lines, bars, scale labels), which the pointer never changes, and the
// overlay (cross-hair and top text).

#include <limits>
#include <QColor>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/zk_minute_geometry.h"
#include "kline_chart/zk_minute_lookup.h"

class QPainter;

// The chart's state as one paint sees it.
struct ZkMinutePaintState
{
    const MinuteChartParamInfo *paramInfo = nullptr;
    const ZkMinuteLookup *lookup = nullptr;
    std::optional<ZkMinuteRange> range;
    bool isShowCross = false;
    double crossX = 0;
    bool isShowChange = true;
    // Receives the point under the cross-hair.
    std::function<void(const MinuteInfo &)> onSelect;
};

class ZkMinutePanePainter
{
public:
    virtual ~ZkMinutePanePainter() = default;

    // Base and overlay.
    void paint(QPainter &painter, const QSizeF &size);
    virtual void paintBase(QPainter &painter, const QSizeF &size) = 0;
    virtual void paintOverlay(QPainter &painter, const QSizeF &size) = 0;

    // False when the chart has nothing to draw (no points, no slots, no range or no room).
    bool canDraw(const QSizeF &size) const;

    // Axis operations with the slot width of a pane `paneWidth` wide.
    int getIndex(double x, double paneWidth) const;
    std::optional<int> getIndexxx(double x, double paneWidth) const;

    // The point of the last cross-hair (kept for the top text).
    const std::optional<MinuteInfo> &selectedInfo() const { return m_selectedInfo; }
    // The top text of the last paint, its runs joined.
    const QString &topText() const { return m_topText; }

protected:
    explicit ZkMinutePanePainter(ZkMinutePaintState state);

    const QList<MinuteInfo> &points() const { return m_state.paramInfo->minuteList; }
    int totalMinutes() const { return m_state.paramInfo->totalMinutes; }
    double slotWidth(double paneWidth) const;

    // Selects the point under the cross-hair and returns the x of its slot's middle; none when
    // that point has no slot (no line is drawn then).
    std::optional<double> selectCross(double paneWidth);
    // The point of the top text: the selected one while the cross-hair shows, else the last.
    const MinuteInfo &shownPoint() const;

    // Dashed lines: dashes from t + 5 to t + 10 for t = 0, 10, … while t < length − 10.
    static void drawHorizontalDashes(QPainter &painter, double x0, double y, double length);
    static void drawVerticalDashes(QPainter &painter, double x, double y0, double length);
    // The vertical cross-hair line.
    static void drawCrossLine(QPainter &painter, double x, double y0, double y1);

    // A top line: the time text from x, then for each item a rounded square of its colour
    // (its top at squareTop, 10 px after the previous text) and its text 16 px after the
    // square's left edge. The texts are vertically centred on textCentre. An item that would
    // end past `right` (the labels of the right gutter) is left out, and so are the ones after
    // it: a narrow chart shows the first items whole.
    struct TopItem
    {
        QRgb square;
        QString text;
    };
    void drawTopLine(QPainter &painter, double x, double textCentre, double squareTop,
                     const QString &lead, const QList<TopItem> &items, int pixelSize = 12,
                     double right = std::numeric_limits<double>::infinity());

    ZkMinutePaintState m_state;
    std::optional<MinuteInfo> m_selectedInfo;
    QString m_topText;
};
