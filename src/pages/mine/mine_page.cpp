/*
 * Stacks the mine tab in a column: the top row, the sub-tab switch, a divider and the page view. A
 * tap on the switch goes to the logic, whose update runs showList; that builds the chosen page if
 * needed, turns the page view to it and brings the switch in line. The slots must exist before the
 * first showList, because ensurePage puts the pages into them. Colours and the final tab width
 * come from applyTheme, the height of the top row from fitTopRow.
 */
#include "kit/drag_scroll.h"
#include "pages/mine/mine_page.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/color/qx_color_config.h"
#include "pages/mine/bank_card/my_bank_card_page.h"
#include "pages/mine/capital_flow/capital_flow_page.h"
#include "pages/mine/finance_apply/finance_apply_page.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"
#include "pages/mine/my_account_page.h"
#include "utils/translation/translate.h"
#include "widgets/button_switch_page.h"
#include "widgets/keep_alive_page.h"
#include "widgets/thin_scroll_bar.h"
#include "widgets/widget_refresh.h"

namespace {

// The sub-tabs are 185 wide, wider where a title in the chosen language needs it: the
// selected title is drawn larger and bold, with this much room on either side.
constexpr int kMineTabMinWidth = 185;
constexpr int kMineTabPadding = 16;

// Gives the tabs one common width, measured in the selected font so that no title outgrows its tab
// when chosen. A widest title of 170 needs 170 + 2 * 16 = 202 and widens the tabs; one of 150
// needs 182, so the minimum of 185 stands.
double mineTabWidth(const QWidget *tabs, const ButtonSwitchPage::Params &params)
{
    QFont font = tabs->font();
    font.setPixelSize(int(std::lround(params.textSelectedSize)));
    font.setWeight(QFont::Bold);
    const QFontMetrics metrics(font);
    int widest = kMineTabMinWidth;
    // The params hold the titles untranslated, so each is translated before it is measured.
    for (const QString &title : params.titles)
        widest = std::max(widest, metrics.horizontalAdvance(tr_(title)) + 2 * kMineTabPadding);
    return widest;
}

} // namespace

QWidget *MinePage::makeFinanceApplyPage(QWidget *parent) { return new FinanceApplyPage(parent); }

QWidget *MinePage::makeCapitalFlowPage(QWidget *parent) { return new CapitalFlowPage(parent); }

QWidget *MinePage::makeFinanceRecordPage(QWidget *parent) { return new FinanceRecordPage(parent); }

QWidget *MinePage::makeBankCardPage(QWidget *parent) { return new MyBankCardPage(parent); }

