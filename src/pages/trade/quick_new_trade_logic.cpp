/*
 * Holds which side of the dialog is shown and hands the opener's instrument to the state once.
 * Closing signals the page first and then takes the controllers out of the registry.
 */
#include "pages/trade/quick_new_trade_logic.h"

#include "kit/registry.h"
#include "pages/trade/quick_new/quick_new_buy_logic.h"
#include "pages/trade/quick_new/quick_new_sell_logic.h"

QuickNewTradeLogic::QuickNewTradeLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void QuickNewTradeLogic::takeArgument()
{
    if (m_taken)
        return;
    // Set even for a null argument, so a later setArgument no longer reaches the state.
    m_taken = true;
    m_state.stockInfo = m_argument;
}

void QuickNewTradeLogic::switchSeg(int index)
{
    if (index < 0 || index >= m_state.buttonList.size())
        return;
    m_state.index = index;
    m_state.pageController = index;
    update();
}

void QuickNewTradeLogic::closePop()
{
    emit closeRequested();
    kit::Registry &registry = kit::Registry::instance();
    registry.remove<QuickNewBuyLogic>();
    registry.remove<QuickNewSellLogic>();
    // The registry may hold another dialog's controller, which must stay.
    if (registry.find<QuickNewTradeLogic>() == this)
        registry.remove<QuickNewTradeLogic>();
}
