#pragma once
// The finance bus: bank-card choices of the deposit and withdrawal dialogs and the ratio
// choice of the financing-change dialog. Its event classes grow with the funds records.

#include "kit/event_bus.h"

kit::EventBus &eventFinanceBus();
