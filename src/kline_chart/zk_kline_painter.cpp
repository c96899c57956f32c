/*
 * Paints the price pane in two passes: paintLayer() draws the grid, candles, average lines and
 * price labels, and paintHover() draws the cross-hair and the line of average values. Both call
 * prepare() first, which sets the window and price range used for every coordinate. During hover,
 * drawCrossLine() also stores the bar under the cross-hair and hands it to the m_onSelect
 * callback, so it runs before the top text is built.
 */
#include "kline_chart/zk_kline_painter.h"

#include <QPainter>
#include <QVarLengthArray>

#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_chart_config.h"
#include "utils/common/app_tool.h"

using namespace KLineGeometry;

ZkKLinePainter::ZkKLinePainter(const KLineChartParamInfo *paramInfo, bool isHover, double scale,
                               double scrollOffset, double crossX, double marginRatio,
                               OnSelect onSelect)
    : KLinePanePainter(paramInfo, isHover, scale, scrollOffset, crossX)
    , m_marginRatio(marginRatio)
    , m_onSelect(std::move(onSelect))
{ }

QString ZkKLinePainter::priceTagText(double close) { return AppTool::doubleToString(close); }

bool ZkKLinePainter::prepare(const QSizeF &size)
{
    if (!prepareWindow(size))
        return false;
    m_range = priceRange(bars(), m_window, m_marginRatio);
    return true;
}

void ZkKLinePainter::paintLayer(QPainter &painter, const QSizeF &size)
{
    if (!prepare(size))
        return;
    const KLinePaneColors colors = KLinePaneColors::current();
    const double plot = m_width - kSideMargins;
    const double h = m_height;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    KLinePaneStyle::LineBatch grid;
    grid.frame(kLeftMargin, 0, plot, h);
    for (double y : { h / 2, h / 4, 3 * h / 4 })
        grid.horizontalDashes(y, plot);
    grid.verticalDashes(plot, h);
    grid.draw(painter, colors.frame);
    // Without a valid range the frame and grid stay as the whole picture; restore() is needed here
    // to balance the save() above.
    if (!m_range.valid) {
        painter.restore();
        return;
    }

    // Candles: body 8.5 × scale wide, wick 1.5 × scale, an unchanged bar keeps a 1 px body.
    // Bodies and wicks are gathered per colour and filled colour by colour.
    const QList<KLineInfo> &bars = this->bars();
    const double bodyWidth = 8.5 * m_scale;
    const double wickWidth = 1.5 * m_scale;
    const QRgb candleColors[] = { zk_chart_config::upColor, zk_chart_config::dnColor,
                                  zk_chart_config::pColor };
    // One list per entry of candleColors, in the same order.
    QVarLengthArray<QRectF, 512> candles[3];
    for (int i = 0; i < m_window.count; ++i) {
        const int index = m_window.start + i;
        const KLineInfo &bar = bars[index];
        const double x = m_window.centre(i);
        const QRgb rgb = ZkDataUtil::getKLineUpDownColor(index, bars);
        // A colour that is neither up nor down falls into the third list, filled with pColor.
        auto &rects = candles[rgb == candleColors[0] ? 0 : rgb == candleColors[1] ? 1 : 2];
        const double yOpen = m_range.y(bar.open, h);
        const double yClose = m_range.y(bar.close, h);
        const double top = yOpen > yClose ? yClose : yOpen;
        // The extra pixel keeps a flat bar visible: with open and close both at y = 50 the body
        // runs from 50 to 51. The wick gets the same pixel below.
        const double bottom = (yOpen > yClose ? yOpen : yClose) + 1;
        rects.append(QRectF(x - bodyWidth / 2, top, bodyWidth, bottom - top));
        const double yHigh = m_range.y(bar.high, h);
        const double yLow = m_range.y(bar.low, h) + 1;
        rects.append(QRectF(x - wickWidth / 2, yHigh, wickWidth, yLow - yHigh));
    }
    KLinePaneStyle::fillRects(painter, candles, candleColors);

    // Average lines from the first bar whose value is above 0; MA20 only counts for the range.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const std::pair<double KLineInfo::*, QRgb> lines[] = {
        { &KLineInfo::ma5, zk_chart_config::kValue1Color },
        { &KLineInfo::ma10, zk_chart_config::kValue2Color },
        { &KLineInfo::ma30, zk_chart_config::kValue3Color },
    };
    QVarLengthArray<QPointF, 512> points;
    for (const auto &[field, color] : lines) {
        points.clear();
        for (int i = 0; i < m_window.count; ++i) {
            // An average is 0 until enough bars exist: maStep() first sets ma30 at bar 29. Such
            // bars are skipped, as the line would otherwise start from price 0.
            const double value = drawable(bars[m_window.start + i].*field);
            if (value != 0)
                points.append(QPointF(m_window.centre(i), m_range.y(value, h)));
        }
        // The buffer is shared by the three lines, and one with fewer than two values in the
        // window is left out.
        if (points.size() < 2)
            continue;
        painter.setPen(QPen(zk_chart_config::color(color), 1));
        painter.drawPolyline(points.constData(), int(points.size()));
    }

    const int decimals = m_paramInfo->decimals;
    // Top, middle and bottom of the range: a maximum of 12 and a minimum of 10 give 12, 11 and 10.
    m_priceLabels = { AppTool::toFixed(m_range.max, decimals),
                      AppTool::toFixed((m_range.max + m_range.min) / 2, decimals),
                      AppTool::toFixed(m_range.min, decimals) };
    painter.setFont(KLinePaneStyle::font(14));
    painter.setPen(colors.label);
    KLinePaneStyle::drawScaleLabel(painter, m_priceLabels[0], plot + 15, 5, m_width);
    // Set slightly above the dashed line at half height.
    KLinePaneStyle::drawScaleLabel(painter, m_priceLabels[1], plot + 15, h / 2 - 8, m_width);
    KLinePaneStyle::drawScaleLabel(painter, m_priceLabels[2], plot + 15, h - 20, m_width);
    painter.restore();
}

