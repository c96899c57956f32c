/*
 * Shows the owner's rows without copying them: the model remembers only the row count of the last
 * reload and fetches texts and colours through the callbacks whenever the view asks. The owner has
 * to call reload() after changing its list, because the view learns a new row count in no other
 * way. Column widths come from applyWidths(), which runs at construction, on a resize and on a
 * theme or language refresh. View and model hold the same column list, so one column index fits
 * both.
 */
#include "kit/drag_scroll.h"
#include "pages/trade/history/history_table.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QStyle>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/cut_cell_tip.h"
#include "widgets/image_loader.h"
#include "widgets/widget_refresh.h"

// The model behind HistoryTable: reads the owner's rows through its callbacks.
class HistoryTableModel : public QAbstractTableModel
{
public:
    // The callbacks are only stored here; the count stays 0 until the first reload(), even if the
    // owner already has rows.
    HistoryTableModel(const QList<HistoryColumn> &columns, std::function<int()> rowCount,
                      HistoryTable::Cell cell, QObject *parent)
        : QAbstractTableModel(parent)
        , m_columns(columns)
        , m_rowCount(std::move(rowCount))
        , m_cell(std::move(cell))
    { }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent is a cell, and cells of a flat table have no children.
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !hasRow(index.row()))
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // Text and colour are separate requests that each call the callback, so a painted cell
            // is built more than once and the callback should stay cheap.
            return m_cell(index.row(), index.column()).text;
        case Qt::ForegroundRole: {
            const QColor color = m_cell(index.row(), index.column()).color;
            // An empty variant, unlike an invalid colour, lets the delegate fall back to the
            // palette.
            return color.isValid() ? QVariant(color) : QVariant();
        }
        case Qt::BackgroundRole: {
            const QColor color = m_background ? m_background(index.row()) : QColor();
            return color.isValid() ? QVariant(color) : QVariant();
        }
        case Qt::TextAlignmentRole:
            // Columns state only their horizontal alignment; vertical centring is added here, and
            // in the header likewise.
            return int(m_columns.at(index.column()).alignment | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return tr_(m_columns.at(section).title);
        // value() gives an empty path for a column that never had an image, so that column gets no
        // icon.
        if (role == Qt::DecorationRole && !m_images.value(section).isEmpty())
            return QIcon(ImageLoader::pixmap(m_images.value(section)));
        if (role == Qt::TextAlignmentRole)
            return int(m_columns.at(section).alignment | Qt::AlignVCenter);
        return {};
    }

    void reload()
    {
        beginResetModel();
        // Reading the count between begin and end lets the view drop its old indexes before the
        // new count applies. A negative count from the owner is taken as 0.
        m_rows = qMax(0, m_rowCount());
        endResetModel();
    }
    void setImage(int column, const QString &path)
    {
        // An empty path stays in the hash, but headerData() treats it like a missing one.
        m_images[column] = path;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    QString image(int column) const { return m_images.value(column); }
    void setBackground(std::function<QColor(int)> background)
    {
        m_background = std::move(background);
    }
    HistoryCell cell(int row, int column) const
    {
        return hasRow(row) ? m_cell(row, column) : HistoryCell {};
    }
    // Titles are translated on each request, so telling the header that they changed is enough to
    // relabel it.
    void retranslate() { emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1); }

private:
    // A row the view knows of and the owner still has: the owner replaces its rows at once and
    // reloads the table later, and a paint in between must not read past its end.
    bool hasRow(int row) const { return row >= 0 && row < m_rows && row < m_rowCount(); }

    QList<HistoryColumn> m_columns;
    std::function<int()> m_rowCount;
    HistoryTable::Cell m_cell;
    std::function<QColor(int)> m_background;
    QHash<int, QString> m_images;
    int m_rows = 0;
};

HistoryTable::HistoryTable(QList<HistoryColumn> columns, std::function<int()> rowCount, Cell cell,
                           QWidget *parent)
    : QTableView(parent)
    , m_columns(std::move(columns))
{
    m_model = new HistoryTableModel(m_columns, std::move(rowCount), std::move(cell), this);
    // Has to come before applyWidths(), which measures the model's titles and sets the widths of
    // its columns.
    setModel(m_model);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(36);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    // Stops the user from dragging column edges; setColumnWidth() still works in this mode.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(10);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    kit::DragScroll::enable(this);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Room inside every column, the same in the header as in the rows: a right-aligned title
    // or figure never runs into the left-aligned one beside it.
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { padding: 0 %1px; }").arg(kCellPadding));
    setStyleSheet(QStringLiteral("QTableView::item { padding: 0 %1px; }").arg(kCellPadding));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &HistoryTable::headerTapped);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex &index) { emit rowTapped(index.row()); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
    applyWidths();
}

