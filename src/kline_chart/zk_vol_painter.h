#pragma once
// The volume pane of the minute chart: one bar per minute filling its slot, coloured by the
// direction of the price, the volume scale on the right, the cross-hair and the volume and
// turnover of the selected minute.

#include <QColor>
#include <QStringList>

#include "kline_chart/zk_minute_pane_painter.h"

class ZkVolPainter : public ZkMinutePanePainter
{
public:
    explicit ZkVolPainter(ZkMinutePaintState state);

    void paintBase(QPainter &painter, const QSizeF &size) override;
    void paintOverlay(QPainter &painter, const QSizeF &size) override;

    // Rising when the price, written with `decimals` places, rose against the previous point
    // (the first against the previous close); an unchanged price falls.
    static bool isRising(const QList<MinuteInfo> &points, int i, double preClose, int decimals);

    // The scale labels of the last base paint, top then bottom.
    const QStringList &scaleLabels() const { return m_scaleLabels; }

private:
    QStringList m_scaleLabels;
};
