#pragma once
// The volume pane of the K-line chart: one bar per visible candle on its own scale, a
// cross-hair line and the volume of the cross-hair bar (or of the newest bar) on top.

#include <QSizeF>
#include <QStringList>
#include <optional>

#include "kline_chart/kline_geometry.h"
#include "kline_chart/k_line_chart_param_info.h"

class QPainter;

class ZkKLineVolPainter
{
public:
    ZkKLineVolPainter(const KLineChartParamInfo *paramInfo, bool isHover, double scale,
                      double scrollOffset, double crossX);

    void paint(QPainter &painter, const QSizeF &size);
    // Frame, grid, bars and scale labels.
    void paintLayer(QPainter &painter, const QSizeF &size);
    // Cross-hair line and top text.
    void paintHover(QPainter &painter, const QSizeF &size);

    double maxVol() const { return m_maxVol; }
    const std::optional<KLineInfo> &crossBar() const { return m_crossBar; }
    // Texts of the last paint: the scale labels (top, bottom) and the top text.
    const QStringList &labels() const { return m_labels; }
    const QString &shownTopText() const { return m_topText; }

    // "VOL：" with the abbreviated volume and two blanks.
    static QString topText(qint64 volume);

private:
    bool prepare(const QSizeF &size);

    const KLineChartParamInfo *m_paramInfo;
    bool m_isHover;
    double m_scale;
    double m_scrollOffset;
    double m_crossX;

    KLineGeometry::Window m_window;
    double m_maxVol = 100;
    double m_width = 0;
    double m_height = 0;
    std::optional<KLineInfo> m_crossBar;
    QStringList m_labels;
    QString m_topText;
};
