/*
 * Stacks the candle, volume and indicator panes in one widget and keeps the zoom, scroll position,
 * cross-hair and indicator choice they share. State changes that show on screen end in rebuild(),
 * which renews the scroll bound, looks up the bar under the cross-hair, places the information box
 * and asks the panes to repaint. Drag movement is ignored while the pinch flag is set, and pinch
 * updates while the drag flag is set. New or changed bars take the same path and also raise the
 * revision.
 */
#include "kline_chart/zk_kline_chart.h"

#include <QVBoxLayout>
#include <cmath>

#include "common/tool/theme_utils.h"
#include "kline_chart/candle_info_view.h"
#include "kline_chart/kline_pane.h"

using namespace KLineGeometry;

namespace {
const ZkKLineVolType kIndicatorTypes[]
    = { ZkKLineVolType::MACD, ZkKLineVolType::KDJ, ZkKLineVolType::BOLL, ZkKLineVolType::RSI };
// Must equal the length of the array above, because tapped() wraps the array index by it.
constexpr int kIndicatorCount = 4;
} // namespace

ZkKLineChart::ZkKLineChart(std::shared_ptr<const KLineChartParamInfo> paramInfo,
                           const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_paramInfo(std::move(paramInfo))
    , m_options(options)
{
    m_candlePane = new KLinePane(KLinePane::Kind::Candle, this);
    m_volumePane = new KLinePane(KLinePane::Kind::Volume, this);
    m_indexPane = new KLinePane(KLinePane::Kind::Indicator, this);
    m_candlePane->setMinimumHeight(0);
    m_volumePane->setFixedHeight(int(std::lround(options.volHeight)));
    m_indexPane->setFixedHeight(int(std::lround(options.indexHeight)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the candle pane the height left over by the two fixed panes.
    layout->addWidget(m_candlePane, 1);
    layout->addWidget(m_volumePane);
    layout->addWidget(m_indexPane);

    m_infoView = new CandleInfoView(m_candlePane);
    // The box only shows the bar: the pointer over it still moves the cross-hair (a child
    // without mouse tracking would swallow the pane's hover moves).
    m_infoView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_infoView->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(int(options.volHeight + options.indexHeight));
    // A theme switch redraws every pane from the new palette.
    connect(ThemeUtils::instance(), &ThemeUtils::rebuilt, this, &ZkKLineChart::rebuild);
    // The widget is not visible yet, so this call leaves m_chartWidth at 0; showEvent() rebuilds
    // once the window's width can be used.
    rebuild();
}

ZkKLineChart::~ZkKLineChart() = default;

QSize ZkKLineChart::sizeHint() const
{
    const double height = m_options.mainHeight + m_options.volHeight + m_options.indexHeight;
    // An infinite width cannot be converted to int, so 800 stands in; the default options give 800
    // by 620 (350 + 120 + 150).
    const double width = std::isfinite(m_options.width) ? m_options.width : 800;
    return { int(width), int(height) };
}

void ZkKLineChart::setParamInfo(std::shared_ptr<const KLineChartParamInfo> paramInfo)
{
    m_paramInfo = std::move(paramInfo);
    // Raised only when bars change; pointer moves rebuild without touching it.
    ++m_revision;
    rebuild();
}

void ZkKLineChart::refresh()
{
    ++m_revision;
    rebuild();
}

ZkKLineVolType ZkKLineChart::indicatorType() const { return kIndicatorTypes[m_indicatorIndex]; }

Window ZkKLineChart::paneWindow(const QWidget *pane) const
{
    const int count = m_paramInfo ? int(m_paramInfo->kLineList.size()) : 0;
    return visibleWindow(count, pane->width(), m_scale, m_scrollOffset);
}

QWidget *ZkKLineChart::candlePane() const { return m_candlePane; }
QWidget *ZkKLineChart::volumePane() const { return m_volumePane; }
QWidget *ZkKLineChart::indexPane() const { return m_indexPane; }

void ZkKLineChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    rebuild();
}

void ZkKLineChart::rebuild()
{
    // Until the chart measures itself it assumes the given width, or the window's.
    if (m_chartWidth == 0 && isVisible()) {
        const double windowWidth = window()->width();
        if (std::isfinite(m_options.width)) {
            m_chartWidth = m_options.width;
            m_offsetX = (windowWidth - m_chartWidth) / 2;
        } else {
            m_chartWidth = windowWidth;
            m_offsetX = 0;
        }
    }
    const int count = m_paramInfo ? int(m_paramInfo->kLineList.size()) : 0;
    // Depends on bar count, width and zoom, so it is renewed on each rebuild before dragUpdated()
    // uses it again.
    m_maxScrollOffset = KLineGeometry::maxScrollOffset(count, m_chartWidth, m_scale);

    if (m_isHover && count >= 2) {
        const QList<KLineInfo> &bars = m_paramInfo->kLineList;
        const Window w = paneWindow(m_candlePane);
        // Looked up on each rebuild, so the selection follows the cross-hair when a scroll, zoom
        // or quote puts another bar under it.
        const int index = w.start + candleCrossSlot(m_crossX, w);
        if (index >= 0 && index < count)
            select(bars[index], index > 0 ? bars[index - 1].close : 0);
    }
    placeInfoView();
    m_candlePane->update();
    m_volumePane->update();
    m_indexPane->update();
}

void ZkKLineChart::measure() { m_chartWidth = width(); }

void ZkKLineChart::select(const KLineInfo &bar, double preClose)
{
    // Held as a copy, so the box can still be filled after the bars are replaced.
    m_selectedBar = bar;
    m_selectedPreClose = preClose;
    m_infoView->setBar(m_selectedBar, m_paramInfo ? m_paramInfo->decimals : 2, preClose);
}

void ZkKLineChart::placeInfoView()
{
    m_infoView->setBar(m_selectedBar, m_paramInfo ? m_paramInfo->decimals : 2, m_selectedPreClose);
    if (!m_isHover) {
        m_infoView->hide();
        return;
    }
    const QPointF at = infoBoxPosition(m_crossX, m_chartWidth, m_candlePane->width());
    m_infoView->move(int(std::lround(at.x())), int(std::lround(at.y())));
    m_infoView->show();
    m_infoView->raise();
}

void ZkKLineChart::dragStarted(const KLinePane *pane)
{
    m_isDragging = true;
    if (pane == m_candlePane)
        measure();
    rebuild();
}

void ZkKLineChart::dragUpdated(double dx)
{
    if (m_isScaling)
        return;
    m_scrollOffset = draggedOffset(m_scrollOffset, dx, m_maxScrollOffset);
    rebuild();
}

void ZkKLineChart::dragEnded() { m_isDragging = false; }

void ZkKLineChart::wheelStep(int angleDeltaY)
{
    if (m_isDragging)
        return;
    m_scale = wheelScale(m_baseScale, angleDeltaY);
    // Each wheel step becomes the base of the next one, so steps add up.
    m_baseScale = m_scale;
    rebuild();
}

void ZkKLineChart::scaleStarted() { m_isScaling = true; }

void ZkKLineChart::scaleUpdated(double factor)
{
    if (m_isDragging || m_isHover)
        return;
    // The factor applies to the zoom from before the pinch: m_baseScale stays fixed until
    // scaleEnded(), otherwise each update would compound the earlier ones.
    m_scale = pinchScale(m_baseScale, factor);
    rebuild();
}

void ZkKLineChart::scaleEnded()
{
    m_isScaling = false;
    m_baseScale = m_scale;
}

void ZkKLineChart::hovered(const KLinePane *pane, double x, bool entered)
{
    if (pane == m_candlePane) {
        m_crossX = candleCrossX(x, m_offsetX, m_chartWidth);
        if (entered) {
            m_isHover = true;
            measure();
        }
    } else {
        m_crossX = lowerCrossX(x, m_chartWidth);
        if (entered)
            m_isHover = true;
    }
    rebuild();
}

void ZkKLineChart::left()
{
    m_isHover = false;
    rebuild();
}

void ZkKLineChart::tapped(const KLinePane *pane)
{
    if (pane != m_indexPane)
        return;
    // Index 3 (RSI) wraps to (3 + 1) % 4 = 0, which is MACD.
    m_indicatorIndex = (m_indicatorIndex + 1) % kIndicatorCount;
    rebuild();
}
