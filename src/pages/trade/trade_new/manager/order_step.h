#pragma once
// What a price or quantity stepper did: whether it rewrote the field, and the message to show
// (a refusal when nothing was written, else a limit the new value was held to).

#include <optional>

#include "pages/trade/trade_new/manager/order_refusal.h"

struct OrderStep
{
    bool written = false;
    std::optional<OrderRefusal> notice;
};
