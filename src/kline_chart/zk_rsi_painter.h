#pragma once
// The RSI pane of the minute chart: RSI(7) of the minute prices on a fixed 0 … 100 scale, the
// first session's start and the last session's end beneath it, the cross-hair and the RSI of
// the selected minute.

#include <QPainterPath>
#include <QStringList>

#include "kline_chart/zk_minute_pane_painter.h"

class ZkRSIPainter : public ZkMinutePanePainter
{
public:
    explicit ZkRSIPainter(ZkMinutePaintState state);

    void paintBase(QPainter &painter, const QSizeF &size) override;
    void paintOverlay(QPainter &painter, const QSizeF &size) override;

    // The start of the first session and the end of the last one in a trading-period string.
    static QStringList dayEnds(const QString &tradeTime);

    // What the last base paint drew.
    const QStringList &dateLabels() const { return m_dateLabels; }
    const QPainterPath &rsiPath() const { return m_rsiPath; }

private:
    QStringList m_dateLabels;
    QPainterPath m_rsiPath;
};
