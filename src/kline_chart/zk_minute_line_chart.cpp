/*
 * Holds the shared state of the three minute panes and hands it to their painters. New data passes
 * through setParamInfo, which rebuilds the range and the lookup; pointer moves change just the
 * cross-hair fields. Both then schedule a repaint of the three panes, and paintState gives a
 * painter its view of the current state.
 */
#include "kline_chart/zk_minute_line_chart.h"

#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "kline_chart/zk_chart_pane.h"

ZkMinuteLineChart::ZkMinuteLineChart(std::shared_ptr<const MinuteChartParamInfo> paramInfo,
                                     const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
{
    // The panes must exist before setParamInfo runs, because it ends by updating them.
    m_pricePane = new ZkChartPane(ZkChartPane::Kind::Price, this);
    m_volumePane = new ZkChartPane(ZkChartPane::Kind::Volume, this);
    m_rsiPane = new ZkChartPane(ZkChartPane::Kind::Rsi, this);
    setParamInfo(std::move(paramInfo));
}

ZkMinuteLineChart::~ZkMinuteLineChart() = default;

void ZkMinuteLineChart::setParamInfo(std::shared_ptr<const MinuteChartParamInfo> paramInfo)
{
    m_paramInfo = std::move(paramInfo);
    // Cleared first, so that data without a minute map leaves no range or lookup of the previous
    // data behind.
    m_range.reset();
    m_lookup = ZkMinuteLookup();
    // The chart draws only from its own minute map and a usable previous close.
    if (m_paramInfo && m_paramInfo->minuteMap) {
        m_range = ZkMinuteGeometry::getMinMax(m_paramInfo->minuteList, m_paramInfo->preClose,
                                              m_options.marginRatio);
        m_lookup = ZkMinuteLookup(m_paramInfo->minuteList, *m_paramInfo->minuteMap);
    }
    // Counts every call, even one that passes the same pointer again.
    ++m_revision;
    repaintPanes();
}

ZkMinutePaintState ZkMinuteLineChart::paintState() const
{
    ZkMinutePaintState state;
    if (!m_paramInfo || !m_range)
        return state; // painters draw nothing without a range
    // The state borrows the data and the lookup by raw pointer. It must not outlive this widget or
    // be kept across the next setParamInfo, which may release the data.
    state.paramInfo = m_paramInfo.get();
    state.lookup = &m_lookup;
    state.range = m_range;
    state.isShowCross = m_isShowCross;
    state.crossX = m_crossX;
    state.isShowChange = m_options.isShowChange;
    return state;
}

QSize ZkMinuteLineChart::sizeHint() const
{
    // Converting infinity to int is undefined, so an unbounded width falls back to 800.
    const int width = std::isfinite(m_options.width) ? int(m_options.width) : 800;
    return { width, int(350 + m_options.volHeight + m_options.rsiHeight) };
}

void ZkMinuteLineChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanes();
}

void ZkMinuteLineChart::layoutPanes()
{
    const int w = width();
    // RSI takes its height first, volume what is left of its wish, and price the rest, so the
    // three always fill the widget. At a height of 200 with the default options they get 150, 50
    // and 0.
    const int rsi = std::clamp(int(std::lround(m_options.rsiHeight)), 0, height());
    const int vol = std::clamp(int(std::lround(m_options.volHeight)), 0, height() - rsi);
    const int price = height() - rsi - vol;
    m_pricePane->setGeometry(0, 0, w, price);
    m_volumePane->setGeometry(0, price, w, vol);
    m_rsiPane->setGeometry(0, price + vol, w, rsi);
}

void ZkMinuteLineChart::repaintPanes()
{
    m_pricePane->update();
    m_volumePane->update();
    m_rsiPane->update();
}

void ZkMinuteLineChart::hovered(double x, bool entered)
{
    // A move without entry leaves the flag as it is; it does not bring back a cross-hair that
    // left() has hidden.
    if (entered)
        m_isShowCross = true;
    m_crossX = std::min(x, double(width()));
    repaintPanes();
}

void ZkMinuteLineChart::left()
{
    m_isShowCross = false;
    repaintPanes();
}
