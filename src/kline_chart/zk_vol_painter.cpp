/*
 * Draws the volume pane: the base layer holds the frame, the scale labels and one bar for each
 * point that has a slot, and the overlay holds the cross line and the top text. Bar heights are
 * relative to the range's maxVolume, which is also the upper scale label, so bars and scale agree.
 * Only a top band is set aside, so the plot reaches the pane's bottom edge.
 */
#include "kline_chart/zk_vol_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_minute_texts.h"
#include "utils/common/price_compare.h"
#include "utils/common/qx_utils.h"
#include "utils/translation/translate.h"

using namespace ZkMinuteGeometry;

namespace {
// The top band holds the top text; the plot starts below it.
constexpr double kZkVolPainterTopBand = 20;
} // namespace

ZkVolPainter::ZkVolPainter(ZkMinutePaintState state)
    : ZkMinutePanePainter(std::move(state))
{ }

// The first point has no predecessor in the list and is compared with preClose, which also keeps
// the index i - 1 from going below zero.
bool ZkVolPainter::isRising(const QList<MinuteInfo> &points, int i, double preClose, int decimals)
{
    // Compared as the prices are shown: a minute written at the price before it is not a rise.
    const double before = i == 0 ? preClose : points[i - 1].price;
    return PriceCompare::compare(points[i].price, before, decimals) > 0;
}

void ZkVolPainter::paintBase(QPainter &painter, const QSizeF &size)
{
    const double plotHeight = size.height() - kZkVolPainterTopBand;
    if (!canDraw(size) || plotHeight <= 0)
        return;
    const double width = size.width();
    const double plot = plotWidth(width);
    const KLinePaneColors colors = KLinePaneColors::current();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Frame, labels and bars below are placed from the plot's top; restore() at the end undoes the
    // shift.
    painter.translate(0, kZkVolPainterTopBand);
    KLinePaneStyle::drawFrame(painter, colors.frame, kLeftGutter, 0, plot, plotHeight);
    painter.setPen(QPen(colors.frame, 1));
    for (double f : { 0.25, 0.5, 0.75 })
        drawVerticalDashes(painter, kLeftGutter + plot * f, 0, plotHeight);

    const qint64 maxVolume = m_state.range->maxVolume;
    m_scaleLabels = { QxUtils::bigNumChangeNoZero(double(maxVolume)), QStringLiteral("0") };
    painter.setFont(KLinePaneStyle::font(14));
    painter.setPen(colors.label);
    // Read after setFont, so it is the height of the label font; it lifts the lower label one line
    // above the plot's bottom.
    const double lineHeight = QFontMetricsF(painter.font()).height();
    KLinePaneStyle::drawTextAt(painter, m_scaleLabels[0], width - 55, 5);
    KLinePaneStyle::drawTextAt(painter, m_scaleLabels[1], width - 55, plotHeight - lineHeight);

    // Bars fill their slot; a volume outside 0 … maxVolume stays within the plot.
    const double w = slotWidth(width);
    const QList<MinuteInfo> &points = this->points();
    // Without a previous close the first price is compared with 0, so any price shown above zero
    // gets the rising colour.
    const double preClose = m_state.paramInfo->preClose.value_or(0);
    const QColor up = zk_chart_config::color(zk_chart_config::upColor);
    const QColor down = zk_chart_config::color(zk_chart_config::dnColor);
    for (int i = 0; i < points.size(); ++i) {
        const std::optional<int> slot = m_state.lookup->slotOfPoint(i);
        // Only the bar is left out: the next point is still compared with this one's price.
        if (!slot)
            continue;
        // Converted to double first, as whole-number division would lose the fraction. With a
        // maxVolume of 4,000, a volume of 1,000 gives 0.25: in a plot 100 high, the bar runs from
        // 75 down to 100.
        const double ratio = std::clamp(double(points[i].volume) / double(maxVolume), 0.0, 1.0);
        const double top = plotHeight * (1 - ratio);
        const double left = getVolX(*slot, w);
        painter.fillRect(QRectF(left, top, w, plotHeight - top),
                         isRising(points, i, preClose, m_state.paramInfo->decimals) ? up : down);
    }
    painter.restore();
}

void ZkVolPainter::paintOverlay(QPainter &painter, const QSizeF &size)
{
    if (!canDraw(size) || size.height() <= kZkVolPainterTopBand)
        return;
    // Cleared before the cross-hair is read, so a point selected in an earlier paint can't remain
    // as the selection.
    m_selectedInfo.reset();
    painter.save();
    if (m_state.isShowCross) {
        if (const std::optional<double> x = selectCross(size.width())) {
            drawCrossLine(painter, *x, kZkVolPainterTopBand, size.height());
        }
    }
    // Must follow selectCross, which sets the point that is returned while the cross-hair shows.
    const MinuteInfo &point = shownPoint();
    const QString colon = QStringLiteral("：");
    // Turnover is volume times average price: 1,000 at 12.5 reads 12,500.00. The last argument is
    // the plot's right edge, so an item that would run into the right gutter is left out.
    drawTopLine(
        painter, 75, kZkVolPainterTopBand / 2, 5, ZkMinuteTexts::timeText(point.time),
        { { 0xFFFB5B51, tr_("分时成交量") + colon + ZkMinuteTexts::volumeText(point.volume) },
          { 0xFF00BD9A,
            tr_("成交额") + colon
                + ZkMinuteTexts::turnoverText(double(point.volume) * point.avgPrice) } },
        12, kLeftGutter + plotWidth(size.width()));
    painter.restore();
}
