#pragma once
// The five texts a limit-order confirmation shows: instrument name and code, price,
// quantity with its unit and the composed amount (field names as the record is known).

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct TradeOrderModel
{
    std::optional<QString> id; // instrument name
    std::optional<QString> bankUser; // instrument code
    std::optional<QString> bankAccount; // price text
    std::optional<QString> bankName; // quantity and "股"
    std::optional<QString> swiftCode; // amount text

    QUORVEX_RECORD(TradeOrderModel)
};
