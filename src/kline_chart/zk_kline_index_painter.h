#pragma once
// The indicator pane of the K-line chart: MACD, KDJ, BOLL or RSI of the visible bars on its
// own scale, the dates of the window's first and last bar, a cross-hair with a date tag and
// the current values on top.

#include <QStringList>

#include "kline_chart/kline_pane_painter.h"
#include "kline_chart/zk_kline_vol_type.h"

class ZkKLineIndexPainter : public KLinePanePainter
{
public:
    ZkKLineIndexPainter(const KLineChartParamInfo *paramInfo, bool isHover, double scale,
                        double scrollOffset, double crossX, ZkKLineVolType kind);

    // Dates, frame, grid, the indicator and its scale labels.
    void paintLayer(QPainter &painter, const QSizeF &size) override;
    // Cross-hair with its date tag, and top text.
    void paintHover(QPainter &painter, const QSizeF &size) override;

    double maxValue() const { return m_range.max; }
    double minValue() const { return m_range.min; }
    // Texts of the last paint: scale labels (max, min), dates (first, last bar of the window),
    // the three runs of the top text and the cross-hair's date tag.
    const QStringList &labels() const { return m_labels; }
    const QStringList &dates() const { return m_dates; }
    const QStringList &shownTopTexts() const { return m_topTexts; }
    const QString &dateTag() const { return m_dateTag; }

    // "yyyy/MM/dd HH:mm" in local time; the date alone for daily bars (selectedType 6).
    static QString dateText(qint64 time, int selectedType);
    // The three runs of the top text (label, value with 2 places, two blanks) of a bar.
    static QStringList topTexts(ZkKLineVolType kind, const KLineInfo &bar);

private:
    bool prepare(const QSizeF &size);
    void drawMACD(QPainter &painter, double q);
    void drawKDJ(QPainter &painter, double q);
    void drawBOLL(QPainter &painter, double q);
    void drawRSI(QPainter &painter, double q);

    ZkKLineVolType m_kind;
    KLineGeometry::Range m_range;
    QStringList m_labels;
    QStringList m_dates;
    QStringList m_topTexts;
    QString m_dateTag;
};
