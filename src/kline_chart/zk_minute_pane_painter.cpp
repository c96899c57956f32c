/*
 * Carries the steps the minute panes share: deciding whether a paint can run, turning the
 * pointer's x into a point, and drawing dashes, the cross line and the top text. canDraw has to
 * pass first, because the other methods dereference paramInfo and lookup without testing them.
 * Within an overlay, selectCross stores the point and shownPoint reads it back for the top text,
 * so they must run in that order.
 */
#include "kline_chart/zk_minute_pane_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "kline_chart/kline_pane_style.h"

using namespace ZkMinuteGeometry;

ZkMinutePanePainter::ZkMinutePanePainter(ZkMinutePaintState state)
    : m_state(std::move(state))
{ }

void ZkMinutePanePainter::paint(QPainter &painter, const QSizeF &size)
{
    paintBase(painter, size);
    paintOverlay(painter, size);
}

bool ZkMinutePanePainter::canDraw(const QSizeF &size) const
{
    // The order counts: the pointers are tested before they are read, and totalMinutes before
    // slotWidth uses it. Equal counts mean the lookup covers the whole list, so an index it
    // returns is valid in minuteList.
    return m_state.paramInfo && m_state.lookup && m_state.range
        && !m_state.paramInfo->minuteList.isEmpty() && m_state.paramInfo->totalMinutes > 0
        && m_state.lookup->pointCount() == m_state.paramInfo->minuteList.size()
        && slotWidth(size.width()) > 0 && size.height() > 0;
}

double ZkMinutePanePainter::slotWidth(double paneWidth) const
{
    return ZkMinuteGeometry::slotWidth(plotWidth(paneWidth), m_state.paramInfo->totalMinutes);
}

int ZkMinutePanePainter::getIndex(double x, double paneWidth) const
{
    return m_state.lookup->getIndex(x, slotWidth(paneWidth));
}

std::optional<int> ZkMinutePanePainter::getIndexxx(double x, double paneWidth) const
{
    return m_state.lookup->getIndexxx(x, slotWidth(paneWidth));
}

std::optional<double> ZkMinutePanePainter::selectCross(double paneWidth)
{
    const double x = crossHairX(m_state.crossX, plotWidth(paneWidth));
    const int i = getIndex(x, paneWidth);
    if (i < 0)
        return std::nullopt;
    // Stored and reported before the slot is checked, so a point outside the sessions still
    // reaches onSelect and the top text although no line is drawn for it.
    m_selectedInfo = points()[i];
    if (m_state.onSelect)
        m_state.onSelect(*m_selectedInfo);
    const std::optional<int> slot = m_state.lookup->slotOfPoint(i);
    if (!slot)
        return std::nullopt;
    return getX(*slot, slotWidth(paneWidth));
}

const MinuteInfo &ZkMinutePanePainter::shownPoint() const
{
    if (m_state.isShowCross && m_selectedInfo)
        return *m_selectedInfo;
    // Also taken when the cross-hair shows but nothing was selected. The list must not be empty
    // here, which canDraw ensures.
    return points().last();
}

void ZkMinutePanePainter::drawHorizontalDashes(QPainter &painter, double x0, double y,
                                               double length)
{
    QList<QLineF> dashes;
    // A length of 35 gives three dashes, at 5–10, 15–20 and 25–30; a length of 10 or less gives
    // none.
    for (double t = 0; t < length - 10; t += 10)
        dashes.append(QLineF(x0 + t + 5, y, x0 + t + 10, y));
    painter.drawLines(dashes);
}

void ZkMinutePanePainter::drawVerticalDashes(QPainter &painter, double x, double y0, double length)
{
    QList<QLineF> dashes;
    for (double t = 0; t < length - 10; t += 10)
        dashes.append(QLineF(x, y0 + t + 5, x, y0 + t + 10));
    painter.drawLines(dashes);
}

void ZkMinutePanePainter::drawCrossLine(QPainter &painter, double x, double y0, double y1)
{
    // Drawn without antialiasing: a half-pixel line stays one crisp pixel wide instead of
    // fading into two.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(KLinePaneColors::current().cross, 0.5);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(QLineF(x, y0, x, y1));
    painter.restore();
}

void ZkMinutePanePainter::drawTopLine(QPainter &painter, double x, double textCentre,
                                      double squareTop, const QString &lead,
                                      const QList<TopItem> &items, int pixelSize, double right)
{
    const QFont font = KLinePaneStyle::font(pixelSize);
    const QFontMetricsF metrics(font);
    // drawText places text by its baseline, so the line's top is found from the centre first and
    // the ascent added to it.
    const double baseline = textCentre - metrics.height() / 2 + metrics.ascent();
    const QColor textColor = KLinePaneColors::current().label;
    painter.save();
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(QPointF(x, baseline), lead);
    m_topText = lead;
    double end = x + metrics.horizontalAdvance(lead);
    for (const TopItem &item : items) {
        const double left = end + 10;
        // Measured before anything of the item is drawn: after a text ending at 100, an item 50
        // wide would end at 100 + 10 + 16 + 50 = 176 and is dropped if right is 170.
        if (left + 16 + metrics.horizontalAdvance(item.text) > right)
            break;
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(item.square));
        painter.drawRoundedRect(QRectF(left, squareTop, 12, 12), 2, 2);
        painter.setBrush(Qt::NoBrush);
        // The square was filled without an outline, so the pen has to come back before the text,
        // which is drawn with it.
        painter.setPen(textColor);
        painter.drawText(QPointF(left + 16, baseline), item.text);
        end = left + 16 + metrics.horizontalAdvance(item.text);
        m_topText += QLatin1Char(' ') + item.text;
    }
    painter.restore();
}
