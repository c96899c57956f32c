#pragma once
// The positions tab's rows as an item model over the records shown
// (`TradePositionState.positionList`): the text, colour and alignment of each of the 14 cells,
// and the highlight of the selected record. It remembers what it last announced, so a redraw
// that kept the records signals only the rows whose cells changed.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <memory>

struct StockPositionInfo;
struct TradePositionState;

class TradePositionTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 14;
    // Whether the row's record is selected (bool, any column).
    static constexpr int SelectedRole = Qt::UserRole + 1;

    explicit TradePositionTableModel(const TradePositionState *state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Follows the state: a reset when the records shown or their order changed, else
    // dataChanged for each row whose texts, colours or highlight changed.
    void refresh();
    // New theme colours: every row is drawn again.
    void refreshColors();

    // The text of cell `column` (0 to 13) of `position`.
    static QString cellText(const StockPositionInfo &position, int column);
    // The colour of a profit-and-loss figure: rise above 0, fall below 0, `plain` at 0.
    static QColor getColor(double value, const QColor &plain);
    QColor cellColor(const StockPositionInfo &position, int column) const;
    static Qt::Alignment alignment(int column);
    // Relative widths of the 14 columns.
    static const int kWeights[kColumns];

private:
    struct Snapshot
    {
        QStringList texts;
        bool selected = false;
    };
    Snapshot snapshotOf(const StockPositionInfo &position) const;

    const TradePositionState *m_state;
    // The records of the rows, shared: a record the session drops stays readable until the
    // next refresh takes the rows from the state again.
    QList<std::shared_ptr<const StockPositionInfo>> m_rows;
    QList<Snapshot> m_shown;
    QColor m_text;
};
