/*
 * Paints one chart pane and turns its mouse, wheel and gesture events into calls on the chart.
 * Each paint reads the chart's current values, through makePainter for the drawing and through
 * layerKey to decide whether the kept picture still fits. A left press may become a drag once the
 * pointer has moved far enough; the release then ends it as a drag or, without such a move, as a
 * tap. During a drag the chart gets dragStarted, dragUpdated and dragEnded in that order.
 */
#include "kline_chart/kline_pane.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include "common/tool/theme_utils.h"
#include "kline_chart/zk_kline_chart.h"
#include "kline_chart/zk_kline_index_painter.h"
#include "kline_chart/zk_kline_painter.h"
#include "kline_chart/zk_kline_vol_painter.h"

KLinePane::KLinePane(Kind kind, ZkKLineChart *chart)
    : QWidget(chart)
    , m_kind(kind)
    , m_chart(chart)
{
    // Without tracking, moves arrive only while a button is down, and the cross-hair could not
    // follow a free pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

// Equal keys let paintEvent reuse the picture. The cross-hair position stays out, since it belongs
// to the hover layer and would force a new picture at each move.
KLinePane::LayerKey KLinePane::layerKey() const
{
    const KLineGeometry::Window window = m_chart->paneWindow(this);
    LayerKey key;
    key.revision = m_chart->revision();
    // The window stands in for the raw scroll offset: at scale 1, visibleWindow gives the same
    // bars for offsets 31 and 38, so a drag within one slot keeps the key.
    key.start = window.start;
    key.count = window.count;
    key.scale = m_chart->scale();
    key.size = size();
    key.ratio = devicePixelRatioF();
    key.dark = ThemeUtils::isDark();
    // The other panes use -1, so a switch of indicator leaves their pictures valid.
    key.indicator = m_kind == Kind::Indicator ? m_chart->indicatorIndex() : -1;
    return key;
}

std::unique_ptr<KLinePanePainter> KLinePane::makePainter() const
{
    const KLineChartParamInfo *info = m_chart->paramInfo();
    const bool hover = m_chart->isHover();
    const double scale = m_chart->scale();
    const double offset = m_chart->scrollOffset();
    const double crossX = m_chart->crossX();
    switch (m_kind) {
    case Kind::Candle:
        // The callback leads back into the chart, so painting the candle pane can itself call
        // select.
        return std::make_unique<ZkKLinePainter>(
            info, hover, scale, offset, crossX, m_chart->options().marginRatio,
            [chart = m_chart](const KLineInfo &bar, double preClose) {
                chart->select(bar, preClose);
            });
    case Kind::Volume:
        return std::make_unique<ZkKLineVolPainter>(info, hover, scale, offset, crossX);
    case Kind::Indicator:
        break;
    }
    return std::make_unique<ZkKLineIndexPainter>(info, hover, scale, offset, crossX,
                                                 m_chart->indicatorType());
}

void KLinePane::paintEvent(QPaintEvent *)
{
    if (size().isEmpty())
        return;
    const std::unique_ptr<KLinePanePainter> chartPainter = makePainter();
    const QSizeF paneSize = size();
    const LayerKey key = layerKey();
    const bool cached = !m_layer.isNull() && key == m_key;
    QPainter painter(this);
    // A layer is kept once a hover repaints an unchanged pane; a paint that changes the layer
    // (drag, zoom, new data) or comes without a cross-hair draws straight onto the pane.
    if (!cached && !(m_chart->isHover() && key == m_lastKey)) {
        m_lastKey = key;
        chartPainter->paint(painter, paneSize);
        return;
    }
    if (!cached) {
        // A layer of the same size is drawn again in the same storage: a new one of a full
        // pane is megabytes of fresh pages to fault in at each zoom or scroll under the pointer.
        const QSize pixels = size() * key.ratio;
        // The image is measured in device pixels: a 300 x 200 pane at ratio 1.5 needs 450 x 300.
        // Setting the ratio below lets the painter go on in pane coordinates.
        if (m_layer.size() != pixels)
            m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(key.ratio);
        // Reused storage still holds the previous picture.
        m_layer.fill(Qt::transparent);
        QPainter layerPainter(&m_layer);
        chartPainter->paintLayer(layerPainter, paneSize);
        m_key = key;
        ++m_layerPaints;
    }
    m_lastKey = key;
    painter.drawImage(QPointF(0, 0), m_layer);
    // With a cached layer this runs on a painter whose paintLayer was not called, so paintHover
    // must not rely on anything paintLayer leaves in it.
    chartPainter->paintHover(painter, paneSize);
}

void KLinePane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position();
    m_lastX = m_pressPos.x();
    event->accept();
}

void KLinePane::mouseMoveEvent(QMouseEvent *event)
{
    const double x = event->position().x();
    if (m_pressed && !m_dragging
        && std::abs(x - m_pressPos.x()) >= QApplication::startDragDistance()) {
        m_dragging = true;
        m_chart->dragStarted(this);
        // Counting from the press keeps the distance moved before the drag began: pressed at 100
        // and recognised at 112, the first update is 12.
        m_lastX = m_pressPos.x();
    }
    if (m_dragging) {
        m_chart->dragUpdated(x - m_lastX);
        m_lastX = x;
    }
    // The cross-hair stays under the pointer, while it drags as much as after.
    m_chart->hovered(this, x, false);
}

void KLinePane::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button while the left one is held does not end the drag.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        m_chart->dragEnded();
        m_chart->hovered(this, event->position().x(), false);
    } else {
        m_chart->tapped(this);
    }
}

void KLinePane::wheelEvent(QWheelEvent *event)
{
    if (m_kind != Kind::Candle) {
        // An ignored wheel event travels on to the parent widget.
        event->ignore();
        return;
    }
    m_chart->wheelStep(event->angleDelta().y());
    event->accept();
}

void KLinePane::enterEvent(QEnterEvent *event)
{
    m_chart->hovered(this, event->position().x(), true);
}

void KLinePane::leaveEvent(QEvent *) { m_chart->left(); }

bool KLinePane::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture && m_kind != Kind::Candle) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            m_gestureFactor = 1;
            m_chart->scaleStarted();
            return true;
        case Qt::ZoomNativeGesture:
            // Each event carries an increment, so two of 0.1 make 1.21, the factor since the
            // gesture began.
            m_gestureFactor *= 1 + gesture->value();
            m_chart->scaleUpdated(m_gestureFactor);
            return true;
        case Qt::EndNativeGesture:
            m_chart->scaleEnded();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}
