/*
 * Draws the RSI pane in two layers: the base puts the dates, frame, dashes and RSI curve between
 * two text bands, and the overlay adds the cross line and top text. The base moves the painter's
 * origin to the plot's top, while the overlay works in pane coordinates and adds the band itself.
 * The curve and date labels are kept as members, replaced by each base paint that gets past its
 * size checks.
 */
#include "kline_chart/zk_rsi_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_minute_texts.h"
#include "utils/common/app_tool.h"

using namespace ZkMinuteGeometry;

namespace {
// Text bands above and below the plot.
constexpr double kBand = 20;
// The RSI needs seven earlier prices; the points before it hold 0.
constexpr int kFirstRsiPoint = 7;
} // namespace

ZkRSIPainter::ZkRSIPainter(ZkMinutePaintState state)
    : ZkMinutePanePainter(std::move(state))
{ }

QStringList ZkRSIPainter::dayEnds(const QString &tradeTime)
{
    const QStringList parts = tradeTime.split(QLatin1Char('|'));
    // "09:30-11:30|13:00-15:00" gives 09:30 and 15:00. Splitting an empty string still yields one
    // part, so first() and last() have something to return.
    const QString first = parts.first().section(QLatin1Char('-'), 0, 0);
    const QString last = parts.last().section(QLatin1Char('-'), -1);
    return { first, last };
}

void ZkRSIPainter::paintBase(QPainter &painter, const QSizeF &size)
{
    const double plotHeight = size.height() - 2 * kBand;
    // canDraw only asks for a positive pane height; the plot also loses both bands, so its own
    // height is tested as well.
    if (!canDraw(size) || plotHeight <= 0)
        return;
    const double width = size.width();
    const double plot = plotWidth(width);
    const KLinePaneColors colors = KLinePaneColors::current();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    // drawDate: in the bottom band, vertically centred.
    m_dateLabels = dayEnds(m_state.paramInfo->tradeTime);
    painter.setFont(KLinePaneStyle::font(14));
    painter.setPen(colors.label);
    const QRectF band(kLeftGutter + 5, size.height() - kBand, plot - 5, kBand);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, m_dateLabels[0]);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, m_dateLabels[1]);

    // From here y = 0 is the top of the plot. The dates had to be drawn before this, as their band
    // is measured from the pane's top.
    painter.translate(0, kBand);
    KLinePaneStyle::drawFrame(painter, colors.frame, kLeftGutter, 0, plot, plotHeight);
    painter.setPen(QPen(colors.frame, 1));
    for (double f : { 0.25, 0.5, 0.75 })
        drawVerticalDashes(painter, kLeftGutter + plot * f, 0, plotHeight);

    const double w = slotWidth(width);
    const QList<MinuteInfo> &points = this->points();
    m_rsiPath = QPainterPath();
    bool started = false;
    for (int i = kFirstRsiPoint; i < points.size(); ++i) {
        const std::optional<int> slot = m_state.lookup->slotOfPoint(i);
        // A point without a slot leaves no gap: the next one with a slot is joined straight to the
        // last one drawn.
        if (!slot)
            continue;
        // The scale runs upwards: in a plot 200 high, an RSI of 75 lies at 200 × 0.25 = 50.
        const QPointF at(getX(*slot, w), plotHeight * (1 - points[i].rsi / 100));
        if (!started) {
            m_rsiPath.moveTo(at);
            started = true;
        } else {
            m_rsiPath.lineTo(at);
        }
    }
    QPen pen(zk_chart_config::color(zk_chart_config::rsiColor), 1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(m_rsiPath);
    painter.restore();
}

void ZkRSIPainter::paintOverlay(QPainter &painter, const QSizeF &size)
{
    if (!canDraw(size) || size.height() <= 2 * kBand)
        return;
    // Drops the point of the previous paint, so that selectedInfo is empty after a paint without a
    // cross-hair.
    m_selectedInfo.reset();
    painter.save();
    if (m_state.isShowCross) {
        if (const std::optional<double> x = selectCross(size.width())) {
            drawCrossLine(painter, *x, kBand, size.height() - kBand);
        }
    }
    const MinuteInfo &point = shownPoint();
    // The RSI is part of the lead text, which is drawn at any width; with no items, the square's
    // top has no effect.
    drawTopLine(painter, 72, kBand / 2, 0,
                ZkMinuteTexts::timeText(point.time) + QStringLiteral("  RSI(7)：")
                    + AppTool::toFixed(point.rsi, 2) + QStringLiteral("  "),
                {});
    painter.restore();
}
