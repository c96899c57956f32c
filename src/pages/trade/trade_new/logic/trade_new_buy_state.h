#pragma once
// The docked buy form: besides the shared form values, the margin it would use.

#include "pages/trade/trade_new/logic/trade_new_form_state.h"

struct TradeNewBuyState : TradeNewFormState
{
    // canBuyCount lives in OrderFormState, where the order checks read it.
    double marginAmount = 0; // HKD
    double marginRatio = 0; // percent
};
