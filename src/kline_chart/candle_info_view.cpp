/*
 * Draws a fixed-size box of labelled prices and changes for one bar. setBar stores the bar, the
 * decimals and the previous close and asks for a repaint; paintEvent then builds the rows afresh
 * from those three fields, so nothing derived can go stale. A previous close of 0 counts as none,
 * and the change rows then read zero in the label colour. The sign and the colour of a change both
 * rest on closeSide, which keeps text and colour in agreement.
 */
#include "kline_chart/candle_info_view.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "common/color/qx_color_config.h"
#include "kline_chart/kline_geometry.h"
#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_chart_config.h"
#include "utils/common/app_tool.h"
#include "utils/common/price_compare.h"
#include "utils/translation/translate.h"

using KLineGeometry::drawable;

CandleInfoView::CandleInfoView(QWidget *parent)
    : QWidget(parent)
{
    // KLineGeometry::infoBoxPosition reckons with the same width when it places the box at the
    // right.
    setFixedSize(int(KLineGeometry::kInfoBoxWidth), int(KLineGeometry::kInfoBoxHeight));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CandleInfoView::setBar(const std::optional<KLineInfo> &bar, int decimals, double preClose)
{
    m_bar = bar;
    m_decimals = decimals;
    // NaN and infinities become 0 here, so the tests against 0 below also cover an unusable
    // previous close.
    m_preClose = drawable(preClose);
    update();
}

QColor CandleInfoView::getColor(double price) const
{
    price = drawable(price);
    if (m_preClose == 0)
        return zk_chart_config::color(zk_chart_config::pColor);
    // Compared as shown: a price written equal to the previous close takes the label colour.
    const int side = PriceCompare::compare(price, m_preClose, m_decimals);
    if (side > 0)
        return zk_chart_config::color(zk_chart_config::upColor);
    if (side < 0)
        return zk_chart_config::color(zk_chart_config::dnColor);
    return KLinePaneColors::current().label;
}

// Does not test for a missing previous close: against 0 a positive close would count as a rise, so
// the callers check m_preClose first.
int CandleInfoView::closeSide() const
{
    return m_bar ? PriceCompare::compare(drawable(m_bar->close), m_preClose, m_decimals) : 0;
}

QString CandleInfoView::getRiseNum() const
{
    if (!m_bar || m_preClose == 0)
        return QStringLiteral("0.00");
    // The change between the two prices as shown, so that it reads their difference.
    const double change = AppTool::doubleToDouble(m_decimals, drawable(m_bar->close))
        - AppTool::doubleToDouble(m_decimals, m_preClose);
    const QString text = AppTool::toFixed(change, m_decimals);
    // Only a rise needs its sign added; a fall carries the minus of the number.
    return closeSide() > 0 ? QStringLiteral("+") + text : text;
}

QString CandleInfoView::getRisePercent() const
{
    // A close shown equal to the previous one reads 0.00% even if the raw prices differ slightly,
    // in step with the change row.
    if (!m_bar || m_preClose == 0 || closeSide() == 0)
        return QStringLiteral("0.00%");
    const double change = drawable(m_bar->close) - m_preClose;
    // Taken from the unrounded prices: 10.5 after 10 gives 0.5 / 10 * 100, shown as +5.00%. The
    // test above rules out a division by 0.
    const QString text = AppTool::toFixed(change / m_preClose * 100, 2);
    return (closeSide() > 0 ? QStringLiteral("+") : QString()) + text + QStringLiteral("%");
}

QColor CandleInfoView::getRiseNumColor() const
{
    if (m_bar && m_preClose != 0) {
        const int side = closeSide();
        if (side > 0)
            return zk_chart_config::color(zk_chart_config::upColor);
        if (side < 0)
            return zk_chart_config::color(zk_chart_config::dnColor);
    }
    return KLinePaneColors::current().label;
}

QList<CandleInfoView::Row> CandleInfoView::rows() const
{
    if (!m_bar)
        return {};
    const KLineInfo &bar = *m_bar;
    auto price = [this](double value) { return AppTool::toFixed(drawable(value), m_decimals); };
    const QString colon = QStringLiteral("：");
    return {
        { tr_("开盘") + colon, price(bar.open), getColor(bar.open) },
        { tr_("收盘") + colon, price(bar.close), getColor(bar.close) },
        { tr_("最高") + colon, price(bar.high), getColor(bar.high) },
        { tr_("最低") + colon, price(bar.low), getColor(bar.low) },
        { tr_("涨跌") + colon, getRiseNum(), getRiseNumColor() },
        { tr_("K线涨跌幅") + colon, getRisePercent(), getRiseNumColor() },
    };
}

void CandleInfoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QxColorConfig palette;
    painter.fillRect(rect(), palette.color07);
    const QFont font = KLinePaneStyle::font(12);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    double y = 10;
    for (const Row &row : rows()) {
        // drawText places text by its baseline while y is the top of the row, hence the ascent.
        const double baseline = y + metrics.ascent();
        painter.setPen(KLinePaneColors::current().label);
        painter.drawText(QPointF(10, baseline), row.label);
        painter.setPen(row.color);
        painter.drawText(QPointF(10 + metrics.horizontalAdvance(row.label), baseline), row.value);
        y += metrics.height() + 4;
    }
}

void CandleInfoView::changeEvent(QEvent *event)
{
    // The labels are looked up at paint time: a language switch only needs a repaint.
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}