void ZkKLinePainter::paintHover(QPainter &painter, const QSizeF &size)
{
    if (!prepare(size))
        return;
    // Forgets the bar of the previous paint; without hover none is set again.
    m_crossBar.reset();
    painter.save();
    if (m_isHover)
        drawCrossLine(painter);
    if (m_range.valid)
        drawTopText(painter);
    painter.restore();
}

void ZkKLinePainter::drawCrossLine(QPainter &painter)
{
    const QList<KLineInfo> &bars = this->bars();
    const int k = candleCrossSlot(m_crossX, m_window);
    const int index = m_window.start + k;
    // The slot comes from the pointer position, so the bar index is checked before the list is
    // read.
    if (index < 0 || index >= bars.size())
        return;
    const KLineInfo &bar = bars[index];
    m_crossBar = bar;
    // Reported before the range check, so the selection works even when no cross-hair can be
    // drawn. The first bar has no predecessor and passes 0 as previous close.
    if (m_onSelect)
        m_onSelect(bar, index > 0 ? bars[index - 1].close : 0);
    if (!m_range.valid)
        return;

    const KLinePaneColors colors = KLinePaneColors::current();
    const double x = m_window.centre(k);
    // The horizontal line sits at the bar's close, not at the pointer's height; only the pointer's
    // x is known here.
    const double y = m_range.y(bar.close, m_height);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colors.cross, 0.5));
    painter.drawLine(QLineF(0, y, m_width, y));
    painter.drawLine(QLineF(x, 0, x, m_height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(zk_chart_config::color(zk_chart_config::dotColor));
    painter.drawEllipse(QPointF(x, y), 3, 3);

    const QString text = priceTagText(drawable(bar.close));
    const double tagWidth = KLinePaneStyle::tagWidth(text);
    // The tag goes to the side away from the cross-hair. In a pane 800 wide with a tag of 60, x =
    // 300 puts its centre at 770 and x = 500 puts it at 30.
    const double centreX = x < m_width / 2 ? m_width - tagWidth / 2 : tagWidth / 2;
    KLinePaneStyle::drawTag(painter, text, QPointF(centreX, y),
                            zk_chart_config::color(zk_chart_config::timePriceMarkColor),
                            zk_chart_config::color(zk_chart_config::timePriceTextColor));
}

void ZkKLinePainter::drawTopText(QPainter &painter)
{
    const KLineInfo &bar = shownBar();
    const int decimals = m_paramInfo->decimals;
    // The averages use the instrument's decimals, like the scale labels, while the price tag is
    // formatted by priceTagText().
    m_topText = QStringLiteral("MA5：%1  MA10：%2  MA30：%3  ")
                    .arg(AppTool::toFixed(drawable(bar.ma5), decimals),
                         AppTool::toFixed(drawable(bar.ma10), decimals),
                         AppTool::toFixed(drawable(bar.ma30), decimals));
    KLinePaneStyle::drawRuns(painter, { { m_topText, KLinePaneColors::current().label } }, 15, 5,
                             12, false);
}
