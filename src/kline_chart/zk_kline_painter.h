#pragma once
// The candle pane of the K-line chart: candles of the visible bars with the MA5, MA10 and MA30
// lines, the price scale and, while the pointer is over the chart, a cross-hair with a price
// tag. The static layer and the hover layer can be painted apart, so that the pane can keep
// the first as a picture and repaint only the second on pointer moves.

#include <QSizeF>
#include <QStringList>
#include <functional>
#include <optional>

#include "kline_chart/kline_geometry.h"
#include "kline_chart/k_line_chart_param_info.h"

class QPainter;

class ZkKLinePainter
{
public:
    // Reports the cross-hair bar and the close of the bar before it (0 for the first bar).
    using OnSelect = std::function<void(const KLineInfo &bar, double preClose)>;

    ZkKLinePainter(const KLineChartParamInfo *paramInfo, bool isHover, double scale,
                   double scrollOffset, double crossX, double marginRatio,
                   OnSelect onSelect = {});

    // Both layers.
    void paint(QPainter &painter, const QSizeF &size);
    // Frame, grid, candles, average lines and price labels.
    void paintLayer(QPainter &painter, const QSizeF &size);
    // Cross-hair, dot, price tag and top text.
    void paintHover(QPainter &painter, const QSizeF &size);

    // Price range of the last paint (after the margins).
    double maxValue() const { return m_range.max; }
    double minValue() const { return m_range.min; }
    bool hasRange() const { return m_range.valid; }
    const std::optional<KLineInfo> &crossBar() const { return m_crossBar; }
    // Texts of the last paint: the price labels (top, middle, bottom) and the top text.
    const QStringList &priceLabels() const { return m_priceLabels; }
    const QString &topText() const { return m_topText; }

    // The price tag's text: the shortest decimal text that reads back as the close.
    static QString priceTagText(double close);

private:
    bool prepare(const QSizeF &size);
    void drawCrossLine(QPainter &painter);
    void drawTopText(QPainter &painter);

    const KLineChartParamInfo *m_paramInfo;
    bool m_isHover;
    double m_scale;
    double m_scrollOffset;
    double m_crossX;
    double m_marginRatio;
    OnSelect m_onSelect;

    KLineGeometry::Window m_window;
    KLineGeometry::Range m_range;
    double m_width = 0;
    double m_height = 0;
    std::optional<KLineInfo> m_crossBar;
    QStringList m_priceLabels;
    QString m_topText;
};
