/*
 * Draws a read-only table from texts that its model copies out of the owner through two callbacks.
 * A reload copies all cells and resets the model, a refresh copies single cells, and a theme or
 * language pass copies all again and then fits the columns to their titles. Painting, tips and the
 * text getters use these copies, so the owner must ask for a reload or refresh after changing its
 * data. A click on a link column leaves as a signal carrying the row number.
 */
#include "kit/drag_scroll.h"
#include "pages/trade/option/option_table.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/cut_cell_tip.h"
#include "widgets/thin_scroll_bar.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr QRgb kLinkColor = 0xFFF4B019;

// Sizes in logical pixels, so the fixed column widths hold whatever the screen's density.
QFont pixelFont(int pixels, bool underline = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setUnderline(underline);
    return font;
}
} // namespace

// Holds the texts it shows, read through the owner's callbacks at a reload (and a refresh of
// some cells): a paint after the owner replaced its list and before the reload draws the rows
// read last, never a row past the end of the new list.
class OptionTableModel : public QAbstractTableModel
{
public:
    OptionTableModel(const QList<optionfmt::Column> &columns, std::function<int()> rowCount,
                     OptionTable::Cell cell, QObject *parent)
        : QAbstractTableModel(parent)
        , m_columns(columns)
        , m_rowCount(std::move(rowCount))
        , m_cell(std::move(cell))
    { }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The table is flat: a cell has no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Checked against the rows held here, not the owner's list, which may have changed length
        // since.
        if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
            return {};
        const optionfmt::Column &column = m_columns.at(index.column());
        switch (role) {
        case Qt::DisplayRole:
            return m_rows.at(index.row()).at(index.column());
        case Qt::FontRole:
            return pixelFont(14, column.link);
        case Qt::ForegroundRole:
            // An empty value makes the view fall back to the palette's text colour, which
            // applyTheme() sets for the theme.
            return column.link ? QVariant(QColor(kLinkColor)) : QVariant();
        case Qt::TextAlignmentRole:
            return int((column.left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return {};
        const optionfmt::Column &column = m_columns.at(section);
        switch (role) {
        case Qt::DisplayRole:
            return tr_(QString::fromUtf8(column.title));
        case Qt::FontRole:
            // Every title in the size of its neighbours: a longer one ("Trading Account
            // Currency") widens its column instead of shrinking (fitColumns).
            return pixelFont(14);
        case Qt::TextAlignmentRole:
            return int((column.left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    void reload()
    {
        beginResetModel();
        // The new list may differ in every row and in length, so the view is told to forget all it
        // knew instead of being given single inserts and removals.
        m_rows = readRows();
        endResetModel();
    }
    // Reads the cells of `column` in `rows` again, where the owner's list still holds them.
    void refresh(const QList<int> &rows, int column)
    {
        if (column < 0 || column >= m_columns.size())
            return;
        // Bounded by both lists. With 10 rows held and 8 left at the owner, rows 8 and 9 keep
        // their old text until the next reload.
        const int held = qMin(int(m_rows.size()), qMax(0, m_rowCount()));
        for (int row : rows) {
            if (row < 0 || row >= held)
                continue;
            m_rows[row][column] = m_cell(row, column);
            emit dataChanged(index(row, column), index(row, column), { Qt::DisplayRole });
        }
    }
    // The titles and every cell in the language now in force.
    void retranslate()
    {
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
        QList<QStringList> rows = readRows();
        // The owner's list may have changed length since the last reload. dataChanged cannot
        // announce added or removed rows, so a different count needs a full reset.
        if (rows.size() != m_rows.size()) {
            beginResetModel();
            m_rows = std::move(rows);
            endResetModel();
            return;
        }
        m_rows = std::move(rows);
        // An empty table has no corner cells to name, so nothing is announced for it.
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
    }

private:
    QList<optionfmt::Column> m_columns;
    std::function<int()> m_rowCount;
    OptionTable::Cell m_cell;
    QList<QStringList> m_rows;

    QList<QStringList> readRows() const
    {
        // A negative count from the owner is read as no rows.
        const int count = qMax(0, m_rowCount());
        QList<QStringList> rows;
        rows.reserve(count);
        for (int r = 0; r < count; ++r) {
            QStringList cells;
            cells.reserve(m_columns.size());
            // Each row gets exactly one text per column; data() and refresh() index by column and
            // rely on it.
            for (int c = 0; c < m_columns.size(); ++c)
                cells.append(m_cell(r, c));
            rows.append(std::move(cells));
        }
        return rows;
    }
};

OptionTable::OptionTable(QList<optionfmt::Column> columns, std::function<int()> rowCount, Cell cell,
                         QWidget *parent)
    : QTableView(parent)
    , m_columns(std::move(columns))
{
    // Reads the member, not the parameter `columns`, which was emptied by the move in the
    // initialiser list. The model is a child of the table and goes with it.
    m_model = new OptionTableModel(m_columns, std::move(rowCount), std::move(cell), this);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(false);
    // The user cannot drag the columns; their widths come from fitColumns() alone.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A header never makes a section narrower than its minimum, so a low one lets narrow columns
    // keep the width they ask for.
    horizontalHeader()->setMinimumSectionSize(10);
    horizontalHeader()->setFixedHeight(kRowHeight + 4);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    kit::DragScroll::enable(this);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setFixedHeight(kScrollBarThickness);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The row number refers to the rows read last. The receiver must check it against its own
        // list, which may be shorter by now.
        if (index.isValid() && m_columns.value(index.column()).link)
            emit linkTapped(index.row());
    });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void OptionTable::reload() { m_model->reload(); }

void OptionTable::refreshCells(const QList<int> &rows, int column)
{
    m_model->refresh(rows, column);
}

// The rows read at the last load, which may differ from the owner's present count.
int OptionTable::rowCountShown() const { return m_model->rowCount(); }

QString OptionTable::cellText(int row, int column) const
{
    // A row or column out of range gives an invalid index, for which the model returns nothing and
    // the text is empty.
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

QString OptionTable::headerText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QFont OptionTable::headerFont(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>();
}

int OptionTable::linkColumn() const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).link)
            return i;
    }
    // Without a link column linkRect() asks for column -1, an invalid index, and gets an empty
    // rectangle.
    return -1;
}

QRect OptionTable::linkRect(int row) const { return visualRect(m_model->index(row, linkColumn())); }

void OptionTable::applyTheme()
{
    const QxColorConfig colors;
    // Starts from the present palette, so that the roles not set below keep their colours.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colors.color01);
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::Text, colors.color33);
    pal.setColor(QPalette::WindowText, colors.color33);
    pal.setColor(QPalette::Button, colors.color01);
    pal.setColor(QPalette::ButtonText, colors.color33);
    setPalette(pal);
    horizontalHeader()->setPalette(pal);
    // The strip's bar in the theme's own colours: the platform's drew a white handle on a pale
    // track in the light theme. The handle is that of the panels' bars, the track a divider's.
    horizontalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:horizontal { background: %1; height: %3px; margin: 0;"
                       " border: none; }"
                       "QScrollBar::handle:horizontal { background: %2; border-radius: 4px;"
                       " min-width: 40px; margin: 2px 0; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(colors.color10.name(), ThinScrollBar::panelHandle().name())
            .arg(kScrollBarThickness));
    // Cells are read again as well as titles, because the owner's callback may word them in the
    // current language. The widths are fitted after that.
    m_model->retranslate();
    fitColumns();
    viewport()->update();
}

int OptionTable::textMargin() const
{
    // What the item delegate keeps free on each side of a cell's text.
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

// Measures the whole text in the cell's own font, before any eliding.
int OptionTable::cellTextWidth(int row, int column) const
{
    const QModelIndex index = m_model->index(row, column);
    const QFont font = m_model->data(index, Qt::FontRole).value<QFont>();
    return QFontMetrics(font).horizontalAdvance(m_model->data(index, Qt::DisplayRole).toString());
}

// The comparison starts from the column's fixed width, not its present one, so a column can shrink
// back. A width of 80 with a title needing 120 gives 120; once the title needs only 60 it is 80
// again.
void OptionTable::fitColumns()
{
    // Each column keeps its width unless its title in the current language needs more.
    for (int i = 0; i < m_columns.size(); ++i)
        setColumnWidth(i, std::max(m_columns.at(i).width, horizontalHeader()->sectionSizeHint(i)));
}

QString OptionTable::cutCellTip(int row, int column) const
{
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= m_columns.size())
        return {};
    // With a column of 100 and a margin of 3 the room is 94: a text 94 wide reads whole and has no
    // tip, one of 95 gets its full text as the tip.
    const int room = columnWidth(column) - 2 * textMargin();
    return cellTextWidth(row, column) > room ? cellText(row, column) : QString();
}

bool OptionTable::viewportEvent(QEvent *event)
{
    // An event taken by the tip handler stops here; the rest go on to the table's own handling.
    if (CutCellTip::handle(this, event, [this](const QModelIndex &index) {
            return cutCellTip(index.row(), index.column());
        }))
        return true;
    return QTableView::viewportEvent(event);
}
