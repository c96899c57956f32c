/*
 * Draws a five-level order book from the values handed over at construction. The prices and
 * quantities are written once, when the rows are built; applyTheme later renews only the captions,
 * the colours and the place of the limit prices. A tap on a row goes through tapPrice to the
 * form's callback. Rows are looked up by level and their labels by object name, so the names given
 * in buildRow and those searched for in applyTheme must agree.
 */
#include "pages/trade/trade_new/view/trade_shares_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "services/bean/stock_info.h"
#include "utils/common/quote_text.h"
#include "utils/translation/translate.h"
#include "widgets/qx_stock_gear_market.h"
#include "widgets/widget_refresh.h"

namespace {

constexpr int kTradeSharesViewGap = 6; // between a level's three texts

// A level row that reports a press.
class LevelRow : public QWidget
{
public:
    LevelRow(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a left button released inside the row counts, so dragging off the row before
        // letting go cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *rowLabel(QWidget *row, const QString &name, Qt::Alignment alignment)
{
    auto *label = new QLabel(row);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    return label;
}

void setColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

TradeSharesView::TradeSharesView(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("TradeSharesView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Rows are made in level order, so that level n is found at index n - 1 of its list; the loops
    // below decide the order on screen.
    for (int level = 1; level <= QxStockGearMarket::kLevels; ++level) {
        m_asks << buildRow(true, level);
        m_bids << buildRow(false, level);
    }
    const auto divider = [this, column] {
        auto *line = new QWidget(this);
        line->setFixedHeight(1);
        // The line is an empty widget whose whole area is filled with the Window colour, which
        // applyTheme sets.
        line->setAutoFillBackground(true);
        m_dividers << line;
        column->addSpacing(4);
        column->addWidget(line);
        column->addSpacing(4);
    };
    for (int level = QxStockGearMarket::kLevels; level >= 1; --level)
        column->addWidget(m_asks.at(level - 1));
    divider();
    for (int level = 1; level <= QxStockGearMarket::kLevels; ++level)
        column->addWidget(m_bids.at(level - 1));
    divider();

    m_limits = new QWidget(this);
    m_limits->setFixedHeight(kRowHeight);
    m_limitGrid = new QGridLayout(m_limits);
    m_limitGrid->setContentsMargins(8, 0, 8, 0);
    m_limitGrid->setVerticalSpacing(0);
    m_limitGrid->setHorizontalSpacing(kTradeSharesViewGap);
    m_limitUpLabel = rowLabel(m_limits, QStringLiteral("limitUpLabel"), Qt::AlignLeft);
    m_limitUp = rowLabel(m_limits, QStringLiteral("limitUp"), Qt::AlignLeft);
    m_limitDownLabel = rowLabel(m_limits, QStringLiteral("limitDownLabel"), Qt::AlignLeft);
    m_limitDown = rowLabel(m_limits, QStringLiteral("limitDown"), Qt::AlignLeft);
    // Without an instrument the 0 passed below is only a placeholder, since limitText checks the
    // pointer before it looks at the price.
    const StockInfo *stock = m_args.stockInfo.get();
    m_limitUp->setText(
        limitText(m_args.stockInfo, stock ? stock->limitUpPrice : 0, m_args.digitInt));
    m_limitDown->setText(
        limitText(m_args.stockInfo, stock ? stock->limitDownPrice : 0, m_args.digitInt));
    column->addWidget(m_limits);
    column->addStretch(1);
    // Attached last, because applyTheme touches the rows, the dividers and the limit labels and
    // needs them all in place.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QWidget *TradeSharesView::buildRow(bool sell, int level)
{
    auto *row = new LevelRow(
        [this, sell, level] {
            // The price is looked up when the tap comes, so a row that shows "--" reports nothing
            // even though it still accepts the press.
            if (const auto price = tapPrice(sell, level); price && m_args.priceBlock)
                m_args.priceBlock(*price);
        },
        this);
    row->setObjectName(QStringLiteral("%1%2").arg(sell ? "ask" : "bid").arg(level));
    row->setFixedHeight(kRowHeight);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    // The level, its price and its quantity never touch, however narrow the book.
    layout->setSpacing(kTradeSharesViewGap);
    const QList<double> &prices = sell ? m_args.askPrices : m_args.bidPrices;
    const QList<qint64> &quantities = sell ? m_args.askQtys : m_args.bidQtys;
    auto *label = rowLabel(row, QStringLiteral("label"), Qt::AlignLeft);
    auto *price = rowLabel(row, QStringLiteral("price"), Qt::AlignHCenter);
    auto *quantity = rowLabel(row, QStringLiteral("quantity"), Qt::AlignRight);
    price->setText(QxStockGearMarket::priceText(prices, level, m_args.digitInt));
    quantity->setText(QxStockGearMarket::quantityText(quantities, level));
    // The stretch factors 1, 2 and 2 give the caption about a fifth of the width and the price and
    // the quantity about two fifths each. The caption's text is set in applyTheme, as it depends
    // on the language.
    layout->addWidget(label, 1);
    layout->addWidget(price, 2);
    layout->addWidget(quantity, 2);
    return row;
}

QWidget *TradeSharesView::levelRow(bool sell, int level) const
{
    // Levels count from 1, so level 3 is read at index 2; a level outside the built rows gives
    // null instead of an out-of-range access.
    const auto &rows = sell ? m_asks : m_bids;
    return level >= 1 && level <= rows.size() ? rows.at(level - 1) : nullptr;
}

std::optional<QString> TradeSharesView::tapPrice(bool sell, int level) const
{
    const QList<double> &prices = sell ? m_args.askPrices : m_args.bidPrices;
    // The level is formatted with the same call as in buildRow, so the form receives exactly the
    // text on screen and not the raw double. The placeholder "--" is what marks a level without a
    // price.
    const QString text = QxStockGearMarket::priceText(prices, level, m_args.digitInt);
    if (text == QLatin1String("--"))
        return std::nullopt;
    return text;
}

QString TradeSharesView::limitText(const std::shared_ptr<StockInfo> &stock, double price,
                                   int digits)
{
    if (!stock || price == 0)
        return QuoteText::none();
    return QuoteText::level(price, digits);
}

void TradeSharesView::applyTheme()
{
    const TradeColorTool tool;
    for (bool sell : { true, false })
        for (int level = 1; level <= QxStockGearMarket::kLevels; ++level) {
            QWidget *row = levelRow(sell, level);
            auto *label = row->findChild<QLabel *>(QStringLiteral("label"));
            label->setText(tr_(sell ? "卖" : "买") + QString::number(level));
            setColor(label, tool.leftTextColor());
            const QList<double> &prices = sell ? m_args.askPrices : m_args.bidPrices;
            // Decided before the price is read: prices.at is reached only when tapPrice found a
            // price, so it relies on priceText giving "--" for a level the list does not hold.
            const bool none = !tapPrice(sell, level);
            setColor(row->findChild<QLabel *>(QStringLiteral("price")),
                     none ? tool.fieldColor()
                          : QxStockGearMarket::getColor(prices.at(level - 1),
                                                        m_args.preClosingPrice, m_args.digitInt));
            setColor(row->findChild<QLabel *>(QStringLiteral("quantity")), tool.fieldColor());
        }
    for (QWidget *line : m_dividers) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, tool.bgLineColor());
        line->setPalette(palette);
    }
    m_limitUpLabel->setText(tr_("涨停: "));
    m_limitDownLabel->setText(tr_("跌停: "));
    // Must follow the two captions above, because their width decides between one row and two.
    placeLimits();
    for (QLabel *label : { m_limitUpLabel, m_limitDownLabel })
        setColor(label, tool.leftTextColor());
    setColor(m_limitUp, QColor(TradeColorTool::kBuy));
    setColor(m_limitDown, QColor(TradeColorTool::kSell));
}

// The captions are measured against the width of fourteen zeros in their own font. With zeros 8 px
// wide the limit is 112 px: two captions of 50 px make 100 and keep one row, two of 60 px make 120
// and need two.
void TradeSharesView::placeLimits()
{
    // Both limits share one row when their captions are short (Chinese); the longer English
    // captions put the limit down on a second row rather than clip the prices.
    const bool twoRows = m_limitUpLabel->sizeHint().width() + m_limitDownLabel->sizeHint().width()
        > 2 * m_limitUpLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000000"));
    // The labels are taken out of the grid first, so that none keeps its old cell when the
    // arrangement changes.
    for (QLabel *label : { m_limitUpLabel, m_limitUp, m_limitDownLabel, m_limitDown })
        m_limitGrid->removeWidget(label);
    m_limitGrid->addWidget(m_limitUpLabel, 0, 0);
    m_limitGrid->addWidget(m_limitUp, 0, 1);
    // In one row the limit down takes columns 2 and 3; in two rows it moves to row 1, columns 0
    // and 1, right under the limit up.
    m_limitGrid->addWidget(m_limitDownLabel, twoRows ? 1 : 0, twoRows ? 0 : 2);
    m_limitGrid->addWidget(m_limitDown, twoRows ? 1 : 0, twoRows ? 1 : 3);
    // Only price columns stretch: 1 and 3 in one row, 1 alone in two. The rest are set to 0
    // explicitly, because a grid column keeps the stretch of an earlier arrangement.
    for (int c = 0; c < 4; ++c)
        m_limitGrid->setColumnStretch(c, c % 2 == 1 && (!twoRows || c == 1) ? 1 : 0);
    m_limits->setFixedHeight(twoRows ? 2 * kRowHeight : kRowHeight);
}
