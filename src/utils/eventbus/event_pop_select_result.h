#pragma once
// The picker bus: choices made in pop-up pickers (banks, countries, provinces, cities,
// transfer accounts) and the bank-card list refresh. Its event classes grow with the funds
// records that they carry.

#include "kit/event_bus.h"

kit::EventBus &eventPopBus();
