/*
 * Builds the market screen's widgets once, in the constructor, and wires them both ways to the
 * controller. Presses, moves, keys and scroll ends leave the table as signals and land in
 * MarketLogic, which scrolls and focuses the table through the callbacks given to setListView.
 * Redraws come back through bindings, one for the tabs, one for single rows and one for
 * everything, and read the controller's state afresh.
 */
#include "pages/market/market_page.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/market/market_table_model.h"
#include "utils/translation/translate.h"
#include "widgets/painted_table.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/qx_choose_market_btn.h"
#include "widgets/qx_market_drop_down.h"

namespace {
const QString kMarketTabsId = QStringLiteral("choose_market_btn");
constexpr int kBadge = 14;
constexpr int kBadgeGap = 5;
} // namespace

MarketPage::MarketPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarketPage"));
    setAutoFillBackground(true);
    MarketLogic *logic = m_logic.get();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QxChooseMarketBtn::TabStrip strip = QxChooseMarketBtn::addTabStrip(
            this, column, int(logic->state().marketBtn.size()), QStringLiteral("market"));
    m_tabs = strip.tabs;
    m_lines = strip.lines;

    m_model = new MarketTableModel(&logic->state(), this);
    m_table = new PaintedTable(this, MarketState::kRowHeight);
    m_table->setObjectName(QStringLiteral("marketTable"));
    m_table->setModel(m_model);
    m_table->setCellPainter(2, &MarketPage::paintName);
    column->addWidget(m_table, 1);

    // The controller may outlive this view (another owner registered it): it reaches the
    // table through a guarded pointer.
    QPointer<PaintedTable> table = m_table;
    logic->setListView({
        .offset = [table] { return table ? table->verticalOffset() : 0.0; },
        .height = [table] { return table ? table->rowsHeight() : 0.0; },
        .jumpTo = [table](double offset) { if (table) table->setVerticalOffset(offset); },
        .animateTo = [table](double offset, int ms) { if (table) table->animateTo(offset, ms); },
        .focus = [table] { if (table) table->setFocus(Qt::OtherFocusReason); },
    });
    connect(logic, &MarketLogic::rowsReset, m_model, &MarketTableModel::reset);
    connect(logic, &MarketLogic::dropDownRequested, this, &MarketPage::showDropDown);
    connect(m_table, &PaintedTable::rowPressed, logic,
            [logic](qint64, QPointF pos) { logic->onPointerDown(pos); });
    connect(m_table, &PaintedTable::pointerMoved, logic, &MarketLogic::onPointerMove);
    connect(m_table, &PaintedTable::rowReleased, logic,
            [logic](qint64 row, QPointF) { logic->onPointerUp(row); });
    connect(m_table, &PaintedTable::keyPressed, logic, &MarketLogic::handleKeyEvent);
    connect(m_table, &PaintedTable::scrollEnded, logic, &MarketLogic::onScrollEnd);

    logic->bind(kMarketTabsId, this, [this] { redrawTabs(); });
    MarketTableModel *model = m_model;
    // MarketLogic::itemId builds ids with this prefix, such as market_item_7 for row 7. The row
    // numbers arrive here as a set, and only those rows are announced as changed, without
    // resetting the table.
    logic->bindIndexed(QStringLiteral("market_item_"), this,
                       [model](const QSet<qint64> &rows) { model->rowsChanged(rows); });
    logic->bind(QString(), this, [this] { redrawAll(); });
    // The controller may have been registered earlier and already hold rows, and no signal reports
    // what happened before the connections above, so the first picture is drawn by hand.
    m_model->reset();
    redrawAll();
    m_table->setFocus(Qt::OtherFocusReason);
}

