#pragma once
// Today's orders as an item model over the rows shown: the 14 columns (check mark, name, code,
// currency, side, status, order price, quantity, unfilled, filled, order type, average fill
// price, order time, last fill time), their header texts and marks. Rows are read live from
// the state; the model only tells the view when the rows or their contents changed.

#include <QAbstractTableModel>
#include <QColor>

struct TradeOrderListState;
struct StockOrderListInfo;

class TradeOrderListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Check,
        Name,
        Code,
        Currency,
        Side,
        Status,
        OrderPrice,
        OrderAmount,
        Unfilled,
        Filled,
        OrderType,
        AvgPrice,
        OrderTime,
        LastFillTime,
        ColumnCount
    };
    // Every order and deal price of the list is drawn in this colour.
    static inline const QColor priceColor = QColor(0xFFFB5B51);
    static inline const QString selectedImage = QStringLiteral("assets/images/message_select.png");
    static inline const QString normalImage = QStringLiteral("assets/images/message_normal.png");

    explicit TradeOrderListModel(const TradeOrderListState *state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows shown changed (a load or a filter).
    void reset();
    // Their marks, statuses or order changed; the header with them.
    void refreshRows();
    void setTextColor(const QColor &color);

    // What a cell shows (translated header keys aside).
    static QString cellText(const StockOrderListInfo &row, int column);
    // The translation key of a header (empty for the check-mark column).
    static QString headerKey(int column);
    // The image of a header: the check mark or the sort mark; empty for none.
    QString headerImage(int column) const;
    static bool isRightAligned(int column);

private:
    const TradeOrderListState *m_state;
    QColor m_text;
};
