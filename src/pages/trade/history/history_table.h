#pragma once
// The list of the history sub-pages and the lending pool: one table view whose header and
// rows share their columns. Columns either share the width by weights (a column may have a
// fixed width among them) or all have fixed widths and the table scrolls sideways as one.
// Header titles are translation keys looked up each time the header is drawn. The rows are read
// through the callbacks at each reload (and at a change of language or theme) and shown as read
// until the next: a list the owner replaced is never read before its reload.

#include <QColor>
#include <QList>
#include <QString>
#include <QTableView>
#include <functional>

struct HistoryColumn
{
    QString title; // translation key
    Qt::Alignment alignment = Qt::AlignLeft;
    int weight = 0; // share of the width left by the fixed columns
    int width = 0; // fixed width (used when weight is 0)
};

struct HistoryCell
{
    QString text;
    QColor color; // invalid: the palette's text colour
};

class HistoryTableModel;

class HistoryTable : public QTableView
{
    Q_OBJECT
public:
    using Cell = std::function<HistoryCell(int row, int column)>;
    // Space between a column's edges and its title or cell text.
    static constexpr int kCellPadding = 10;

    HistoryTable(QList<HistoryColumn> columns, std::function<int()> rowCount, Cell cell,
                 QWidget *parent = nullptr);

    // Re-reads the row count, every cell and every background (after a load or a change of marks).
    void reload();
    // Background of a row (the marked row); invalid: the plain background. Reads the rows again.
    void setRowBackground(std::function<QColor(int row)> background);
    // An image drawn after a header title (a sort mark); empty removes it.
    void setHeaderImage(int column, const QString &path);
    QString headerImage(int column) const;
    int rowCountShown() const;
    // The cell as shown (read at the last reload); empty outside the rows shown.
    HistoryCell cellAt(int row, int column) const;
    QString headerText(int column) const;
    const QList<HistoryColumn> &columnsShown() const { return m_columns; }
    // The whole text of a cell its column cuts ("Part Cancelled"), shown as its tooltip; empty
    // when the cell reads whole.
    QString cutCellTip(int row, int column) const;

signals:
    void headerTapped(int column);
    void rowTapped(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void applyWidths();
    void applyTheme();

    QList<HistoryColumn> m_columns;
    HistoryTableModel *m_model = nullptr;
};
