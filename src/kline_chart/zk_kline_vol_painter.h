#pragma once
// The volume pane of the K-line chart: one bar per visible candle on its own scale, a
// cross-hair line and the volume of the cross-hair bar (or of the newest bar) on top.

#include <QList>
#include <QRectF>
#include <QStringList>

#include "kline_chart/kline_pane_painter.h"

class ZkKLineVolPainter : public KLinePanePainter
{
public:
    ZkKLineVolPainter(const KLineChartParamInfo *paramInfo, bool isHover, double scale,
                      double scrollOffset, double crossX);

    // Frame, grid, bars and scale labels.
    void paintLayer(QPainter &painter, const QSizeF &size) override;
    // Cross-hair line and top text.
    void paintHover(QPainter &painter, const QSizeF &size) override;

    double maxVol() const { return m_maxVol; }
    // Texts of the last paint: the scale labels (top, bottom) and the top text.
    const QStringList &labels() const { return m_labels; }
    // Where they were drawn, in pane coordinates.
    const QList<QRectF> &labelBoxes() const { return m_labelBoxes; }
    const QString &shownTopText() const { return m_topText; }

    // "VOL：" with the abbreviated volume and two blanks.
    static QString topText(qint64 volume);

private:
    bool prepare(const QSizeF &size);

    double m_maxVol = 100;
    QStringList m_labels;
    QList<QRectF> m_labelBoxes;
    QString m_topText;
};