// Also rebuilds the table's columns, because another market can bring another column set. Titles
// are kept as source texts and translated here, so a redraw is enough after a language change.
void MarketPage::redrawTabs()
{
    MarketLogic *logic = m_logic.get();
    const MarketState &state = logic->state();
    const QxColorConfig colors;
    for (int i = 0; i < m_tabs.size() && i < state.marketBtn.size(); ++i) {
        const BtnInfo &tab = state.marketBtn[i];
        m_tabs[i]->setArgs({
            .image = tab.image,
            .title = tr_(tab.title),
            .size = QSize(150, 32),
            .textColor = colors.color37,
            .selectedTextColor = colors.color02,
            .isSelected = tab.isSelected,
            .hasDropDown = tab.hasDropDown,
            .isOpen = tab.isDropDownOpen,
            .onTap = [logic, i] { logic->onChooseMarketDroDown(i); },
        });
    }
    // The column number comes from the descriptor's value, not from its place in the list. In the
    // 17-column set, without the limit prices 15 and 16, the descriptor at place 15 carries value
    // 17 and so still reads the trading market. A descriptor without a size gets width 0.
    QList<PaintedColumn> columns;
    for (const BtnInfo &cell : state.headerCells)
        columns << PaintedColumn { cell.value.toInt(), cell.size ? cell.size->width() : 0,
                                   cell.alignment, tr_(cell.title) };
    m_table->setColumns(columns);
}

void MarketPage::redrawAll()
{
    const QxColorConfig colors;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    setPalette(pal);
    for (int i = 0; i < m_lines.size(); ++i) {
        QPalette linePal = m_lines[i]->palette();
        linePal.setColor(QPalette::Window, i == 0 ? colors.color10 : colors.color38);
        m_lines[i]->setPalette(linePal);
    }
    m_table->setColors({ colors.color01, colors.color14, colors.color38, colors.color15,
                         colors.color37, colors.color38, colors.color13, colors.color16 });
    // The model caches its neutral and name colours, so they must be refreshed before the table
    // repaints, else rows keep those of the old theme.
    m_model->refreshColors();
    redrawTabs();
    m_table->update();
}

void MarketPage::showDropDown(int index)
{
    // The pop-up lives in the window's overlay and may outlast the controller.
    QPointer<MarketLogic> logic = m_logic.get();
    // QList::value gives null for an index outside the strip, so such a request ends here without
    // a pop-up.
    QxChooseMarketBtn *tab = tabButton(index);
    if (!tab)
        return;
    const QList<BtnInfo> entries = logic->subItemsOf(index);
    auto *list = new QxMarketDropDown(entries, [logic, index](int entry, const BtnInfo &) {
        // Closed first, since onDropDownItemClick expects the pop-up to be gone already.
        PopToastManager::instance()->dissmiss();
        if (logic)
            logic->onDropDownItemClick(index, entry);
    });
    const QPoint anchor = PopToastManager::anchorOf(tab);
    PopToastManager::instance()->buildUI(
        list, this, anchor.x(), anchor.y(), QxMarketDropDown::kItemHeight * int(entries.size()),
        0, QxChooseMarketBtn::kHeight, QxChooseMarketBtn::kWidth,
        [logic, index] {
            if (logic)
                logic->onDropDownDismissed(index);
        });
}

bool MarketPage::paintName(QPainter &painter, const QRectF &box, const QModelIndex &index)
{
    const QString name = index.data(Qt::DisplayRole).toString();
    const QColor color = index.data(Qt::ForegroundRole).value<QColor>();
    const bool badge = index.data(MarketTableModel::BadgeRole).toBool();
    QFont font = painter.font();
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    // Space for the badge is taken off before eliding: a box 112 wide leaves 112 - 14 - 5 = 93 for
    // a name with a badge, and the full 112 without.
    const double room = badge ? box.width() - kBadge - kBadgeGap : box.width();
    const QString shown = metrics.elidedText(name, Qt::ElideRight, room);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(box.left(), box.top(), room, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (!badge)
        return true;
    // Follows the shown, possibly shortened text instead of the right edge. A name filling all 93
    // pixels puts the badge at 98 to 112, just inside the box; in a box 36 high it starts (36 -
    // 14) / 2 = 11 below the top.
    const QRectF mark(box.left() + metrics.horizontalAdvance(shown) + kBadgeGap,
                      box.top() + (box.height() - kBadge) / 2, kBadge, kBadge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFF4B019));
    painter.drawRoundedRect(mark, 2, 2);
    QFont small = font;
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(Qt::white);
    painter.drawText(mark, Qt::AlignCenter, tr_("池"));
    return true;
}
