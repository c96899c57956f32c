#pragma once
// Controller of the trade screen.

#include "kit/logic.h"
#include "pages/trade/trade_state.h"

class TradeLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit TradeLogic(QObject *parent = nullptr);

    TradeState &state() { return m_state; }

private:
    TradeState m_state;
};
