#pragma once
// The quick sell form: besides the shared form values, the lendable quantity and the
// estimated amount. availableCount and dbUser live in OrderFormState; the positions and the
// lending flag shown come from the main window's session state.

#include <QPointer>

#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/quick_new/quick_new_form_state.h"

struct QuickNewSellState : QuickNewFormState
{
    qint64 lendableCount = 0; // the rules' kynum
    double estimateAmount = 0; // HKD, not rounded
    QPointer<MainLogic> mainLogic = kit::Registry::instance().find<MainLogic>();

    // The session state of the main window, or null without one.
    const MainState *mainState() const { return mainLogic ? &mainLogic->state() : nullptr; }
};
