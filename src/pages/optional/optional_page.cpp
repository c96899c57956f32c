/*
 * Builds the watch-list screen and ties it to its controller. Taps, presses and keys go from the
 * table and tabs to OptionalLogic, which changes the shared OptionalState. The redraw callbacks
 * bound in the constructor then copy that state back into the tabs, the column headers, the model
 * and the empty state. In the other direction, the controller scrolls and focuses the table
 * through the functions stored in `listView`.
 */
#include "pages/optional/optional_page.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/market/market_page.h"
#include "pages/optional/optional_table_model.h"
#include "utils/translation/translate.h"
#include "pages/optional/optional_list_view.h"
#include "widgets/painted_table.h"
#include "widgets/qx_choose_market_btn.h"

namespace {
const QString kOptionalTabsId = QStringLiteral("choose_market_btn");
} // namespace

OptionalPage::OptionalPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionalPage"));
    setAutoFillBackground(true);
    OptionalLogic *logic = m_logic.get();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QxChooseMarketBtn::TabStrip strip = QxChooseMarketBtn::addTabStrip(
            this, column, int(logic->state().marketBtn.size()), QStringLiteral("optional"));
    m_tabs = strip.tabs;
    m_lines = strip.lines;

    m_model = new OptionalTableModel(&logic->state(), this);
    m_table = new PaintedTable(this, OptionalState::kRowHeight);
    m_table->setObjectName(QStringLiteral("optionalTable"));
    m_table->setModel(m_model);
    // Column 2 is the one for which the model answers BadgeRole, so the painter's index and the
    // model's must change together.
    m_table->setCellPainter(2, &MarketPage::paintName);
    m_table->installEventFilter(this);
    column->addWidget(m_table, 1);
    // The empty state covers the rows area only: the header and the strip stay.
    m_empty = OptionalListView::buildEmptyState(m_table);
    m_empty->setAutoFillBackground(true);

    // The controller may outlive this view: it reaches the table through a guarded pointer.
    QPointer<PaintedTable> table = m_table;
    logic->state().listView = {
        .height = [table] { return table ? table->rowsHeight() : 0.0; },
        .offset = [table] { return table ? table->verticalOffset() : 0.0; },
        .scrollTo =
            [table](double offset, int ms) {
                if (table)
                    table->animateTo(offset, ms);
            },
        .focus =
            [table] {
                if (table)
                    table->setFocus(Qt::OtherFocusReason);
            },
        .focusIfFree =
            [table] {
                // A hidden page's list taking the keyboard would take it from the page or the
                // dialog the user is typing in.
                if (!table || !table->isVisible())
                    return;
                QWidget *window = table->window();
                // With no active window the check lets the call through: setFocus then only
                // decides which widget gets the keys once the window is activated.
                const QWidget *active = QApplication::activeWindow();
                if (active && active != window)
                    return;
                const QWidget *held = window->focusWidget();
                // The table's parent is this page, so focus held by another widget inside the page
                // may be taken, while a visible widget elsewhere in the window keeps it.
                if (held && held->isVisible() && !table->parentWidget()->isAncestorOf(held))
                    return;
                table->setFocus(Qt::OtherFocusReason);
            },
    };
    // The sort key comes from the descriptor's `value`, not from the title shown, which is
    // translated and would match no rule. The index is checked against the list as it is at the
    // moment of the tap.
    connect(m_table, &PaintedTable::headerTapped, logic, [logic](int column) {
        const QList<BtnInfo> &titles = logic->state().listTitle;
        if (column >= 0 && column < titles.size())
            logic->sort(titles[column].value.toString());
    });
    connect(m_table, &PaintedTable::rowPressed, logic,
            [logic](qint64, QPointF pos) { logic->onPointerDown(pos); });
    connect(m_table, &PaintedTable::pointerMoved, logic, &OptionalLogic::onPointerMove);
    // Unlike presses and moves, a release goes through the page, because the row index has to be
    // turned into its stock and the click acted on here.
    connect(m_table, &PaintedTable::rowReleased, this,
            [this](qint64 row, QPointF) { onRowReleased(row); });

    // A tab update redraws the rows too, since another market changes both the selected tab and
    // the list under it.
    logic->bind(kOptionalTabsId, this, [this] {
        redrawTabs();
        redrawRows();
    });
    logic->bind(OptionalLogic::kCountsId, this, [this] { redrawRows(); });
    logic->bind(QString(), this, [this] { redrawAll(); });
    redrawAll();
}

