#pragma once
// The finance bus: bank-card choices of the deposit and withdrawal dialogs and the ratio
// choice of the financing-change dialog. The chosen card is shared with the listener,
// treat it as read-only.

#include <QString>
#include <memory>

#include "kit/event_bus.h"

struct BankCardListModel;

kit::EventBus &eventFinanceBus();

// A card chosen in the bank-card drop-down of the deposit dialog.
struct EventStartGoldenResult
{
    std::shared_ptr<const BankCardListModel> card;
};

// A card chosen in the bank-card drop-down of the withdrawal dialog.
struct EventWithDropResult
{
    std::shared_ptr<const BankCardListModel> card;
};

// A financing ratio chosen in the ratio drop-down of the financing-change dialog.
struct EventFinancePortResult
{
    QString ratio;
};
