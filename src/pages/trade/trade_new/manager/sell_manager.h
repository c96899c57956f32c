#pragma once
// The rules of a sell order: the order check, the price and quantity steppers and the rate
// from the instrument's currency to HKD. The check/step operations return what to tell the
// user; the *Judge wrappers show it as a toast.

#include <QString>
#include <optional>

#include "pages/trade/trade_new/manager/order_refusal.h"
#include "pages/trade/trade_new/manager/order_step.h"

struct OrderFormState;

class SellManager
{
public:
    // The first rule a sell order breaks, or nothing when it may go on.
    static std::optional<OrderRefusal> checkSellOrder(const OrderFormState &state);
    static bool sellOrderJudge(const OrderFormState &state);

    // As the buy side's price stepper.
    static OrderStep stepPrice(OrderFormState &state, bool up);
    static bool sellPriceJudge(OrderFormState &state, bool up);
    // One trading unit up or down, held to the sellable quantity, maxValue and minValue.
    static OrderStep stepNumber(OrderFormState &state, bool up);
    static bool sellNumberJudge(OrderFormState &state, bool up);

    // Sell rate of `currency` to HKD ("CNH" reads the "CNY" entries); 1 for HKD, unknown
    // currencies and missing, empty or non-numeric rates.
    static double getSellRate(const QString &currency);
};
