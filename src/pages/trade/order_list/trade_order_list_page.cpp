/*
 * Builds the tab's widgets and joins them to the logic that holds the orders. Clicks on the
 * filters, buttons, header and rows go to the logic; its two bindings lead back here, one to a
 * full reset of the table and one to a refresh of the rows in place. The table's model reads the
 * logic's state directly, so the page keeps no copy of the orders. Filter and button texts and the
 * colours are set in applyTheme, not where the widgets are made.
 */
#include "kit/drag_scroll.h"
#include "pages/trade/order_list/trade_order_list_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/trade/order_list/trade_order_list_model.h"
#include "utils/translation/translate.h"
#include "widgets/cut_cell_tip.h"
#include "widgets/qx_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/widget_refresh.h"

namespace {

// The index is the filter type given to changeOrderListType: 0 shows all, and 1 to 3 are the
// groups that statusGroup returns. The order must stay in step with both.
const char *const kFilterKeys[4] = { "全部", "待成交", "已成交", "已撤销" };
constexpr int kTradeOrderListRowHeight = 36;
constexpr int kHeaderHeight = 32;
// Column widths, check mark first.
constexpr int kWidths[TradeOrderListModel::ColumnCount]
    = { 40, 120, 90, 70, 70, 90, 100, 100, 100, 100, 90, 100, 160, 160 };

} // namespace

TradeOrderListPage::TradeOrderListPage(qint64 algorithmId, QWidget *parent)
    : QWidget(parent)
    , m_logic(this, std::make_unique<TradeOrderListLogic>(algorithmId))
{
    setObjectName(QStringLiteral("tradeOrderListPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // buildHeadView already reads the filter type and the refresh button's data from the state,
    // which works because m_logic is created in the initialiser list.
    column->addLayout(buildHeadView());

    m_model = new TradeOrderListModel(&m_logic->state(), this);
    m_table = new QTableView(this);
    kit::DragScroll::enable(m_table);
    m_table->setObjectName(QStringLiteral("orderTable"));
    m_table->setModel(m_model);
    // Marked orders are kept as isSelected in the rows and drawn as check marks, so Qt's own
    // selection is off and cannot show a second, differing choice.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    // A state or a name its column cuts ("Part Cancelled") reads whole in its tooltip.
    CutCellTip::install(m_table);
    // Scrolling by item would jump a whole column at a time, up to 160 pixels here.
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kTradeOrderListRowHeight);
    QHeaderView *header = m_table->horizontalHeader();
    header->setFixedHeight(kHeaderHeight);
    // The header emits sectionClicked for clickable sections only, and choosing all and sorting
    // both depend on that signal.
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The widths add up to 1390. In a wider view the last column takes the rest: at 1500 it
    // becomes 270 instead of 160.
    header->setStretchLastSection(true);
    for (int c = 0; c < TradeOrderListModel::ColumnCount; ++c)
        header->resizeSection(c, kWidths[c]);
    connect(header, &QHeaderView::sectionClicked, this, &TradeOrderListPage::onHeaderClicked);
    // The column is not looked at, so a click anywhere in a row counts as choosing it. The row is
    // checked against the current list, which may be shorter than what the view last drew.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const auto &rows = m_logic->state().showList;
        if (index.isValid() && index.row() < rows.size())
            m_logic->onOrderChoose(rows.at(index.row()));
    });
    column->addWidget(m_table, 1);

    // A changed set of rows needs the reset in redrawList; changed marks or statuses need only
    // redrawItems, which leaves the row count as the view knows it.
    m_logic->bind(QString(), this, [this] { redrawList(); });
    m_logic->bind(TradeOrderListLogic::itemId, this, [this] { redrawItems(); });
    connect(m_logic.get(), &TradeOrderListLogic::focusRequested, this, [this] { setFocus(); });

    // Attached last, because applyTheme uses the model, the table, both buttons and the filter
    // titles without null checks.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QHBoxLayout *TradeOrderListPage::buildHeadView()
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("headRow"));
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(16);
    // The type is at once the radio's value, the number in its object name and its position in
    // m_filters and m_filterTitles. filterButton and applyTheme look entries up by that position,
    // so the append order matters.
    for (int type = 0; type < 4; ++type) {
        auto *title = new QLabel(this);
        title->setTextFormat(Qt::PlainText);
        RadioListTileSuper::Options options;
        options.spacing = 6;
        auto *radio = new RadioListTileSuper(
            type, m_logic->state().orderListType,
            [this](int value) { m_logic->changeOrderListType(value); }, title, options, this);
        radio->setObjectName(QStringLiteral("filter%1").arg(type));
        m_filters.append(radio);
        m_filterTitles.append(title);
        row->addWidget(radio);
    }
    row->addStretch(1);
    m_refresh = new QxIconButton(
        m_logic->state().refreshBtn, [this] { m_logic->refreshList(); }, this);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    row->addWidget(m_refresh);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setMinimumSize(64, 28);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic->cancelOrders(); });
    row->addWidget(m_cancel);
    return row;
}

