#pragma once
// The quick buy form: besides the shared form values, the margin the order would use.
// canBuyCount lives in OrderFormState, where the order checks read it.

#include "pages/trade/quick_new/quick_new_form_state.h"

struct QuickNewBuyState : QuickNewFormState
{
    double marginAmount = 0; // HKD
    double marginRatio = 0; // percent
};
