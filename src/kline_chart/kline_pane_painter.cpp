/*
 * Holds the values for one paint and works out which bars the pane shows and which one the
 * cross-hair marks.
 */
#include "kline_chart/kline_pane_painter.h"

#include <algorithm>

KLinePanePainter::KLinePanePainter(const KLineChartParamInfo *paramInfo, bool isHover, double scale,
                                   double scrollOffset, double crossX)
    : m_paramInfo(paramInfo)
    , m_isHover(isHover)
    , m_scale(scale)
    , m_scrollOffset(scrollOffset)
    , m_crossX(crossX)
{ }

void KLinePanePainter::paint(QPainter &painter, const QSizeF &size)
{
    paintLayer(painter, size);
    paintHover(painter, size);
}

// Sets m_window and m_width, which takeLowerCrossBar reads, so it has to run first.
bool KLinePanePainter::prepareWindow(const QSizeF &size)
{
    if (!m_paramInfo || m_paramInfo->kLineList.size() < 2)
        return false;
    m_width = size.width();
    m_height = size.height();
    m_window = KLineGeometry::visibleWindow(int(bars().size()), m_width, m_scale, m_scrollOffset);
    return true;
}

int KLinePanePainter::takeLowerCrossBar()
{
    const int count = int(bars().size());
    const int k = KLineGeometry::lowerCrossSlot(m_crossX, m_window, m_width, count);
    // Start 90 plus slot 15 in a list of 100 takes bar 99.
    m_crossBar = bars()[std::min(m_window.start + k, count - 1)];
    return k;
}
