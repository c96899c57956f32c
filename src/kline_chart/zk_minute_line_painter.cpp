/*
 * Paints the price pane of the minute chart in two layers. The base layer draws the frame, the
 * grid, both lines and the labels from the day's range and the lookup's slots, and keeps the texts
 * and paths it drew. The overlay clears the selected point, lets the cross-hair choose a new one
 * and then writes the top text for the point shown, so that order matters. Both layers check
 * canDraw before they use the pointers and the range in the state.
 */
#include "kline_chart/zk_minute_line_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_minute_texts.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"

using namespace ZkMinuteGeometry;

namespace {

// The price and average colours of the theme in force.
struct LineColors
{
    QColor price;
    QColor average;
    static LineColors current()
    {
        const QxColorConfig palette;
        return { palette.color22, palette.color24 };
    }
};

// The square cap extends each open end of a line by half the pen width, here 0.5 px.
QPen linePen(const QColor &color)
{
    QPen pen(color, 1);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

} // namespace

ZkMinuteLinePainter::ZkMinuteLinePainter(ZkMinutePaintState state)
    : ZkMinutePanePainter(std::move(state))
{ }

// Dereferences the range, so callers need a state that has one; the chart's paintState leaves it
// empty when there is nothing to draw.
double ZkMinuteLinePainter::getY(double plotHeight, double price) const
{
    return ZkMinuteGeometry::getY(plotHeight, price, *m_state.range);
}

void ZkMinuteLinePainter::paintBase(QPainter &painter, const QSizeF &size)
{
    if (!canDraw(size))
        return;
    const double width = size.width();
    const double height = size.height();
    // Two widths are in use below: the border and the dashes take the plot width, while the line
    // chart and the right labels take the whole pane width and work out their own positions.
    const double plot = plotWidth(width);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawBorder(painter, plot, height);
    drawDashLine(painter, plot, height);
    drawLineChart(painter, width, height);
    drawLeftText(painter, height);
    drawRightText(painter, width, height);
    painter.restore();
}

void ZkMinuteLinePainter::paintOverlay(QPainter &painter, const QSizeF &size)
{
    if (!canDraw(size))
        return;
    // Without this, a point chosen in an earlier paint could remain selected after the cross-hair
    // is hidden.
    m_selectedInfo.reset();
    painter.save();
    if (m_state.isShowCross)
        drawCrossLine(painter, size.width(), size.height());
    drawTopText(painter, size.width());
    painter.restore();
}

void ZkMinuteLinePainter::drawBorder(QPainter &painter, double plotWidth, double height)
{
    KLinePaneStyle::drawFrame(painter, KLinePaneColors::current().frame, kLeftGutter, 0, plotWidth,
                              height);
}

void ZkMinuteLinePainter::drawDashLine(QPainter &painter, double plotWidth, double height)
{
    painter.setPen(QPen(KLinePaneColors::current().frame, 1));
    // The axis is symmetric around the previous close, so the horizontal line at 0.5 marks that
    // close.
    for (double f : { 0.25, 0.5, 0.75 }) {
        drawHorizontalDashes(painter, kLeftGutter, height * f, plotWidth);
        drawVerticalDashes(painter, kLeftGutter + plotWidth * f, 0, height);
    }
}

void ZkMinuteLinePainter::drawLineChart(QPainter &painter, double paneWidth, double height)
{
    // This is the inherited one-argument helper, which takes the pane width; the function of the
    // same name in ZkMinuteGeometry takes the plot width and the number of minutes.
    const double w = slotWidth(paneWidth);
    const QList<MinuteInfo> &points = this->points();
    // Both paths start afresh in each base paint; adding to the old ones would draw the previous
    // lines again.
    m_pricePath = QPainterPath();
    m_avgPath = QPainterPath();
    bool started = false;
    for (int i = 0; i < points.size(); ++i) {
        const std::optional<int> slot = m_state.lookup->slotOfPoint(i);
        if (!slot)
            continue; // off the axis: the line joins its neighbours
        const double x = getX(*slot, w);
        const QPointF price(x, getY(height, points[i].price));
        const QPointF average(x, getY(height, points[i].avgPrice));
        // Both paths start at the first point that has a slot, which need not be point 0. If
        // points 0 to 3 have the slots none, 4, none and 6, each path moves to slot 4 and draws
        // one line to slot 6.
        if (!started) {
            m_pricePath.moveTo(price);
            m_avgPath.moveTo(average);
            started = true;
        } else {
            m_pricePath.lineTo(price);
            m_avgPath.lineTo(average);
        }
    }
    const LineColors colors = LineColors::current();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // drawPath fills a path with the current brush as well as stroking it, so a brush left set
    // would colour the area under the lines.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(linePen(colors.price));
    painter.drawPath(m_pricePath);
    painter.setPen(linePen(colors.average));
    painter.drawPath(m_avgPath);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void ZkMinuteLinePainter::drawLeftText(QPainter &painter, double height)
{
    // The middle label is the mean of the two ends, which is the previous close: 10.58 and 9.42
    // give 10.00.
    const ZkMinuteRange &range = *m_state.range;
    const int decimals = m_state.paramInfo->decimals;
    m_leftLabels = {
        AppTool::toFixed(range.maxPrice, decimals),
        AppTool::toFixed((range.maxPrice + range.minPrice) / 2, decimals),
        AppTool::toFixed(range.minPrice, decimals),
    };
    // The texts are right-aligned in a box 65 px wide, which leaves 5 px between them and the
    // frame.
    painter.setFont(KLinePaneStyle::font(14));
    painter.setPen(KLinePaneColors::current().label);
    const double lineHeight = QFontMetricsF(painter.font()).height();
    const double tops[] = { 5, height / 2 - 8, height - 20 };
    for (int i = 0; i < 3; ++i)
        painter.drawText(QRectF(0, tops[i], kLeftGutter - 5, lineHeight),
                         Qt::AlignRight | Qt::AlignTop, m_leftLabels[i]);
}

void ZkMinuteLinePainter::drawRightText(QPainter &painter, double paneWidth, double height)
{
    // The percentage is the day's largest deviation before the axis margin is added. The axis is
    // symmetric, so one number serves both ends with opposite signs.
    const QString percent = AppTool::toFixed(m_state.range->maxPercent, 2);
    m_rightLabels = { QLatin1Char('+') + percent + QLatin1Char('%'), QStringLiteral("0.00%"),
                      QLatin1Char('-') + percent + QLatin1Char('%') };
    painter.setFont(KLinePaneStyle::font(14));
    painter.setPen(KLinePaneColors::current().label);
    const double lineHeight = QFontMetricsF(painter.font()).height();
    const double left = paneWidth - 55;
    KLinePaneStyle::drawTextAt(painter, m_rightLabels[0], left, 5);
    KLinePaneStyle::drawTextAt(painter, m_rightLabels[1], left, height / 2 - 8);
    // Placed by the measured line height, so the text's lower edge meets the pane's bottom
    // whatever font is in force.
    KLinePaneStyle::drawTextAt(painter, m_rightLabels[2], left, height - lineHeight);
}

void ZkMinuteLinePainter::drawCrossLine(QPainter &painter, double paneWidth, double height)
{
    // selectCross also sets m_selectedInfo, which the dot below and later the top text depend on.
    const std::optional<double> x = selectCross(paneWidth);
    if (!x || !m_selectedInfo)
        return; // the selected point lies off the axis: no line, the top text still shows it
    // Keeps the dot's centre inside the pane, even for a price outside the axis.
    const double y = std::clamp(getY(height, m_selectedInfo->price), 0.0, height);
    ZkMinutePanePainter::drawCrossLine(painter, *x, 0, height);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(zk_chart_config::color(zk_chart_config::dotColor));
    painter.drawEllipse(QPointF(*x, y), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

void ZkMinuteLinePainter::drawTopText(QPainter &painter, double paneWidth)
{
    const MinuteInfo &point = shownPoint();
    const int decimals = m_state.paramInfo->decimals;
    const QString colon = QStringLiteral("：");
    // The colours are written as 0xAARRGGBB, with full opacity.
    QList<TopItem> items {
        { 0xFFB6D1FF, tr_("价格") + colon + AppTool::toFixed(point.price, decimals) },
        { 0xFFFFB535,
          tr_("分时均价") + colon + AppTool::toFixed(point.avgPrice + 0.000000001, decimals) },
    };
    // The change uses the instrument's decimals like the prices, but the percentage has two
    // whatever the instrument.
    if (m_state.isShowChange) {
        items.append({ 0xFFD257FF,
                       tr_("涨跌") + QLatin1Char(':') + AppTool::toFixed(point.change, decimals) });
        items.append({ 0xFFFF67B3,
                       tr_("分时涨跌幅") + colon + AppTool::toFixed(point.changePercent, 2)
                           + QLatin1Char('%') });
    }
    // Text top at y = 5, squares from y = 8.
    const double centre = 5 + QFontMetricsF(KLinePaneStyle::font(12)).height() / 2;
    // The last argument is the plot's right edge: in a pane 800 wide the plot is 670 wide and ends
    // at 740.
    drawTopLine(painter, 75, centre, 8, ZkMinuteTexts::timeText(point.time), items, 12,
                kLeftGutter + plotWidth(paneWidth));
}
