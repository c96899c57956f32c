#pragma once
// The wide table of the option pages: fixed column widths, a header that scrolls sideways
// with the rows and a 12-thick scroll bar under them that is always shown. Rows are read
// through a callback at a load, which resets the model, and shown as read until the next; a
// price change reads again only the cells that changed.

#include <QList>
#include <QTableView>
#include <functional>

#include "pages/trade/option/option_format.h"

class OptionTableModel;

class OptionTable : public QTableView
{
    Q_OBJECT
public:
    using Cell = std::function<QString(int row, int column)>;

    static constexpr int kRowHeight = 32;
    static constexpr int kScrollBarThickness = 12;

    OptionTable(QList<optionfmt::Column> columns, std::function<int()> rowCount, Cell cell,
                QWidget *parent = nullptr);

    // Re-reads the row count and every cell.
    void reload();
    // Reads the cells of `column` in `rows` again and redraws them.
    void refreshCells(const QList<int> &rows, int column);
    int rowCountShown() const;
    QString cellText(int row, int column) const;
    QString headerText(int column) const;
    QFont headerFont(int column) const;
    // Where the link of `row` is drawn, in viewport coordinates.
    QRect linkRect(int row) const;
    int linkColumn() const;
    // The whole text of a cell drawn cut, its tip; empty for a cell that reads whole.
    QString cutCellTip(int row, int column) const;

signals:
    void linkTapped(int row);

protected:
    bool viewportEvent(QEvent *event) override;

private:
    void applyTheme();
    // Widens the columns whose titles need more than their fixed widths.
    void fitColumns();
    int textMargin() const;
    int cellTextWidth(int row, int column) const;

    QList<optionfmt::Column> m_columns;
    OptionTableModel *m_model = nullptr;
};