void TradeOrderListPage::redrawList()
{
    // The radios follow the state rather than the click, so they also come right when the logic
    // changes the filter itself.
    for (RadioListTileSuper *radio : std::as_const(m_filters))
        radio->setGroupValue(m_logic->state().orderListType);
    m_model->reset();
}

void TradeOrderListPage::redrawItems() { m_model->refreshRows(); }

void TradeOrderListPage::onHeaderClicked(int section)
{
    // Sections are logical indexes and so equal the model's columns. The four sorting cases must
    // be the columns that get a sort mark in the model's headerImage, or a marked header would
    // ignore clicks.
    switch (section) {
    case TradeOrderListModel::Check:
        m_logic->onChooseAll();
        break;
    case TradeOrderListModel::Code:
        m_logic->sortCode();
        break;
    case TradeOrderListModel::Status:
        m_logic->sortOrderStatus();
        break;
    case TradeOrderListModel::OrderPrice:
        m_logic->sortOrderPrice();
        break;
    case TradeOrderListModel::OrderAmount:
        m_logic->sortOrderAmount();
        break;
    default:
        break;
    }
}

void TradeOrderListPage::applyTheme()
{
    const QxColorConfig colors;
    for (int type = 0; type < m_filterTitles.size(); ++type)
        m_filterTitles[type]->setText(tr_(kFilterKeys[type]));
    // A copy is changed, so the translated title goes to the button while the state keeps its own.
    BtnInfo refresh = m_logic->state().refreshBtn;
    refresh.title = tr_("刷新");
    m_refresh->setInfo(refresh);
    m_cancel->setText(tr_("撤单"));

    // HexArgb keeps the alpha channel, which the default name() drops; opaque red becomes
    // #ffff0000.
    const QString text = colors.color33.name(QColor::HexArgb);
    const QString accent = colors.color42.name(QColor::HexArgb);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent;"
                                           " border: 1px solid %1; border-radius: 4px;"
                                           " padding: 2px 12px; }"
                                           "QPushButton:hover { background: %2; }")
                                .arg(accent, colors.color38.name(QColor::HexArgb)));
    for (QLabel *title : std::as_const(m_filterTitles))
        title->setStyleSheet(QStringLiteral("color: %1;").arg(text));

    // The page fills itself from its palette, which needs auto-fill. A style sheet set on the page
    // would cascade to the child widgets as well.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    setPalette(pal);
    // Two colours serve twice: %1 is both the table background and the scroll bar track, %3 both
    // the line under a row and the scroll bar handle. The zero-sized add-line and sub-line remove
    // the arrow buttons.
    m_table->setStyleSheet(
        QStringLiteral("QTableView { background: %1; color: %2; border: none; }"
                       "QTableView::item { border-bottom: 1px solid %3; padding: 0 8px; }"
                       "QHeaderView::section { background: %4; color: %5; border: none;"
                       " padding: 0 8px; }"
                       "QTableCornerButton::section { background: %4; border: none; }"
                       "QScrollBar:horizontal { background: %1; height: 8px; margin: 0; }"
                       "QScrollBar:vertical { background: %1; width: 8px; margin: 0; }"
                       "QScrollBar::handle { background: %3; border-radius: 4px;"
                       " min-width: 30px; min-height: 30px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(colors.color01.name(QColor::HexArgb), text, colors.color38.name(QColor::HexArgb),
                 colors.color14.name(QColor::HexArgb), colors.color37.name(QColor::HexArgb)));
    // The model answers the foreground role for cells and header itself, so the style sheet alone
    // would leave them in the previous colour.
    m_model->setTextColor(colors.color33);
}
