#pragma once
// Controller of the quicknewtrade screen.

#include "kit/logic.h"
#include "pages/trade/quick_new_trade_state.h"

class QuickNewTradeLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit QuickNewTradeLogic(QObject *parent = nullptr);

    QuickNewTradeState &state() { return m_state; }

private:
    QuickNewTradeState m_state;
};
