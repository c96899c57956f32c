#pragma once
// What the confirmation of an algorithmic order shows: the order's type, instrument, side,
// price, quantity, estimated amount and, for a Trigger order, its condition. Filled field by
// field by the order form.

#include <QString>
#include <optional>

struct AlgoDialogModel
{
    std::optional<qint64> algoType; // 1 TWAP, 2 VWAP, 3 Trigger
    std::optional<QString> typeName; // "TWAP", "VWAP", "Trigger"
    std::optional<QString> stockName;
    std::optional<QString> stockCode;
    std::optional<QString> sideText; // "（买）" or "（卖）", translated
    std::optional<QString> priceText;
    std::optional<QString> numText; // grouped quantity and the translated "股"
    std::optional<QString> amountText;
    std::optional<QString> triggerConditionText; // Trigger only
    std::optional<QString> triggerPriceText; // Trigger only

    bool isTrigger() const { return algoType.value_or(0) == 3; }
};
