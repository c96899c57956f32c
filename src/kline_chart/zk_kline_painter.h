#pragma once
// The candle pane of the K-line chart: candles of the visible bars with the MA5, MA10 and MA30
// lines, the price scale and, while the pointer is over the chart, a cross-hair with a price
// tag. The static layer and the hover layer can be painted apart, so that the pane can keep
// the first as a picture and repaint only the second on pointer moves.

#include <QStringList>
#include <functional>

#include "kline_chart/kline_pane_painter.h"

class ZkKLinePainter : public KLinePanePainter
{
public:
    // Reports the cross-hair bar and the close of the bar before it (0 for the first bar).
    using OnSelect = std::function<void(const KLineInfo &bar, double preClose)>;

    ZkKLinePainter(const KLineChartParamInfo *paramInfo, bool isHover, double scale,
                   double scrollOffset, double crossX, double marginRatio, OnSelect onSelect = {});

    // Frame, grid, candles, average lines and price labels.
    void paintLayer(QPainter &painter, const QSizeF &size) override;
    // Cross-hair, dot, price tag and top text.
    void paintHover(QPainter &painter, const QSizeF &size) override;

    // Price range of the last paint (after the margins).
    double maxValue() const { return m_range.max; }
    double minValue() const { return m_range.min; }
    bool hasRange() const { return m_range.valid; }
    // Texts of the last paint: the price labels (top, middle, bottom) and the top text.
    const QStringList &priceLabels() const { return m_priceLabels; }
    const QString &topText() const { return m_topText; }

    // The price tag's text: the shortest decimal text that reads back as the close.
    static QString priceTagText(double close);

private:
    bool prepare(const QSizeF &size);
    void drawCrossLine(QPainter &painter);
    void drawTopText(QPainter &painter);

    double m_marginRatio;
    OnSelect m_onSelect;

    KLineGeometry::Range m_range;
    QStringList m_priceLabels;
    QString m_topText;
};
