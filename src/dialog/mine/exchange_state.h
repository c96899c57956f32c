#pragma once
// State of the currency-exchange dialog.

#include <QString>

struct ExchangeState
{
    static constexpr int kNone = -1;
    static constexpr int kHkd = 0;
    static constexpr int kCnh = 1;

    // The exchange-out amount as shown, with thousands separators.
    QString amountController;
    QString remarkController;
    // The available principal of the out currency (two decimals, separators); empty until a
    // currency is chosen.
    QString availableText;
    // The currency received; empty until a currency is chosen.
    QString inCurrencyText;
    // The currency given out: kNone, kHkd or kCnh.
    int outCurrencyIndex = kNone;
};