MinePage::MinePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MinePage"));
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("mineTop"));
    auto *top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    m_account = new MyAccountPage(m_top);
    auto *accountFrame = new QWidget(m_top);
    accountFrame->setObjectName(QStringLiteral("accountFrame"));
    accountFrame->setAttribute(Qt::WA_StyledBackground);
    auto *frameLayout = new QVBoxLayout(accountFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_account);
    top->addWidget(accountFrame, 1);
    m_finance = makeFinanceApplyPage(m_top);
    m_finance->setFixedWidth(kFinanceWidth);
    top->addWidget(m_finance);
    column->addWidget(m_top);

    ButtonSwitchPage::Params params;
    params.titles
        = { QStringLiteral("资金流水"), QStringLiteral("融资申请记录"), QStringLiteral("银行卡") };
    params.index = m_logic->state().listSelectedType;
    // A starting width only; applyTheme replaces it with the measured one.
    params.itemWidth = kMineTabMinWidth;
    params.itemHeight = 42;
    params.textSelectedSize = 15;
    params.borderWidth = 0;
    params.onTap = [this](int index) { m_logic->changeListType(index); };
    m_switch = new ButtonSwitchPage(params, this);
    m_switch->setObjectName(QStringLiteral("mineSwitch"));
    column->addWidget(m_switch, 0, Qt::AlignLeft);

    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(m_divider);

    // The page view: shown only through the switch, never swiped.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("minePages"));
    // Each sub-tab scrolls as a whole where the window is too low for it: the top row and the
    // switch keep their room and nothing is laid over them.
    for (int i = 0; i < MineState::kTabCount; ++i) {
        auto *scroll = new QScrollArea(m_pages);
        kit::DragScroll::enable(scroll);
        scroll->setObjectName(QStringLiteral("minePageScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto *slot = new QWidget;
        auto *slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        // The scroll area becomes the owner of the slot, which is why the slot is created without
        // a parent.
        scroll->setWidget(slot);
        scroll->viewport()->setAutoFillBackground(false);
        // Has to follow setWidget, which turns this property on for the widget it is given; set
        // earlier, it would be undone and the slot would paint over the page's background.
        slot->setAutoFillBackground(false);
        m_slots[i] = slot;
        // Added in index order, so a sub-tab's index is also its index in the page view; showList
        // relies on this.
        m_pages->addWidget(scroll);
    }
    column->addWidget(m_pages, 1);

    // The capital flow is built with the page; the others at their first visit.
    m_logic->bind(MineLogic::kListId, this, [this] { showList(); });
    m_logic->bind(QString(), this, [this] { showList(); });
    // Independent of the stored choice: with 2 stored, this builds the capital flow and showList
    // then builds the bank cards, leaving only the financing records for later.
    ensurePage(MineState::kCapitalFlow);
    showList();
    // Attached last because applyTheme uses the top row, the divider, the switch and the scroll
    // areas without null checks.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// Looks up without building, unlike ensurePage; an index outside 0 to 2 also gives null.
QWidget *MinePage::subPage(int index) const
{
    if (index < 0 || index >= MineState::kTabCount || !m_kept[index])
        return nullptr;
    return m_kept[index]->page();
}

// Builds the page of a sub-tab at most once; later calls find m_kept filled and do nothing. The
// index is used on the arrays unchecked, so the caller must have limited it to 0 to 2.
void MinePage::ensurePage(int index)
{
    if (!m_kept[index]) {
        QWidget *slot = m_slots[index];
        QWidget *page = nullptr;
        switch (index) {
        case MineState::kCapitalFlow:
            page = makeCapitalFlowPage(slot);
            break;
        case MineState::kFinanceRecords:
            page = makeFinanceRecordPage(slot);
            break;
        default:
            page = makeBankCardPage(slot);
            break;
        }
        m_kept[index] = new KeepAlivePage(page, slot);
        slot->layout()->addWidget(m_kept[index]);
    }
}

void MinePage::showList()
{
    const int index = m_logic->state().listSelectedType;
    // The logic hands out its state by mutable reference, so a value can get here without passing
    // the check in changeListType; the arrays hold just three entries.
    if (index < 0 || index >= MineState::kTabCount)
        return;
    ensurePage(index);
    m_pages->setCurrentIndex(index);
    // A change that came through the logic and not from a tap reaches the switch here.
    if (m_switch->index() != index)
        m_switch->setIndex(index);
}

void MinePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The top row depends on the window's height, which can change without this page being
    // resized, so the window itself is watched. The check runs at each show because the page may
    // have moved to another window; the old filter is then removed first. A page that is its own
    // window needs no filter, as resizeEvent covers it.
    if (window() != this && m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    fitTopRow();
}

void MinePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTopRow();
}

// Only observes: the event is passed on to the base class, so the window still handles its own
// resize.
bool MinePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        fitTopRow();
    return QWidget::eventFilter(watched, event);
}

// A window 901 high gives 540.6, rounded to 541. The height is fixed, so the page view takes up
// whatever the column has left.
void MinePage::fitTopRow()
{
    // 60 % of the window's height, following every resize.
    m_top->setFixedHeight(int(std::lround(window()->height() * kTopShare)));
}

void MinePage::applyTheme()
{
    const QxColorConfig colors;
    const QString line = colors.color10.name(QColor::HexArgb);
    setStyleSheet(QStringLiteral("#MinePage{background:%1;}").arg(colors.color01.name()));
    m_top->findChild<QWidget *>(QStringLiteral("accountFrame"))
        ->setStyleSheet(QStringLiteral("#accountFrame{border-right:1px solid %1;"
                                       "border-bottom:1px solid %1;}")
                            .arg(line));
    m_divider->setStyleSheet(QStringLiteral("background:%1;").arg(line));
    for (QLabel *stand : findChildren<QLabel *>(QStringLiteral("placeholder")))
        stand->setStyleSheet(QStringLiteral("color:%1;").arg(colors.color39.name(QColor::HexArgb)));
    // Works on a copy of the current params, so the titles and the tap handler survive while
    // colours and width are replaced.
    ButtonSwitchPage::Params params = m_switch->params();
    params.textColor = colors.color39;
    params.selectedTextColor = colors.color43;
    params.bgColor = colors.color01;
    params.selectedBgColor = colors.color01;
    params.itemWidth = mineTabWidth(m_switch, params);
    m_switch->setParams(params);
    // Limited to direct children so that scroll areas inside the sub-pages are not restyled,
    // whatever their names.
    for (QScrollArea *scroll : m_pages->findChildren<QScrollArea *>(
             QStringLiteral("minePageScroll"), Qt::FindDirectChildrenOnly))
        ThinScrollBar::style(scroll->verticalScrollBar());
}
