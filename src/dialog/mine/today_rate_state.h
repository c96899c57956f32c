#pragma once
// State of the today's-rates dialog: the four customer rates as the server sent them, each
// absent until a reply brings a value.

#include <QString>
#include <optional>

struct TodayRateState
{
    std::optional<QString> cnyHkdBuy;
    std::optional<QString> cnyHkdSell;
    std::optional<QString> cnyCnhBuy;
    std::optional<QString> cnyCnhSell;
};
