#include "pages/trade/trade_new/logic/trade_new_logic.h"

#include "utils/eventbus/eventbus_util.h"

TradeNewLogic::TradeNewLogic(QObject *parent) : kit::Logic(parent) { }

void TradeNewLogic::onInit()
{
    m_streamTrade = eventbus().on<EventTradeTypeRefresh>([this](const EventTradeTypeRefresh &) {
        // The trade page rebuilds the panel next; it opens on the side shown before.
        m_state.pageController = m_state.index;
    });
}

void TradeNewLogic::onClose()
{
    m_streamTrade.cancel();
}

void TradeNewLogic::switchSeg(int index)
{
    if (index < 0 || index >= m_state.buttonList.size())
        return;
    m_state.index = index;
    m_state.pageController = index;
    update();
}
