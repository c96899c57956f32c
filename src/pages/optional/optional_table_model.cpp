/*
 * Presents the rows shown in OptionalState as a Qt table model. Cell contents are read from the
 * state on demand, while `m_rows` keeps the row pointers of the last refresh() to give the row
 * count and to tell a changed list from changed values. The owner therefore has to call refresh()
 * after altering the list or its quotes. Texts and colours follow the market table except where
 * this list differs.
 */
#include "pages/optional/optional_table_model.h"

#include "common/color/qx_color_config.h"
#include "pages/market/market_table_model.h"
#include "pages/market/quote_columns.h"
#include "pages/optional/optional_state.h"
#include "utils/common/app_tool.h"
#include "utils/common/price_compare.h"
#include "utils/common/quote_text.h"
#include "widgets/painted_table.h"
#include "widgets/text_change_animation.h"

namespace {

const QString kOptionalTableModelNone = QStringLiteral("--");

// An empty list gives 0, and the conversion to double lets prices and quantities share the
// callers' formatting.
template <class T> double firstValueOf(const QList<T> &list)
{
    return list.isEmpty() ? 0.0 : double(list.first());
}

} // namespace

OptionalTableModel::OptionalTableModel(const OptionalState *state, QObject *parent)
    : QAbstractTableModel(parent)
    , m_state(state)
{
    refreshColors();
}

// Only replaces the cached colours and emits nothing; cells repaint with them after a following
// refresh().
void OptionalTableModel::refreshColors()
{
    const QxColorConfig colors;
    m_neutral = colors.color02;
    m_nameColor = colors.color43;
}

// Counts the rows of the last refresh(), not the state's list, because Qt requires the count to
// change only inside a model reset. If the state drops from five rows to three, this stays 5 until
// refresh() runs.
int OptionalTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OptionalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : QuoteColumns::kCount;
}

// Handles only the columns that differ from the market table and passes the rest on. An empty bid
// list is formatted as the number 0, whereas a limit price of 0 gives "--".
QString OptionalTableModel::cellText(const StockInfo &s, int row, int column,
                                     const SplashState *splash)
{
    const int d = getFixed(s.innerCode);
    switch (column) {
    // The watch list shows a missing book level as 0 and the limits of every market; an
    // unknown figure reads "--" as in the market table.
    case 6:
        return QuoteText::level(firstValueOf(s.bidPrices), d);
    case 7:
        return QuoteText::count(firstValueOf(s.bidQtys));
    case 8:
        return QuoteText::level(firstValueOf(s.askPrices), d);
    case 9:
        return QuoteText::count(firstValueOf(s.askQtys));
    case 15:
        return s.limitUpPrice == 0 ? kOptionalTableModelNone : QuoteText::level(s.limitUpPrice, d);
    case 16:
        return s.limitDownPrice == 0 ? kOptionalTableModelNone
                                     : QuoteText::level(s.limitDownPrice, d);
    default:
        return MarketTableModel::cellText(s, row, column, splash);
    }
}

QColor OptionalTableModel::cellColor(const StockInfo &s, int column, const QString &text) const
{
    const QColor rise = QColor::fromRgba(TextChangeAnimation::kRiseRed);
    const QColor fall = QColor::fromRgba(TextChangeAnimation::kFallGreen);
    // Tested before the column, so a limit-up cell without a price is neutral rather than in the
    // fixed rise colour of column 15.
    if (text == kOptionalTableModelNone)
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
        // Three columns share the sign of `riseNum`, so they cannot disagree in colour; a NaN
        // fails both tests and stays neutral.
        return s.riseNum > 0 ? rise : (s.riseNum < 0 ? fall : m_neutral);
    case 6:
        return against(firstValueOf(s.bidPrices));
    case 8:
        return against(firstValueOf(s.askPrices));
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

QVariant OptionalTableModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // The state's list may already be shorter than `m_rows` before a refresh, so both sizes are
    // checked: with five rows known and three left, rows 3 and 4 return an empty value.
    if (row < 0 || row >= m_rows.size() || row >= m_state->stockList.size() || index.column() < 0
        || index.column() >= QuoteColumns::kCount)
        return {};
    const StockInfo &stock = *m_state->stockList.at(row);
    switch (role) {
    case Qt::DisplayRole:
        return cellText(stock, row, index.column(), m_state->splash);
    // The text is built again because the colour depends on whether it reads "--".
    case Qt::ForegroundRole:
        return cellColor(stock, index.column(),
                         cellText(stock, row, index.column(), m_state->splash));
    case PaintedTable::SelectedRole:
        return stock.isSelected;
    case MarketTableModel::BadgeRole:
        return index.column() == 2 && stock.tradeState == 1;
    default:
        return {};
    }
}

void OptionalTableModel::refresh()
{
    const QList<OptionalRow> &shown = m_state->stockList;
    bool same = shown.size() == m_rows.size();
    // Compares identity and order, not values: A, B, C becoming B, A, C differs at index 0 and
    // causes a reset, while a quote written into the same objects only signals changed data.
    for (qsizetype i = 0; same && i < shown.size(); ++i)
        same = shown[i].get() == m_rows[i];
    if (!same) {
        beginResetModel();
        m_rows.clear();
        m_rows.reserve(shown.size());
        for (const OptionalRow &row : shown)
            m_rows << row.get();
        endResetModel();
        return;
    }
    // An empty list is skipped, as its last row would be -1 and give an invalid index.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, QuoteColumns::kCount - 1));
}
