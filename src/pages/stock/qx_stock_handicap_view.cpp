#include "pages/stock/qx_stock_handicap_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "common/color/qx_color_config.h"
#include "utils/common/quote_text.h"
#include "utils/translation/translate.h"

namespace {

const char *const kQxStockHandicapLeft[]
    = { "最新", "当日均价", "昨收", "最高", "换手率", "成交额", "量比", "委比" };
const char *const kRight[] = { "涨跌", "涨跌幅", "开盘", "最低", "日振幅", "成交量", "流通股" };

const QString kQxStockHandicapNone = QStringLiteral("--");

// Figures the terminal cannot show (quote_bounds.h) read "--", as figures not loaded: a
// signed figure (change, rate, ratio) past the bounds, a price past them, below zero or 0 (no
// price), a count or amount that is negative or past them.
QString optionalPrice(const std::optional<double> &v, int decimals)
{
    return v ? QuoteText::tradeLevel(*v, decimals) : kQxStockHandicapNone;
}

QString optional(const std::optional<double> &v, int decimals, const QString &suffix = {})
{
    return v ? QuoteText::change(*v, decimals, false, suffix) : kQxStockHandicapNone;
}

QString big(const std::optional<double> &v)
{
    return v ? QuoteText::count(*v, 2) : kQxStockHandicapNone;
}

// Every row is as high as a 14 px line that mixes Chinese and Latin text, plus its padding, so
// rows of Latin figures ("Last 380.200") and rows with "亿" or "万" stand evenly in both columns
// and both languages.
int handicapRowHeight()
{
    QFont font = QApplication::font();
    font.setPixelSize(14);
    QTextLayout layout(QStringLiteral("亿Ag"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return int(std::ceil(line.height())) + 5;
}

constexpr int kHandicapPadding = 12;

// A caption that leaves too little room for its figure beside it is broken onto a second line
// at the blank that makes its longer line shortest, rather than cut: "Circulation stock" reads
// whole.
QString handicapCaption(const QString &caption, int cellWidth, bool *twoLines)
{
    QFont font = QApplication::font();
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    // The widest figure of a row: a percentage such as "-100.00%" or an amount in "亿".
    const int figure = std::max(metrics.horizontalAdvance(QStringLiteral("-100.00%")),
                                metrics.horizontalAdvance(QStringLiteral("987.65亿")));
    const int room = cellWidth - 2 * kHandicapPadding - figure - 6;
    *twoLines = false;
    if (metrics.horizontalAdvance(caption) <= room)
        return caption;
    qsizetype best = -1;
    int bestWidth = 0;
    for (qsizetype blank = caption.indexOf(QLatin1Char(' ')); blank > 0;
         blank = caption.indexOf(QLatin1Char(' '), blank + 1)) {
        const int longer = std::max(metrics.horizontalAdvance(caption.left(blank)),
                                    metrics.horizontalAdvance(caption.mid(blank + 1)));
        if (best < 0 || longer < bestWidth) {
            best = blank;
            bestWidth = longer;
        }
    }
    if (best < 0)
        return caption;
    *twoLines = true;
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

} // namespace

QxStockHandicapView::QxStockHandicapView(int width, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QxStockHandicapView"));
    setFixedWidth(width);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 5, 0, 5);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // Both cells of a line stand equally high: two text lines when either caption needs them.
    const int cellWidth = width / 2;
    for (int row = 0; row < int(std::size(kQxStockHandicapLeft)); ++row) {
        bool leftTwo = false;
        bool rightTwo = false;
        const QString left = handicapCaption(tr_(kQxStockHandicapLeft[row]), cellWidth, &leftTwo);
        const QString right = row < int(std::size(kRight))
            ? handicapCaption(tr_(kRight[row]), cellWidth, &rightTwo)
            : QString();
        const bool two = leftTwo || rightTwo;
        buildItem(grid, row, 0, kQxStockHandicapLeft[row], left, two);
        if (row < int(std::size(kRight)))
            buildItem(grid, row, 1, kRight[row], right, two);
    }
    grid->setRowStretch(int(std::size(kQxStockHandicapLeft)), 1);
    build(nullptr, 2);
}

void QxStockHandicapView::buildItem(QGridLayout *grid, int row, int column, const char *label,
                                    const QString &caption, bool twoLines)
{
    const QxColorConfig colors;
    static const int rowHeight = handicapRowHeight();
    auto *cell = new QWidget(this);
    cell->setFixedHeight(twoLines ? 2 * rowHeight - 5 : rowHeight);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(kHandicapPadding, 2, kHandicapPadding, 3);
    auto *name = new QLabel(caption, cell);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(
        QStringLiteral("color:%1;font-size:14px;").arg(colors.color37.name(QColor::HexArgb)));
    auto *value = new QLabel(kQxStockHandicapNone, cell);
    value->setTextFormat(Qt::PlainText);
    value->setObjectName(QString::fromUtf8(label));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(name);
    layout->addStretch(1);
    layout->addWidget(value);
    grid->addWidget(cell, row, column);
    m_values.insert(QString::fromUtf8(label), value);
}

void QxStockHandicapView::setItem(const char *label, const QString &value, const QColor &color)
{
    if (QLabel *l = m_values.value(QString::fromUtf8(label))) {
        l->setText(value);
        l->setStyleSheet(
            QStringLiteral("color:%1;font-size:14px;").arg(color.name(QColor::HexArgb)));
    }
}

QLabel *QxStockHandicapView::valueOf(const QString &label) const { return m_values.value(label); }

QColor QxStockHandicapView::getColor(const StockInfo *stock)
{
    if (stock && stock->riseNum > 0)
        return QColor(0xFFFB5B51);
    if (stock && stock->riseNum < 0)
        return QColor(0xFF27BB81);
    return QxColorConfig().color32;
}

void QxStockHandicapView::build(const std::shared_ptr<StockInfo> &stock, int decimals)
{
    const QxColorConfig colors;
    const QColor rise = getColor(stock.get());
    const QColor high(0xFFFB5B51);
    if (!stock) {
        for (const char *l : kQxStockHandicapLeft)
            setItem(l, kQxStockHandicapNone,
                    l == kQxStockHandicapLeft[0]
                        ? rise
                        : (l == kQxStockHandicapLeft[3] ? high : colors.color02));
        for (const char *l : kRight)
            setItem(l, kQxStockHandicapNone,
                    (l == kRight[0] || l == kRight[1]) ? rise
                                                       : (l == kRight[3] ? high : colors.color02));
        return;
    }
    const StockInfo &s = *stock;
    // A price of 0 is one not loaded yet; without a last price there is no change either.
    const bool priced = s.lastPrice != 0;
    setItem("最新", QuoteText::tradeLevel(s.lastPrice, decimals), rise);
    setItem("当日均价", optionalPrice(s.averagePrice, decimals), colors.color02);
    setItem("昨收", QuoteText::tradeLevel(s.preClosingPrice, decimals), colors.color02);
    setItem("最高", QuoteText::tradeLevel(s.highPrice, decimals), high);
    setItem("换手率", optional(s.turnoverRatio, 2, QStringLiteral("%")), colors.color02);
    setItem("成交额", big(s.totalTurnover), colors.color02);
    setItem("量比", optional(s.volRatio, 2), colors.color02);
    setItem("委比", optional(s.entrustRate, 2, QStringLiteral("%")), colors.color02);
    setItem("涨跌", priced ? QuoteText::change(s.riseNum, decimals) : kQxStockHandicapNone, rise);
    setItem("涨跌幅",
            priced ? QuoteText::change(s.risePercent, 2, false, QStringLiteral("%"))
                   : kQxStockHandicapNone,
            rise);
    setItem("开盘", QuoteText::tradeLevel(s.openingPrice, decimals), colors.color02);
    setItem("最低", QuoteText::tradeLevel(s.lowPrice, decimals), high);
    setItem("日振幅", optional(s.amplitude, 2, QStringLiteral("%")), colors.color02);
    setItem("成交量", big(s.totalQty), colors.color02);
    setItem("流通股",
            s.circulationAmount ? QuoteText::count(*s.circulationAmount, 2) : kQxStockHandicapNone,
            colors.color02);
}