// Finishes a press that began in onPointerDown. The row is checked before the controller hears of
// the release, so with three rows a release on row -1 or 3 changes neither the selection nor the
// click timer.
void OptionalPage::onRowReleased(qint64 row)
{
    OptionalLogic *logic = m_logic.get();
    const OptionalState &s = logic->state();
    if (row < 0 || row >= s.stockList.size())
        return;
    // Holds its own reference to the row: the calls below run controller code that may rebuild
    // `stockList`, and a reference into the list could then dangle.
    const OptionalRow stock = s.stockList.at(row);
    const OptionalLogic::Release release = logic->onPointerRelease(int(row));
    if (release == OptionalLogic::Release::Drag)
        return;
    // A click brings the keyboard to the list so that the arrow keys, F5 and Enter reach
    // eventFilter; a drag returned above and leaves the focus where it was.
    m_table->setFocus(Qt::MouseFocusReason);
    if (release == OptionalLogic::Release::DoubleClick) {
        qDebug("onDoubleTap");
        logic->onStockDoubleClick(stock);
    } else {
        qDebug("onTap");
        logic->onStockClick(stock);
    }
}

void OptionalPage::redrawTabs()
{
    OptionalLogic *logic = m_logic.get();
    const OptionalState &state = logic->state();
    const QxColorConfig colors;
    // Stops at the shorter of the two lists, so a button without a descriptor is left as it is.
    for (int i = 0; i < m_tabs.size() && i < state.marketBtn.size(); ++i) {
        const BtnInfo &tab = state.marketBtn[i];
        m_tabs[i]->setArgs({
            .image = tab.image,
            .title = tab.title,
            .size = QSize(150, 32),
            .textColor = colors.color37,
            .selectedTextColor = colors.color02,
            .isSelected = tab.isSelected,
            .hasDropDown = false,
            .isOpen = false,
            .onTap =
                [logic, i] {
                    // Looks the tab up again when tapped instead of capturing it, so descriptors
                    // replaced since this redraw are the ones passed on.
                    if (i < logic->state().marketBtn.size())
                        logic->onChooseMarket(logic->state().marketBtn[i]);
                },
        });
    }
    // The headers are rebuilt along with the tabs because their titles come from state as well. A
    // descriptor without a size gives width 0.
    QList<PaintedColumn> columns;
    for (int i = 0; i < state.listTitle.size(); ++i) {
        const BtnInfo &cell = state.listTitle[i];
        columns << PaintedColumn { i, cell.size ? cell.size->width() : 0, cell.alignment,
                                   cell.title };
    }
    m_table->setColumns(columns);
}

void OptionalPage::redrawRows()
{
    m_model->refresh();
    m_empty->setVisible(state().rowCount == 0);
    if (m_empty->isVisible())
        m_empty->raise();
}

// Applies the current colours to everything the page owns, then redraws the content. The model
// must refresh its cached colours before redrawRows, whose change signal makes the view read them
// again.
void OptionalPage::redrawAll()
{
    const QxColorConfig colors;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    setPalette(pal);
    m_empty->setPalette(pal);
    OptionalListView::refreshEmptyState(m_empty);
    for (int i = 0; i < m_lines.size(); ++i) {
        QPalette linePal = m_lines[i]->palette();
        // The first line of the strip has a colour of its own; the others share one.
        linePal.setColor(QPalette::Window, i == 0 ? colors.color10 : colors.color38);
        m_lines[i]->setPalette(linePal);
    }
    m_table->setColors({ colors.color01, colors.color14, colors.color38, colors.color15,
                         colors.color37, colors.color38, colors.color13, colors.color16 });
    m_model->refreshColors();
    redrawTabs();
    redrawRows();
    m_table->update();
}

// Sees the table's events before the table does. A resize is only observed and still reaches the
// table, while a key the controller handles is consumed by returning true, so the table does not
// act on it as well.
bool OptionalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::Resize)
        m_empty->setGeometry(m_table->rowsArea().toRect());
    // The list's keys reach the controller as they came, a held key's repeats marked as such
    // (the table itself keeps the paging keys).
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (OptionalLogic::handlesKey(key->key())) {
            m_logic->handleKeyEvent(*key);
            key->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
