/*
 * Lays out the dialog and keeps it in step with its controller. A tap on the segment goes to
 * switchSeg, whose update leads back to redraw, which recolours the segment and shows the matching
 * form. The header's close button runs closePop, and its closeRequested signal dismisses the page
 * from the overlay.
 */
#include "pages/trade/quick_new_trade_page.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "kit/overlay.h"
#include "pages/trade/quick_new/quick_new_buy_page.h"
#include "pages/trade/quick_new/quick_new_sell_page.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translate.h"
#include "widgets/button_switch_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/widget_refresh.h"

namespace {

ButtonSwitchPage::Params segmentParams(const QuickNewTradeState &state,
                                       std::function<void(int)> onTap)
{
    const TradeColorTool colors;
    ButtonSwitchPage::Params p;
    p.titles = state.buttonList;
    p.index = state.index;
    p.onTap = std::move(onTap);
    p.itemWidth = 90;
    p.itemHeight = 30;
    p.textColor = colors.leftTextColor();
    p.selectedTextColor = Qt::white;
    p.bgColor = colors.bgColor();
    // The selected colour depends on the index, so the parameters have to be built anew after each
    // switch.
    p.selectedBgColor = QColor(state.index == 0 ? TradeColorTool::kBuy : TradeColorTool::kSell);
    p.borderColor = colors.borderColor();
    p.radius = 2;
    return p;
}

} // namespace

QuickNewTradePage::QuickNewTradePage(QWidget *parent)
    : QuickNewTradePage(nullptr, parent)
{ }

QuickNewTradePage::QuickNewTradePage(std::shared_ptr<StockInfo> stock, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuickNewTradePage"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    // Must come before showPage below, because a form built there may already take the argument.
    m_logic->setArgument(std::move(stock));
    connect(m_logic.get(), &QuickNewTradeLogic::closeRequested, this,
            [this] { kit::Overlay::dismiss(this); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *head = new MyAlertHeadPage(
        tr_("快速下单"), [this] { m_logic->closePop(); }, this);
    head->setObjectName(QStringLiteral("quickOrderHead"));
    column->addWidget(head);
    m_segment = new ButtonSwitchPage(
        segmentParams(m_logic->state(), [this](int i) { m_logic->switchSeg(i); }), this);
    m_segment->setObjectName(QStringLiteral("sideSegment"));
    auto *segmentRow = new QHBoxLayout;
    segmentRow->setContentsMargins(16, 0, 16, 0);
    segmentRow->addWidget(m_segment);
    segmentRow->addStretch(1);
    column->addLayout(segmentRow);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    // Needs m_stack in place and builds just the form of the starting side.
    showPage(m_logic->state().pageController);
    redraw();
    m_logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { redraw(); });
}

QWidget *QuickNewTradePage::currentForm() const { return m_stack->currentWidget(); }

// Creates a form on its first showing and reuses it afterwards, so switching back and forth keeps
// what was entered. Index 0 is the buy form; another value leads to the sell form.
void QuickNewTradePage::showPage(int index)
{
    if (index == 0) {
        if (!m_buy) {
            m_buy = new QuickNewBuyPage(m_stack);
            m_stack->addWidget(m_buy);
        }
        m_stack->setCurrentWidget(m_buy);
    } else {
        if (!m_sell) {
            m_sell = new QuickNewSellPage(m_stack);
            m_stack->addWidget(m_sell);
        }
        m_stack->setCurrentWidget(m_sell);
    }
}

// Can be repeated freely: it reads everything from the state, and showPage does not build a form
// twice.
void QuickNewTradePage::redraw()
{
    QPalette palette = this->palette();
    // The window colour is painted because the constructor turned on autoFillBackground.
    palette.setColor(QPalette::Window, TradeColorTool().bgColor());
    setPalette(palette);
    m_segment->setParams(segmentParams(m_logic->state(), [this](int i) { m_logic->switchSeg(i); }));
    showPage(m_logic->state().pageController);
}
