#pragma once
// The docked sell form: besides the shared form values, the sellable and lendable quantities
// and the estimated amount. availableCount and dbUser live in OrderFormState; the positions
// and the lending flag are read from the main window's MainState when needed.

#include "pages/trade/trade_new/logic/trade_new_form_state.h"

struct TradeNewSellState : TradeNewFormState
{
    qint64 lendableCount = 0;
    double estimateAmount = 0; // HKD
};
