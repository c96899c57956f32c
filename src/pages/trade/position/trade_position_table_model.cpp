/*
 * Turns position records into table cells and tells the view what to redraw. The constructor and
 * refresh copy the shared record pointers out of the state and keep a snapshot of the texts and
 * highlight of each row. data reads the live records, while the snapshots serve refresh alone as
 * the last announced picture to compare with. Since records are updated in place, whoever changes
 * one has to call refresh afterwards, or the view is not told. The state is held by bare pointer
 * and must outlive the model.
 */
#include "pages/trade/position/trade_position_table_model.h"

#include "common/color/qx_color_config.h"
#include "pages/trade/position/trade_position_state.h"
#include "services/bean/stock_position_info.h"
#include "utils/common/app_tool.h"
#include "utils/common/quote_text.h"

namespace {

constexpr QRgb kRise = 0xFFFB5B51;
constexpr QRgb kFall = 0xFF27BB81;

// Only the plus sign is added here, for values above 0. 12.5 gets "+" in front of its formatted
// text, while 0 and negative values are passed on as formatMoney writes them.
QString signedMoney(double value)
{
    const QString text = AppTool::formatMoney(value, 2);
    return value > 0 ? QStringLiteral("+") + text : text;
}

} // namespace

// One weight per column in the order of cellText's cases. A column added or moved there needs the
// same change here, in kColumns and in alignment.
const int TradePositionTableModel::kWeights[kColumns]
    = { 5, 4, 4, 2, 4, 5, 5, 6, 6, 4, 4, 6, 6, 5 };

TradePositionTableModel::TradePositionTableModel(const TradePositionState *state, QObject *parent)
    : QAbstractTableModel(parent)
    , m_state(state)
    , m_text(QxColorConfig().color02)
{
    // The first rows are taken without a reset signal, as no view can be attached during
    // construction. The snapshots are filled in the same order, so m_shown and m_rows share their
    // indexes from the start.
    for (const auto &position : m_state->positionList) {
        m_rows.append(position);
        m_shown.append(snapshotOf(*position));
    }
}

int TradePositionTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children, so the count is 0 there.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TradePositionTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

Qt::Alignment TradePositionTableModel::alignment(int column)
{
    // Columns 0 to 3 hold words and codes and go left; the figures from column 4 on go right so
    // that their digits line up.
    return (column < 4 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

QString TradePositionTableModel::cellText(const StockPositionInfo &p, int column)
{
    switch (column) {
    case 0:
        return p.contractName;
    case 1:
        return p.contractNo;
    case 2:
        return p.currency;
    case 3:
        return p.openTypeStr;
    case 4:
        return AppTool::formatMoney(p.holdCount);
    case 5:
        // The average price gets one decimal more than the instrument's own price: with a getFixed
        // of 3 it is shown with 4.
        return AppTool::toFixed(p.avgPrice, getFixed(p.innerCode) + 1);
    case 6:
        return QuoteText::tradeLevel(p.currentPrice, getFixed(p.innerCode));
    case 7:
        return signedMoney(p.holdYk);
    case 8:
        return signedMoney(p.todayYk);
    case 9:
        // ykRatio is in percent already and only gets its sign, unlike marginRate below.
        return AppTool::toFixed(p.ykRatio, 2) + QStringLiteral("%");
    case 10:
        return AppTool::formatMoney(p.availableCount);
    case 11:
        return AppTool::formatMoney(p.totalValue, 2);
    case 12:
        return AppTool::formatMoney(p.hkdValue, 2);
    case 13:
        // marginRate is a fraction: 0.25 becomes 25 and is shown as "25.00%".
        return AppTool::toFixed(p.marginRate * 100, 2) + QStringLiteral("%");
    default:
        return {};
    }
}

QColor TradePositionTableModel::getColor(double value, const QColor &plain)
{
    if (value > 0)
        return QColor::fromRgba(kRise);
    if (value < 0)
        return QColor::fromRgba(kFall);
    return plain;
}

QColor TradePositionTableModel::cellColor(const StockPositionInfo &p, int column) const
{
    switch (column) {
    case 6:
        // The current price has one fixed colour, whatever way the price moved.
        return QColor::fromRgba(kRise);
    case 7:
        return getColor(p.holdYk, m_text);
    case 8:
        return getColor(p.todayYk, m_text);
    default:
        return m_text;
    }
}

QVariant TradePositionTableModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against m_rows, not against the state's list, which may already have a
    // different length before the next refresh.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const StockPositionInfo &p = *m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(p, index.column());
    case Qt::ForegroundRole:
        return cellColor(p, index.column());
    case Qt::TextAlignmentRole:
        // The flags are handed over as a plain int, the form in which delegates read this role
        // from a QVariant.
        return int(alignment(index.column()));
    case SelectedRole:
        return p.isSelected;
    default:
        return {};
    }
}

TradePositionTableModel::Snapshot
TradePositionTableModel::snapshotOf(const StockPositionInfo &position) const
{
    Snapshot s;
    for (int c = 0; c < kColumns; ++c)
        s.texts << cellText(position, c);
    s.selected = position.isSelected;
    return s;
}

void TradePositionTableModel::refresh()
{
    QList<std::shared_ptr<const StockPositionInfo>> rows;
    rows.reserve(m_state->positionList.size());
    for (const auto &position : m_state->positionList)
        rows.append(position);
    // Compares pointers, not contents: the same objects in the same order count as unchanged even
    // when their figures moved, which the loop below then finds. A new sort order, a dropped
    // record or a replaced object gives a reset.
    if (rows != m_rows) {
        // Rows and snapshots are both replaced between begin and end, so a view that reads the
        // model on the reset signal finds them matching.
        beginResetModel();
        m_rows = rows;
        m_shown.clear();
        for (const auto &p : std::as_const(m_rows))
            m_shown.append(snapshotOf(*p));
        endResetModel();
        return;
    }
    for (int r = 0; r < m_rows.size(); ++r) {
        Snapshot now = snapshotOf(*m_rows.at(r));
        if (now.texts == m_shown.at(r).texts && now.selected == m_shown.at(r).selected)
            continue;
        // Stored before the signal, so the next refresh compares with what was announced now. The
        // signal covers the whole row, even if a single cell differs.
        m_shown[r] = std::move(now);
        emit dataChanged(index(r, 0), index(r, kColumns - 1));
    }
}

void TradePositionTableModel::refreshColors()
{
    // Only the plain text colour comes from the theme; rise and fall are constants. The texts do
    // not depend on it, so the snapshots stay valid.
    m_text = QxColorConfig().color02;
    // An empty model has no last row: index(-1, …) would be invalid, so nothing is signalled.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, kColumns - 1));
}
