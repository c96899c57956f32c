#pragma once
// The watch-list table as an item model over the rows shown (`OptionalState.stockList`): for
// each row and each of the 19 columns the text and colour the page shows. Rows are read live
// from the state; the model only remembers which row objects it last announced, so a redraw
// that kept the rows re-reads them and one that changed them resets the table.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

struct OptionalState;
struct SplashState;
struct StockInfo;

class OptionalTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit OptionalTableModel(const OptionalState *state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Follows the state: a reset when the rows shown changed (another market, another order,
    // a reload), else every row re-read.
    void refresh();
    void refreshColors();

    // What cell `column` of `stock` (at `row`) shows, and in which colour.
    static QString cellText(const StockInfo &stock, int row, int column, const SplashState *splash);
    QColor cellColor(const StockInfo &stock, int column, const QString &text) const;

private:
    const OptionalState *m_state;
    QList<const StockInfo *> m_rows;
    QColor m_neutral;
    QColor m_nameColor;
};
