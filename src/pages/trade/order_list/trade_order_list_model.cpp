/*
 * Answers a table view's questions about the day's orders: cell texts, check marks, colours,
 * alignment, header titles and header images. Apart from the text colour it stores nothing of its
 * own and reads the rows, the sort type and the choose-all flag through the state pointer, so the
 * state must outlive the model. A change in the state reaches the screen once reset or refreshRows
 * tells the view to ask again.
 */
#include "pages/trade/order_list/trade_order_list_model.h"

#include "pages/trade/order_list/trade_order_list_logic.h"
#include "pages/trade/order_list/trade_order_list_state.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"

namespace {

constexpr int kCheckWidth = 16;
constexpr int kSortWidth = 8;

} // namespace

TradeOrderListModel::TradeOrderListModel(const TradeOrderListState *state, QObject *parent)
    : QAbstractTableModel(parent)
    , m_state(state)
{ }

int TradeOrderListModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent gives 0; otherwise a view that walks the
    // model as a tree would find the whole list again under each cell.
    return parent.isValid() ? 0 : int(m_state->showList.size());
}

int TradeOrderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TradeOrderListModel::cellText(const StockOrderListInfo &row, int column)
{
    // Check has no case here and gives an empty text, as its cell shows only a picture. Unfilled
    // is derived: an order for 1000 with 300 dealt shows 700.
    switch (column) {
    case Name:
        return row.contractName;
    case Code:
        return row.contractNo;
    case Currency:
        return row.currency;
    case Side:
        return row.tradeFlagStr;
    case Status:
        return row.statusStr;
    case OrderPrice:
        return AppTool::toFixed(row.orderPrice, getFixed(row.innerCode));
    case OrderAmount:
        return AppTool::formatMoney(row.orderAmount);
    case Unfilled:
        return AppTool::formatMoney(row.orderAmount - row.dealAmount);
    case Filled:
        return AppTool::formatMoney(row.dealAmount);
    case OrderType:
        return row.typeStr;
    case AvgPrice:
        // An average of exactly 0 shows as dashes. Otherwise it gets one decimal more than the
        // order price of the same instrument: where getFixed gives 2, the average has 3.
        return row.avgPrice == 0 ? QStringLiteral("--")
                                 : AppTool::toFixed(row.avgPrice, getFixed(row.innerCode) + 1);
    case OrderTime:
        return row.orderDate;
    case LastFillTime:
        return row.dModifyTime;
    default:
        return QString();
    }
}

bool TradeOrderListModel::isRightAligned(int column)
{
    return column == OrderPrice || column == OrderAmount || column == Unfilled || column == Filled
        || column == AvgPrice;
}

QVariant TradeOrderListModel::data(const QModelIndex &index, int role) const
{
    // The state can shrink before the view hears of it, so an index may still name a row that is
    // gone; at() must not be reached with it.
    if (!index.isValid() || index.row() >= m_state->showList.size())
        return {};
    const StockOrderListInfo &row = *m_state->showList.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::DecorationRole:
        if (column == Check)
            return ImageLoader::pixmap(row.isSelected ? selectedImage : normalImage, kCheckWidth);
        return {};
    case Qt::CheckStateRole:
        // Read by tests and accessibility; the picture is what is drawn.
        return {};
    case Qt::UserRole:
        // Gives the mark as a plain bool, so callers need not compare pictures.
        return column == Check ? QVariant(row.isSelected) : QVariant();
    case Qt::ForegroundRole:
        return column == OrderPrice ? priceColor : m_text;
    case Qt::TextAlignmentRole:
        return int((isRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QString TradeOrderListModel::headerKey(int column)
{
    // The titles stand in the order of the Column enum. A missing last entry would still compile
    // and leave a null pointer, so a new column needs its title here.
    static const char *const keys[ColumnCount] = {
        "",         "名称",       "代码",     "币种2",    "方向",     "状态",     "报单价格",
        "报单数量", "未成交数量", "成交数量", "委托类别", "成交均价", "报单时间", "最后成交时间",
    };
    return column >= 0 && column < ColumnCount ? QString::fromUtf8(keys[column]) : QString();
}

QString TradeOrderListModel::headerImage(int column) const
{
    // Each sortable column owns two neighbouring sort types. For Status, called with 3, type 3
    // gives the down image, 4 the up image, and the rest the default. The numbers must match those
    // in the logic's image getters.
    const auto sortImage = [this](int ascending) {
        if (m_state->sortType == ascending)
            return TradeOrderListLogic::sortDownImage;
        if (m_state->sortType == ascending + 1)
            return TradeOrderListLogic::sortUpImage;
        return TradeOrderListLogic::sortDefaultImage;
    };
    switch (column) {
    case Check:
        return m_state->isChooseAll ? selectedImage : normalImage;
    case Code:
        return sortImage(1);
    case Status:
        return sortImage(3);
    case OrderPrice:
        return sortImage(5);
    case OrderAmount:
        return sortImage(7);
    default:
        return QString();
    }
}

QVariant TradeOrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QString key = headerKey(section);
        return key.isEmpty() ? QString() : tr_(key);
    }
    case Qt::DecorationRole: {
        // The check box, or the sort mark just before its title.
        const QString image = headerImage(section);
        if (image.isEmpty())
            return {};
        return ImageLoader::pixmap(image, section == Check ? kCheckWidth : kSortWidth);
    }
    case Qt::UserRole:
        return headerImage(section);
    case Qt::ForegroundRole:
        return m_text;
    case Qt::TextAlignmentRole: {
        // A sortable title stays next to its mark, which the header draws at the left.
        const bool right = isRightAligned(section) && headerImage(section).isEmpty();
        // Order price and quantity titles therefore stand left above right-aligned cells, while
        // the unfilled, filled and average price titles stand right.
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

void TradeOrderListModel::reset()
{
    // The state has already changed by now, so nothing happens between the two calls; they make
    // the view drop its indexes and read the row count afresh.
    beginResetModel();
    endResetModel();
}

void TradeOrderListModel::refreshRows()
{
    // For an unchanged row count only, since dataChanged announces no added or removed rows. An
    // empty list has no last index to name, but the header signal below still goes out for its
    // marks.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void TradeOrderListModel::setTextColor(const QColor &color)
{
    m_text = color;
    refreshRows();
}
