/*
 * Paints one of four indicators for the visible bars in two passes: paintLayer() draws dates,
 * grid, curves and scale labels, and paintHover() draws the cross-hair and the value texts. Both
 * start with prepare(), which sets the window and the value range that turn bars into coordinates.
 * The plot lies between a text band above and a date band below; paintLayer() shifts the painter
 * down past the upper band, while paintHover() works in unshifted pane coordinates and adds that
 * band itself. The texts of each pass are also kept in members for the accessors to return.
 */
#include "kline_chart/zk_kline_index_painter.h"

#include <QDateTime>
#include <QPainter>
#include <QVarLengthArray>

#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_chart_config.h"
#include "utils/common/app_tool.h"

using namespace KLineGeometry;

namespace {
constexpr double kTopBand = 20;
constexpr double kBands = 40; // top text band and date band

using Field = double KLineInfo::*;

// Strokes one open line per field through (centre of slot i, y(value)) of every window bar,
// antialiased.
void strokeLines(QPainter &painter, const QList<KLineInfo> &bars, const Window &window,
                 const Range &range, double q,
                 std::initializer_list<std::pair<Field, QRgb>> lines)
{
    // A polyline needs two points, so a window of one bar draws nothing.
    if (window.count < 2)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // One buffer serves all the lines: each field overwrites every point, so nothing is left from
    // the field before. Up to 512 bars need no heap allocation.
    QVarLengthArray<QPointF, 512> points(window.count);
    for (const auto &[field, color] : lines) {
        for (int i = 0; i < window.count; ++i)
            points[i] = QPointF(window.centre(i), range.y(bars[window.start + i].*field, q));
        painter.setPen(QPen(zk_chart_config::color(color), 1));
        painter.drawPolyline(points.constData(), int(points.size()));
    }
}
} // namespace

ZkKLineIndexPainter::ZkKLineIndexPainter(const KLineChartParamInfo *paramInfo, bool isHover,
                                         double scale, double scrollOffset, double crossX,
                                         ZkKLineVolType kind)
    : KLinePanePainter(paramInfo, isHover, scale, scrollOffset, crossX)
    , m_kind(kind)
{ }

QString ZkKLineIndexPainter::dateText(qint64 time, int selectedType)
{
    // The bar time is in milliseconds since the epoch and is shown in local time.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(time);
    return at.toString(selectedType == 6 ? QStringLiteral("yyyy/MM/dd")
                                         : QStringLiteral("yyyy/MM/dd HH:mm"));
}

QStringList ZkKLineIndexPainter::topTexts(ZkKLineVolType kind, const KLineInfo &bar)
{
    // The blanks at the end keep neighbouring runs apart when they are drawn one after another.
    auto run = [](const char *label, double value) {
        return QString::fromUtf8(label) + AppTool::toFixed(drawable(value), 2)
            + QStringLiteral("  ");
    };
    switch (kind) {
    case ZkKLineVolType::MACD:
        return { run("MACD：", bar.macd), run("DIFF：", bar.dif), run("DEA：", bar.dea) };
    case ZkKLineVolType::KDJ:
        return { run("KDJ K：", bar.k), run("D：", bar.d), run("J：", bar.j) };
    case ZkKLineVolType::BOLL:
        return { run("BOLL MID：", bar.bollMid), run("UPPER：", bar.bollUp),
                 run("LOWER：", bar.bollLow) };
    case ZkKLineVolType::RSI:
        // The empty strings fill up the three entries that paintHover() reads by index; a new
        // indicator kind must return three as well.
        return { run("RSI(24)：", bar.rsi), QString(), QString() };
    }
    return {};
}

// On false the callers must leave before painting, since m_range has not been renewed for this
// size.
bool ZkKLineIndexPainter::prepare(const QSizeF &size)
{
    if (!prepareWindow(size))
        return false;
    m_range = indicatorRange(m_kind, bars(), m_window);
    return true;
}

