#pragma once
// Controller of the trade account strip: its one action opens the account-opening page.

#include "kit/logic.h"
#include "pages/trade/account/trade_account_state.h"

class TradeAccountLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit TradeAccountLogic(TradeAccountState state = {}, QObject *parent = nullptr);

    TradeAccountState &state() { return m_state; }

    // Opens the account-opening web page in the system browser (nothing when none is set).
    void openAccount();

private:
    TradeAccountState m_state;
};
