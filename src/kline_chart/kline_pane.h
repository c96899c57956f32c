#pragma once
// One pane of the K-line chart. It keeps its static layer (frame, grid, candles, lines, bars,
// labels) as a picture keyed by what it depends on, paints the hover layer over it, and hands
// pointer input to the chart.

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <memory>

class KLinePanePainter;
class ZkKLineChart;

class KLinePane : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Candle, Volume, Indicator };

    KLinePane(Kind kind, ZkKLineChart *chart);

    Kind kind() const { return m_kind; }
    // How often the static layer was drawn anew (a hover move draws none).
    int layerPaints() const { return m_layerPaints; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct LayerKey
    {
        quint64 revision = 0;
        int start = -1;
        int count = -1;
        double scale = 0;
        QSize size;
        qreal ratio = 0;
        bool dark = false;
        int indicator = -1;
        bool operator==(const LayerKey &) const = default;
    };
    LayerKey layerKey() const;
    // The painter of this pane with the chart's values now.
    std::unique_ptr<KLinePanePainter> makePainter() const;

    Kind m_kind;
    ZkKLineChart *m_chart;
    QImage m_layer;
    LayerKey m_key;
    LayerKey m_lastKey;
    int m_layerPaints = 0;

    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    double m_lastX = 0;
    double m_gestureFactor = 1;
};
