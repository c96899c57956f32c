/*
 * Paints the volume pane in two passes over the same window of visible bars. Each pass runs
 * prepare itself, so neither relies on the other having been painted; a false result ends the pass
 * before anything is drawn. The base pass scales the bars to the window's largest volume and
 * records the label texts and boxes. The hover pass picks the cross-hair bar first and then
 * composes the top text from the bar that is shown.
 */
#include "kline_chart/zk_kline_vol_painter.h"

#include <QPainter>
#include <QVarLengthArray>

#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_chart_config.h"
#include "utils/common/qx_utils.h"

using namespace KLineGeometry;

namespace {
// The top band holds the top text; the plot starts below it.
constexpr double kZkKlineVolPainterTopBand = 20;
} // namespace

ZkKLineVolPainter::ZkKLineVolPainter(const KLineChartParamInfo *paramInfo, bool isHover,
                                     double scale, double scrollOffset, double crossX)
    : KLinePanePainter(paramInfo, isHover, scale, scrollOffset, crossX)
{ }

QString ZkKLineVolPainter::topText(qint64 volume)
{
    return QStringLiteral("VOL：") + QxUtils::bigNumChangeNoZero(double(volume))
        + QStringLiteral("  ");
}

bool ZkKLineVolPainter::prepare(const QSizeF &size)
{
    // The window has to be current before the maximum is taken over it, so the scale follows the
    // visible bars as the chart is scrolled or zoomed.
    if (!prepareWindow(size))
        return false;
    m_maxVol = volumeMax(bars(), m_window);
    return true;
}

void ZkKLineVolPainter::paintLayer(QPainter &painter, const QSizeF &size)
{
    if (!prepare(size))
        return;
    const KLinePaneColors colors = KLinePaneColors::current();
    const double plot = m_width - kSideMargins;
    const double v = m_height - kZkKlineVolPainterTopBand;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // From here y = 0 lies at the lower edge of the top band, while x still counts from the pane's
    // edge.
    painter.translate(0, kZkKlineVolPainterTopBand);
    KLinePaneStyle::LineBatch grid;
    grid.frame(kLeftMargin, 0, plot, v);
    grid.verticalDashes(plot, v);
    grid.draw(painter, colors.frame);

    const QFont font = KLinePaneStyle::font(14);
    painter.setFont(font);
    painter.setPen(colors.label);
    // The label boxes come back in the shifted coordinates; moving them down by the band height
    // turns them into pane coordinates.
    m_labels = { QxUtils::bigNumChangeNoZero(m_maxVol), QStringLiteral("0") };
    // The scale reads whole however long the largest volume's text is.
    m_labelBoxes = {
        KLinePaneStyle::drawScaleLabel(painter, m_labels[0], plot + 15, 0, m_width)
            .translated(0, kZkKlineVolPainterTopBand),
        KLinePaneStyle::drawScaleLabel(painter, m_labels[1], plot + 15,
                                       v - KLinePaneStyle::metrics(font).height(), m_width)
            .translated(0, kZkKlineVolPainterTopBand),
    };

    // One bar per slot, the slot less 1 px; flat bars take the rising colour.
    const QList<KLineInfo> &bars = this->bars();
    // Position 0 is rising and 1 is falling, here and in rects. Both arrays go to fillRects
    // together, so their order must stay the same.
    const QRgb barColors[] = { zk_chart_config::upColor, zk_chart_config::dnColor };
    QVarLengthArray<QRectF, 512> rects[2];
    for (int i = 0; i < m_window.count; ++i) {
        const int index = m_window.start + i;
        const QRgb color = ZkDataUtil::getKLineUpDownColor(index, bars);
        // A negative volume counts as 0 and cannot push a bar below the floor. With v = 80 and a
        // maximum of 100, a volume of 25 gives top = 60 and a bar 20 high.
        const double volume = std::max<double>(0, double(bars[index].volume));
        const double top = v * (1 - volume / m_maxVol);
        const double left = kLeftMargin + i * m_window.slot;
        rects[color == zk_chart_config::dnColor ? 1 : 0].append(
            QRectF(left, top, m_window.slot - 1, v - top));
    }
    KLinePaneStyle::fillRects(painter, rects, barColors);
    painter.restore();
}

void ZkKLineVolPainter::paintHover(QPainter &painter, const QSizeF &size)
{
    if (!prepare(size))
        return;
    // Drops the choice of an earlier hover paint, which the top text could otherwise pick up when
    // there is no hover.
    m_crossBar.reset();
    const KLinePaneColors colors = KLinePaneColors::current();
    painter.save();
    if (m_isHover) {
        // The line stands in the middle of the chosen bar's slot, not at the raw pointer position.
        const double x = m_window.centre(takeLowerCrossBar());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colors.cross, 0.5));
        painter.drawLine(QLineF(x, kZkKlineVolPainterTopBand, x, m_height));
    }
    m_topText = topText(shownBar().volume);
    KLinePaneStyle::drawRuns(painter, { { m_topText, colors.label } }, 12, 10, 12, true);
    painter.restore();
}
