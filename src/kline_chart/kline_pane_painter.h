#pragma once
// What the three K-line pane painters share: the chart values they are built with, the
// visible window of the pane being painted and the cross-hair bar they remember for their top
// text. A painter draws its static layer and its hover layer apart, so that a pane can keep
// the first as a picture.

#include <QSizeF>
#include <optional>

#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/kline_geometry.h"

class QPainter;

class KLinePanePainter
{
public:
    virtual ~KLinePanePainter() = default;

    // Both layers.
    void paint(QPainter &painter, const QSizeF &size);
    // Frame, grid, the bars or lines and the scale labels.
    virtual void paintLayer(QPainter &painter, const QSizeF &size) = 0;
    // Cross-hair and top text.
    virtual void paintHover(QPainter &painter, const QSizeF &size) = 0;

    const std::optional<KLineInfo> &crossBar() const { return m_crossBar; }

protected:
    KLinePanePainter(const KLineChartParamInfo *paramInfo, bool isHover, double scale,
                     double scrollOffset, double crossX);

    // The pane's size and window; false (draw nothing) with fewer than 2 bars.
    bool prepareWindow(const QSizeF &size);
    const QList<KLineInfo> &bars() const { return m_paramInfo->kLineList; }
    // The cross-hair bar of a lower pane (kept for the top text) and its window slot.
    int takeLowerCrossBar();
    // The bar of the top text: the cross-hair bar, else the newest bar of the list.
    const KLineInfo &shownBar() const { return m_crossBar ? *m_crossBar : bars().last(); }

    const KLineChartParamInfo *m_paramInfo;
    bool m_isHover;
    double m_scale;
    double m_scrollOffset;
    double m_crossX;

    KLineGeometry::Window m_window;
    double m_width = 0;
    double m_height = 0;
    std::optional<KLineInfo> m_crossBar;
};
