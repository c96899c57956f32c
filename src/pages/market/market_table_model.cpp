/*
 * Turns the controller's live rows into text, colour and flags on request. data() fetches the
 * row's instrument, cellText formats it, and cellColor judges the value from that same text plus
 * the raw prices, so a placeholder is recognised by its wording. Changes reach the views only when
 * rowsChanged or reset is called; the model itself does not watch the state.
 */
#include "pages/market/market_table_model.h"

#include "common/color/qx_color_config.h"
#include "pages/market/market_state.h"
#include "utils/common/app_tool.h"
#include "utils/common/price_compare.h"
#include "utils/common/quote_text.h"
#include "widgets/painted_table.h"
#include "widgets/text_change_animation.h"

namespace {

// cellColor compares the shown text with this, so a placeholder spelled otherwise would be
// coloured like a price.
const QString kNone = QStringLiteral("--");

// A book price or limit of 0 is one not loaded yet.
QString priceText(double value, int digits)
{
    return value == 0 ? kNone : QuoteText::level(value, digits);
}

// The best level of a book side: a row paged in before its snapshot holds [0], which is no
// level yet; a level whose price is unknown still shows its quantity.
QString levelPrice(const QList<double> &prices, int digits)
{
    return prices.isEmpty() ? kNone : priceText(prices.first(), digits);
}

QString levelQty(const QList<double> &prices, const QList<qint64> &qtys)
{
    if (prices.isEmpty() || prices.first() == 0 || qtys.isEmpty())
        return kNone;
    return QuoteText::count(qtys.first());
}

// The day's volume is known once the row had a snapshot or a quote (both stamp its time).
QString volumeText(const StockInfo &s)
{
    const double volume = s.totalQty.value_or(0);
    // A zero volume alone is not enough for the placeholder: with a quote time it is shown as a
    // count of 0, without one as not known yet.
    return volume == 0 && s.quoteTime.isEmpty() ? kNone : QuoteText::count(volume);
}

} // namespace

MarketTableModel::MarketTableModel(const MarketState *state, QObject *parent)
    : QAbstractTableModel(parent)
    , m_state(state)
{
    refreshColors();
}

// Emits no signal, so the caller has to repaint the table afterwards.
void MarketTableModel::refreshColors()
{
    const QxColorConfig colors;
    m_neutral = colors.color02;
    m_nameColor = colors.color43;
}

int MarketTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_state->stockListMaps.size());
}

int MarketTableModel::columnCount(const QModelIndex &parent) const
{
    // Stays 19 even when the market shows only 17 columns; the page picks the ones to show by
    // column number.
    return parent.isValid() ? 0 : kColumns;
}

QString MarketTableModel::cellText(const StockInfo &s, qint64 row, int column,
                                   const SplashState *splash)
{
    // Digits matter only to columns 3 to 16, so the lookup by inner code is skipped for the
    // others, where d goes unused.
    const int d = column >= 3 && column <= 16 ? getFixed(s.innerCode) : 2;
    switch (column) {
    case 0:
        return QString::number(row + 1);
    case 1:
        return s.code;
    case 2:
        return s.name;
    case 3:
        return QuoteText::tradeLevel(s.lastPrice, d);
    case 4:
        return QuoteText::change(s.riseNum, d, s.riseNum > 0);
    case 5:
        return QuoteText::change(s.risePercent, 2, s.riseNum > 0, QStringLiteral("%"));
    case 6:
        return levelPrice(s.bidPrices, d);
    case 7:
        return levelQty(s.bidPrices, s.bidQtys);
    case 8:
        return levelPrice(s.askPrices, d);
    case 9:
        return levelQty(s.askPrices, s.askQtys);
    case 10:
        return volumeText(s);
    case 11:
        return QuoteText::tradeLevel(s.preClosingPrice, d);
    case 12:
        return QuoteText::tradeLevel(s.openingPrice, d);
    case 13:
        return QuoteText::tradeLevel(s.highPrice, d);
    case 14:
        return QuoteText::tradeLevel(s.lowPrice, d);
    case 15:
        // Other types get an empty cell rather than the placeholder, which here stands for a limit
        // of 0.
        return s.type == 3 ? priceText(s.limitUpPrice, d) : QString();
    case 16:
        return s.type == 3 ? priceText(s.limitDownPrice, d) : QString();
    case 17: {
        const StockMarketInfo *market = splash ? splash->marketMaps.find(s.marketNo) : nullptr;
        return market ? market->name : kNone;
    }
    case 18:
        return s.quoteTime;
    default:
        return {};
    }
}

QColor MarketTableModel::cellColor(const StockInfo &s, int column, const QString &text) const
{
    const QColor rise = QColor::fromRgba(TextChangeAnimation::kRiseRed);
    const QColor fall = QColor::fromRgba(TextChangeAnimation::kFallGreen);
    // A value that cannot be shown is never coloured, so it never flashes.
    if (text == kNone)
        return m_neutral;
    // Compared as shown: a price written equal to the previous close is neutral.
    const int d = getFixed(s.innerCode);
    const auto against = [&](double value) {
        const int side = PriceCompare::compare(value, s.preClosingPrice, d);
        return side > 0 ? rise : (side < 0 ? fall : m_neutral);
    };
    switch (column) {
    case 1:
    case 2:
        return m_nameColor;
    case 3:
    case 4:
    case 5:
        // Last price, change and percentage share the sign of riseNum, so one row never shows them
        // in conflicting colours.
        return s.riseNum > 0 ? rise : (s.riseNum < 0 ? fall : m_neutral);
    case 6:
        // Through data() an empty book already left above as a placeholder; the 0 only keeps
        // first() off an empty list.
        return against(s.bidPrices.isEmpty() ? 0 : s.bidPrices.first());
    case 8:
        return against(s.askPrices.isEmpty() ? 0 : s.askPrices.first());
    case 11:
    case 12:
    case 15:
        return rise;
    case 13:
        return against(s.highPrice);
    case 14:
        return against(s.lowPrice);
    case 16:
        return fall;
    default:
        return m_neutral;
    }
}

QVariant MarketTableModel::data(const QModelIndex &index, int role) const
{
    // Null for a row outside the table, including the -1 of an invalid index, so such a request
    // gets an empty value.
    const auto stock = m_state->stockAt(index.row());
    if (!stock || index.column() < 0 || index.column() >= kColumns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(*stock, index.row(), index.column(), m_state->splash);
    case Qt::ForegroundRole:
        return cellColor(*stock, index.column(),
                         cellText(*stock, index.row(), index.column(), m_state->splash));
    case PaintedTable::SelectedRole:
        return stock->isSelected;
    case BadgeRole:
        return index.column() == 2 && stock->tradeState == 1;
    default:
        return {};
    }
}

void MarketTableModel::reset()
{
    // Nothing happens between the two calls because the rows were already replaced in the state;
    // views drop their indexes and read again.
    beginResetModel();
    endResetModel();
}

void MarketTableModel::rowsChanged(const QSet<qint64> &rows)
{
    const qint64 n = m_state->stockListMaps.size();
    for (qint64 row : rows) {
        // A number outside the current table, such as 120 with 100 rows, is skipped, as index()
        // would give an invalid index for it.
        if (row >= 0 && row < n)
            emit dataChanged(index(int(row), 0), index(int(row), kColumns - 1));
    }
}