void HistoryTable::reload() { m_model->reload(); }

void HistoryTable::setRowBackground(std::function<QColor(int)> background)
{
    m_model->setBackground(std::move(background));
}

void HistoryTable::setHeaderImage(int column, const QString &path)
{
    m_model->setImage(column, path);
}

QString HistoryTable::headerImage(int column) const { return m_model->image(column); }

int HistoryTable::rowCountShown() const { return m_model->rowCount(); }

HistoryCell HistoryTable::cellAt(int row, int column) const { return m_model->cell(row, column); }

QString HistoryTable::headerText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString HistoryTable::cutCellTip(int row, int column) const
{
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= m_columns.size())
        return {};
    // The item keeps the padding on each side, and the style its text margin inside that.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a column 100 wide and a style margin of 2, margin is 3 and room is 100 - 2 * (10 + 3) =
    // 74, so a text 75 wide gets a tip and one 74 wide does not.
    const int room = columnWidth(column) - 2 * (kCellPadding + margin);
    const QString text = m_model->cell(row, column).text;
    return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

bool HistoryTable::viewportEvent(QEvent *event)
{
    // The tip handler sees the event first; what it does not consume goes on to the table's normal
    // handling.
    if (CutCellTip::handle(this, event, [this](const QModelIndex &index) {
            return cutCellTip(index.row(), index.column());
        }))
        return true;
    return QTableView::viewportEvent(event);
}

void HistoryTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The weighted columns depend on the viewport's width, so their shares have to be worked out
    // again.
    applyWidths();
}

void HistoryTable::applyWidths()
{
    // The weighted columns share what the fixed ones leave, but none is narrower than its title
    // in the current language; when the titles need more room than there is, the table scrolls
    // sideways instead of cutting them.
    const int count = int(m_columns.size());
    QList<int> widths(count, 0);
    QList<bool> settled(count, false);
    int free = viewport()->width();
    int weights = 0;
    const QFontMetrics metrics(horizontalHeader()->font());
    const auto titleWidth = [&](int i) {
        const QString title = m_model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // Padding on both sides plus 4 spare pixels: a title 50 wide needs 74.
        return metrics.horizontalAdvance(title) + 2 * kCellPadding + 4;
    };
    for (int i = 0; i < count; ++i) {
        const HistoryColumn &c = m_columns.at(i);
        if (c.weight > 0) {
            weights += c.weight;
        } else {
            // A fixed column widens for a longer title (English) too.
            widths[i] = qMax(c.width, titleWidth(i));
            free -= widths.at(i);
            settled[i] = true;
        }
    }
    // Fixed columns wider than the viewport would leave a negative rest. With 0 every weighted
    // share is 0, so each of those columns falls back to its title width and the table scrolls.
    free = qMax(0, free);
    // Settling a column at its title width shrinks the shares of the others, so passes repeat
    // until none changes. Take 300 free, weights 1, 1, 2 and needs 70, 120, 90. In the first pass
    // column 0 fits with 75, column 1 settles at 120 and leaves 180 for weight 3. In the second,
    // column 0 would get only 60 and settles at 70, leaving 110 for column 2. Each changing pass
    // settles at least one column, so the loop ends.
    for (bool changed = true; changed && weights > 0;) {
        changed = false;
        for (int i = 0; i < count; ++i) {
            if (settled.at(i))
                continue;
            const int weight = m_columns.at(i).weight;
            const int need = titleWidth(i);
            if (free * weight / weights < need) {
                widths[i] = need;
                free = qMax(0, free - need);
                weights -= weight;
                settled[i] = true;
                changed = true;
            }
        }
    }
    int total = 0;
    for (int i = 0; i < count; ++i) {
        if (!settled.at(i))
            widths[i] = free * m_columns.at(i).weight / qMax(1, weights);
        setColumnWidth(i, widths.at(i));
        total += widths.at(i);
    }
    // A total equal to the viewport's width still counts as fitting.
    setHorizontalScrollBarPolicy(total > viewport()->width() ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
}

void HistoryTable::applyTheme()
{
    const QxColorConfig colors;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colors.color01);
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::Text, colors.color33);
    pal.setColor(QPalette::WindowText, colors.color33);
    pal.setColor(QPalette::Button, colors.color01);
    pal.setColor(QPalette::ButtonText, colors.color33);
    setPalette(pal);
    horizontalHeader()->setPalette(pal);
    // Relabelling comes before the widths because a change of language alters the title lengths
    // they are measured from.
    m_model->retranslate();
    applyWidths();
    // Repainting asks the callbacks again, so cell colours that depend on the theme change without
    // a reload().
    viewport()->update();
}
