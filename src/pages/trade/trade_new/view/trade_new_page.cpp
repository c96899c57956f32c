/*
 * Puts a buy/sell segment above a stack of order forms and keeps both in step with the logic's
 * state. A tap on the segment goes to the logic through switchSeg; redraw, which is bound to the
 * logic, reads the state back, recolours the segment and brings the matching form forward. The
 * segment and the stack must exist before the first redraw, since it uses both without a null
 * check.
 */
#include "pages/trade/trade_new/view/trade_new_page.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "pages/trade/trade_new/view/trade_new_buy_page.h"
#include "pages/trade/trade_new/view/trade_new_sell_page.h"
#include "widgets/button_switch_page.h"
#include "widgets/widget_refresh.h"

namespace {

ButtonSwitchPage::Params segmentParams(const TradeNewState &state,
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
    // The selected item carries the colour of its side: index 0 takes the buy colour, any other
    // index the sell colour.
    p.selectedBgColor
            = QColor(state.index == 0 ? TradeColorTool::kBuy : TradeColorTool::kSell);
    p.borderColor = colors.borderColor();
    p.radius = 2;
    return p;
}

} // namespace

TradeNewPage::TradeNewPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeNewPage"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    m_segment = new ButtonSwitchPage(
            segmentParams(m_logic->state(), [this](int i) { m_logic->switchSeg(i); }), this);
    m_segment->setObjectName(QStringLiteral("sideSegment"));
    auto *segmentRow = new QHBoxLayout;
    segmentRow->setContentsMargins(12, 0, 12, 0);
    segmentRow->addWidget(m_segment);
    segmentRow->addStretch(1);
    column->addLayout(segmentRow);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    showPage(m_logic->state().pageController);
    redraw();
    m_logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { redraw(); });
}

QWidget *TradeNewPage::currentForm() const
{
    return m_stack->currentWidget();
}

void TradeNewPage::showPage(int index)
{
    if (index == 0) {
        if (!m_buy) {
            m_buy = new TradeNewBuyPage(m_stack);
            m_stack->addWidget(m_buy);
        }
        m_stack->setCurrentWidget(m_buy);
    } else {
        if (!m_sell) {
            m_sell = new TradeNewSellPage(m_stack);
            m_stack->addWidget(m_sell);
        }
        m_stack->setCurrentWidget(m_sell);
    }
}

void TradeNewPage::redraw()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, TradeColorTool().bgColor());
    setPalette(palette);
    // The whole parameter set is replaced rather than the index alone, because the selected
    // background depends on the side and the other colours on the theme.
    m_segment->setParams(segmentParams(m_logic->state(), [this](int i) { m_logic->switchSeg(i); }));
    showPage(m_logic->state().index);
}