void ZkKLineIndexPainter::paintLayer(QPainter &painter, const QSizeF &size)
{
    if (!prepare(size))
        return;
    const KLinePaneColors colors = KLinePaneColors::current();
    const QList<KLineInfo> &bars = this->bars();
    const double plot = m_width - kSideMargins;
    // A pane 150 high gives q = 110: the plot spans 20 to 130 and the dates get the last 20
    // pixels.
    const double q = m_height - kBands;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // From here y = 0 is the top of the plot and y = q its bottom, which is what the draw methods
    // expect; restore() undoes the shift.
    painter.translate(0, kTopBand);

    // An empty window has no first or last bar, and start + count - 1 would point before its
    // start.
    if (m_window.count > 0) {
        const QFont font = KLinePaneStyle::font(14);
        painter.setFont(font);
        painter.setPen(colors.label);
        const int type = m_paramInfo->selectedType;
        m_dates = { dateText(bars[m_window.start].time, type),
                    dateText(bars[m_window.start + m_window.count - 1].time, type) };
        const QString &first = m_dates[0];
        const QString &last = m_dates[1];
        KLinePaneStyle::drawTextAt(painter, first, 12, q);
        // Subtracting the text width makes the last date end at plot + 10: with plot 600 and a
        // text 120 wide it starts at 490.
        KLinePaneStyle::drawTextAt(
            painter, last, plot + 10 - KLinePaneStyle::metrics(font).horizontalAdvance(last), q);
    }
    KLinePaneStyle::LineBatch grid;
    grid.frame(kLeftMargin, 0, plot, q);
    grid.verticalDashes(plot, q);
    grid.draw(painter, colors.frame);

    switch (m_kind) {
    case ZkKLineVolType::MACD:
        drawMACD(painter, q);
        break;
    case ZkKLineVolType::KDJ:
        drawKDJ(painter, q);
        break;
    case ZkKLineVolType::BOLL:
        drawBOLL(painter, q);
        break;
    case ZkKLineVolType::RSI:
        drawRSI(painter, q);
        break;
    }

    // strokeLines() turns antialiasing on and leaves it on, so it is switched off again for the
    // labels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFont font = KLinePaneStyle::font(14);
    painter.setFont(font);
    painter.setPen(colors.label);
    m_labels = { AppTool::toFixed(m_range.max, 2), AppTool::toFixed(m_range.min, 2) };
    KLinePaneStyle::drawScaleLabel(painter, m_labels[0], plot + 15, 2, m_width);
    KLinePaneStyle::drawScaleLabel(painter, m_labels[1], plot + 15,
                                   q - KLinePaneStyle::metrics(font).height(), m_width);
    painter.restore();
}

void ZkKLineIndexPainter::drawMACD(QPainter &painter, double q)
{
    const QList<KLineInfo> &bars = this->bars();
    const double plot = m_width - kSideMargins;
    // The histogram bars start at this height, so positive and negative values point in opposite
    // directions.
    const double zero = m_range.y(0, q);
    // The zero line is translucent: stroked, its 1 px pixels would be blended as a long run of
    // one-pixel spans; filled, it is one span.
    KLinePaneStyle::LineBatch zeroLine;
    zeroLine.add(QLineF(kLeftMargin, zero, plot + kLeftMargin, zero));
    zeroLine.draw(painter, QColor(0, 0, 0, 138));
    // Sorting the bars by sign first lets each colour be drawn in one call with one pen. A value
    // of exactly 0 goes to the falling list as a line without length.
    QList<QLineF> rising, falling;
    for (int i = 0; i < m_window.count; ++i) {
        const double macd = drawable(bars[m_window.start + i].macd);
        const double x = m_window.centre(i);
        (macd > 0 ? rising : falling).append(QLineF(x, m_range.y(macd, q), x, zero));
    }
    painter.setPen(QPen(zk_chart_config::color(zk_chart_config::upColor), 1));
    painter.drawLines(rising);
    painter.setPen(QPen(zk_chart_config::color(zk_chart_config::dnColor), 1));
    painter.drawLines(falling);
    // Drawn last so that both curves lie on top of the histogram.
    strokeLines(painter, bars, m_window, m_range, q,
                { { &KLineInfo::dif, zk_chart_config::kValue1Color },
                  { &KLineInfo::dea, zk_chart_config::kValue2Color } });
}

