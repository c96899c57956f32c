#pragma once
// Controller of the docked order panel: the side shown, kept across rebuilds of the panel.

#include "kit/logic.h"
#include "pages/trade/trade_new/logic/trade_new_state.h"

class TradeNewLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit TradeNewLogic(QObject *parent = nullptr);

    TradeNewState &state() { return m_state; }

    void onInit() override;
    void onClose() override;
    void switchSeg(int index);

private:
    TradeNewState m_state;
    kit::Subscription m_streamTrade;
};
