#pragma once
// One pane of the minute chart. It keeps its base layer (frame, grid, lines or bars, scale
// labels) as a picture for the chart's data, its size and the theme, paints the cross-hair and
// top text over it, and reports the pointer to the chart.

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "kline_chart/minute_info.h"

class ZkMinuteLineChart;
class ZkMinutePanePainter;

class ZkChartPane : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Price, Volume, Rsi };

    ZkChartPane(Kind kind, ZkMinuteLineChart *chart);
    ~ZkChartPane() override;

    Kind kind() const { return m_kind; }
    // The painter of this pane with the chart's state now.
    std::unique_ptr<ZkMinutePanePainter> makePainter() const;

    // What the last paint showed: its top text and the point its cross-hair selected.
    const QString &topText() const { return m_topText; }
    const std::optional<MinuteInfo> &selectedInfo() const { return m_selectedInfo; }
    // How often the base layer was drawn anew (a hover move draws none).
    int basePaints() const { return m_basePaints; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct BaseKey
    {
        quint64 revision = 0;
        QSize size;
        qreal ratio = 0;
        bool dark = false;
        bool operator==(const BaseKey &) const = default;
    };

    Kind m_kind;
    ZkMinuteLineChart *m_chart;
    QPixmap m_base;
    std::optional<BaseKey> m_baseKey;
    int m_basePaints = 0;
    QString m_topText;
    std::optional<MinuteInfo> m_selectedInfo;
};
