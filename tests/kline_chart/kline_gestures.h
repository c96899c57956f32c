#pragma once
// A user's gestures on a K-line chart's candle pane, sent as the pane's own mouse events: a
// wheel step (zoom) and a drag to the right (back into history), then a tap on the indicator
// pane that moves to the next indicator.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "kline_chart/zk_kline_chart.h"

namespace testsupport {

inline void sendMouse(QWidget *pane, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, pane->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pane, &event);
}

// Zooms with one wheel step, scrolls back by a drag of `dragPx` and picks the next indicator.
inline void zoomScrollAndSelect(ZkKLineChart *chart, int dragPx = 200)
{
    QWidget *pane = chart->candlePane();
    const QPointF middle = QRectF(pane->rect()).center();
    QWheelEvent wheel(middle, pane->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &wheel);

    const QPointF start(pane->width() * 0.25, middle.y());
    sendMouse(pane, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        sendMouse(pane, QEvent::MouseMove, start + QPointF(dragPx * step / 10.0, 0),
                  Qt::LeftButton);
    sendMouse(pane, QEvent::MouseButtonRelease, start + QPointF(dragPx, 0), Qt::NoButton);

    QWidget *index = chart->indexPane();
    const QPointF centre = QRectF(index->rect()).center();
    sendMouse(index, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendMouse(index, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}

} // namespace testsupport
