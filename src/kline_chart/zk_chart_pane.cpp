/*
 * Paints a pane in two layers and passes the pointer's position to the chart. Each paint builds a
 * painter from the chart's state, reuses the kept base pixmap while revision, size, pixel ratio
 * and theme match, and draws the overlay on top. A new revision is noticed only during a paint, so
 * update() must still be called when the data change.
 */
#include "kline_chart/zk_chart_pane.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "common/tool/theme_utils.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "kline_chart/zk_minute_line_painter.h"
#include "kline_chart/zk_rsi_painter.h"
#include "kline_chart/zk_vol_painter.h"

ZkChartPane::ZkChartPane(Kind kind, ZkMinuteLineChart *chart)
    : QWidget(chart)
    , m_kind(kind)
    , m_chart(chart)
{
    // Without tracking, Qt sends move events only while a button is held, and a hovering pointer
    // would not be reported.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

ZkChartPane::~ZkChartPane() = default;

std::unique_ptr<ZkMinutePanePainter> ZkChartPane::makePainter() const
{
    ZkMinutePaintState state = m_chart->paintState();
    switch (m_kind) {
    case Kind::Price:
        return std::make_unique<ZkMinuteLinePainter>(std::move(state));
    case Kind::Volume:
        return std::make_unique<ZkVolPainter>(std::move(state));
    case Kind::Rsi:
        break;
    }
    return std::make_unique<ZkRSIPainter>(std::move(state));
}

void ZkChartPane::paintEvent(QPaintEvent *)
{
    // Cleared before the early return, so that a pane that cannot draw does not keep reporting the
    // text and point of an earlier paint.
    m_topText.clear();
    m_selectedInfo.reset();
    const std::unique_ptr<ZkMinutePanePainter> chartPainter = makePainter();
    const QSizeF paneSize = size();
    if (size().isEmpty() || !chartPainter->canDraw(paneSize))
        return;
    const BaseKey key { m_chart->revision(), size(), devicePixelRatioF(), ThemeUtils::isDark() };
    if (!m_baseKey || *m_baseKey != key) {
        // A base of the same size is drawn again in the same storage (a new day's point
        // arrives every minute, a pushed quote more often): a fresh pixmap of a full pane is
        // megabytes of new pages each time.
        const QSize pixels = size() * key.ratio;
        if (m_base.size() != pixels)
            m_base = QPixmap(pixels);
        m_base.setDevicePixelRatio(key.ratio);
        // Reused storage still holds the previous base, which would show through the new one.
        m_base.fill(Qt::transparent);
        QPainter basePainter(&m_base);
        chartPainter->paintBase(basePainter, paneSize);
        m_baseKey = key;
        ++m_basePaints;
    }
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), m_base);
    chartPainter->paintOverlay(painter, paneSize);
    m_topText = chartPainter->topText();
    m_selectedInfo = chartPainter->selectedInfo();
}

void ZkChartPane::mouseMoveEvent(QMouseEvent *event)
{
    m_chart->hovered(event->position().x(), false);
}

void ZkChartPane::enterEvent(QEnterEvent *event) { m_chart->hovered(event->position().x(), true); }

void ZkChartPane::leaveEvent(QEvent *) { m_chart->left(); }

void ZkChartPane::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Font, palette and style are not part of BaseKey, so only dropping the key makes the next
        // paint redraw the base with them.
        m_baseKey.reset();
        update();
        break;
    case QEvent::LanguageChange:
        update(); // the top texts are translated at each paint
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