void ZkKLineIndexPainter::drawKDJ(QPainter &painter, double q)
{
    strokeLines(painter, bars(), m_window, m_range, q,
                { { &KLineInfo::k, zk_chart_config::kValue1Color },
                  { &KLineInfo::d, zk_chart_config::kValue2Color },
                  { &KLineInfo::j, zk_chart_config::kValue3Color } });
}

void ZkKLineIndexPainter::drawBOLL(QPainter &painter, double q)
{
    // Candles coloured by open and close alone; an unchanged bar shows its wick only.
    const QList<KLineInfo> &bars = this->bars();
    // At scale 2 a body is 17 wide, 8.5 to each side of the slot centre, and a wick is 3 wide.
    const double bodyWidth = 8.5 * m_scale;
    const double wickWidth = 1.5 * m_scale;
    const QRgb candleColors[] = { zk_chart_config::upColor, zk_chart_config::dnColor };
    // The list index matches candleColors: 0 for up, 1 for down.
    QVarLengthArray<QRectF, 512> candles[2];
    for (int i = 0; i < m_window.count; ++i) {
        const KLineInfo &bar = bars[m_window.start + i];
        const double x = m_window.centre(i);
        // A close equal to the open counts as down, so the lone wick of an unchanged bar gets the
        // down colour.
        auto &rects = candles[drawable(bar.close) > drawable(bar.open) ? 0 : 1];
        const double yOpen = m_range.y(bar.open, q);
        const double yClose = m_range.y(bar.close, q);
        // Open and close may come in either order, so the smaller y is taken as the top edge.
        const double top = std::min(yOpen, yClose);
        const double body = std::abs(yOpen - yClose);
        if (body > 0)
            rects.append(QRectF(x - bodyWidth / 2, top, bodyWidth, body));
        const double yHigh = m_range.y(bar.high, q);
        const double yLow = m_range.y(bar.low, q);
        // The wick runs the full way from high to low, behind the body too, and has the same
        // colour.
        rects.append(QRectF(x - wickWidth / 2, yHigh, wickWidth, yLow - yHigh));
    }
    KLinePaneStyle::fillRects(painter, candles, candleColors);
    strokeLines(painter, bars, m_window, m_range, q,
                { { &KLineInfo::bollMid, zk_chart_config::kValue1Color },
                  { &KLineInfo::bollUp, zk_chart_config::kValue2Color },
                  { &KLineInfo::bollLow, zk_chart_config::kValue3Color } });
}

void ZkKLineIndexPainter::drawRSI(QPainter &painter, double q)
{
    strokeLines(painter, bars(), m_window, m_range, q,
                { { &KLineInfo::rsi, zk_chart_config::kValue1Color } });
}

void ZkKLineIndexPainter::paintHover(QPainter &painter, const QSizeF &size)
{
    if (!prepare(size))
        return;
    const double q = m_height - kBands;
    // Drops the bar of the previous paint, so that a pane no longer hovered does not keep it.
    m_crossBar.reset();
    painter.save();
    if (m_isHover) {
        // Has to run before m_crossBar is read for the date tag below, as the reset above emptied
        // it. The line stands at the centre of the bar's slot, not at the pointer.
        const double x = m_window.centre(takeLowerCrossBar());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(KLinePaneColors::current().cross, 0.5));
        painter.drawLine(QLineF(x, kTopBand, x, kTopBand + q));
        m_dateTag = dateText(m_crossBar->time, m_paramInfo->selectedType);
        // Ten pixels below the plot is the middle of the 20 pixel date band.
        KLinePaneStyle::drawTag(painter, m_dateTag, QPointF(x, kTopBand + q + 10),
                                zk_chart_config::color(zk_chart_config::timePriceMarkColor),
                                zk_chart_config::color(zk_chart_config::timePriceTextColor));
    }
    // Built after the hover block, when m_crossBar has its value for this paint.
    m_topTexts = topTexts(m_kind, shownBar());
    const QStringList &texts = m_topTexts;
    KLinePaneStyle::drawRuns(
        painter,
        { { texts[0], zk_chart_config::color(zk_chart_config::kValue1Color) },
          { texts[1], zk_chart_config::color(zk_chart_config::kValue2Color) },
          { texts[2], zk_chart_config::color(zk_chart_config::kValue3Color) } },
        12, 10, 12, true);
    painter.restore();
}
