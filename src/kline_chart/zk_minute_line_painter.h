#pragma once
// The price pane of the minute chart: last price and average price against the session time
// axis, price labels on the left, change-percentage labels on the right, the cross-hair with
// its dot and the top text of the selected minute.

#include <QPainterPath>
#include <QStringList>

#include "kline_chart/zk_minute_pane_painter.h"

class ZkMinuteLinePainter : public ZkMinutePanePainter
{
public:
    explicit ZkMinuteLinePainter(ZkMinutePaintState state);

    void paintBase(QPainter &painter, const QSizeF &size) override;
    void paintOverlay(QPainter &painter, const QSizeF &size) override;

    // y of a price in the pane `plotHeight` high.
    double getY(double plotHeight, double price) const;

    // What the last base paint drew: labels top to bottom and the two paths.
    const QStringList &leftLabels() const { return m_leftLabels; }
    const QStringList &rightLabels() const { return m_rightLabels; }
    const QPainterPath &pricePath() const { return m_pricePath; }
    const QPainterPath &avgPath() const { return m_avgPath; }

private:
    void drawBorder(QPainter &painter, double plotWidth, double height);
    void drawDashLine(QPainter &painter, double plotWidth, double height);
    void drawLineChart(QPainter &painter, double paneWidth, double height);
    void drawLeftText(QPainter &painter, double height);
    void drawRightText(QPainter &painter, double paneWidth, double height);
    void drawCrossLine(QPainter &painter, double paneWidth, double height);
    void drawTopText(QPainter &painter, double paneWidth);

    QStringList m_leftLabels;
    QStringList m_rightLabels;
    QPainterPath m_pricePath;
    QPainterPath m_avgPath;
};
