#pragma once
// The range of the figures a quote can carry, shared by every road a quote takes into the
// terminal: the quote socket, the snapshot and chart replies of the market-data service. A
// figure outside it (not finite, or past any price or amount a listed instrument can have)
// comes from a broken feed, and a trade price of 0 is none: the terminal holds either as
// unknown (NaN), shows "--" for it and never draws, sums or charts it.

#include <cmath>
#include <cstdint>
#include <limits>

namespace quote_bounds {

// Prices, changes against the previous close, per-cent rates and ratios. The dearest listed
// share trades in the hundreds of thousands and an index in the tens of thousands; a rate of a
// billion per cent is as far out of reach. Past it a figure no longer fits the terminal's
// price cells, the index bar or a chart axis.
inline constexpr double kMaxPrice = 1e9;
// Share counts and money amounts (volumes, turnover, market value): a whole market trades a
// few times 10^12 a day in any currency, and no listed company is worth 10^15.
inline constexpr double kMaxAmount = 1e15;

// A price, change, rate or ratio the terminal can show.
inline bool isPrice(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxPrice; }
// A volume or amount the terminal can show.
inline bool isAmount(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxAmount;
}

// The figure as the terminal holds it: itself, or NaN (unknown, shown as "--").
inline double price(double value)
{
    return isPrice(value) ? value : std::numeric_limits<double>::quiet_NaN();
}
inline double amount(double value)
{
    return isAmount(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// A volume or money amount held as a double (the day's volume, a last quantity, turnover,
// market value): never below zero, so a negative one is as unknown as one past the bound.
inline bool isVolume(double value) { return isAmount(value) && value >= 0; }
inline double volume(double value)
{
    return isVolume(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// A level: a price of the book, a limit, a close or a settlement price. A share or an index is
// never worth less than nothing, so a negative level is as unknown as one past the bound;
// changes and change rates keep their sign. A level of 0 is kept: it is an empty book level, or
// a limit or close not given (an instrument without limits, a day not closed yet).
inline bool isLevel(double value) { return isPrice(value) && value >= 0; }
inline double level(double value)
{
    return isLevel(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// A price the instrument trades or is valued at: a last, open, high, low, average or previous
// close, and an index's level. Whatever trades has a price above zero: 0 is the feed's "no
// price" (nothing traded, nothing to value) and is as unknown as a figure past the bounds, so
// it reads "--", is never charted and values no position.
inline bool isTradeLevel(double value) { return isLevel(value) && value > 0; }
inline double tradeLevel(double value)
{
    return isTradeLevel(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// Counts (volumes, book quantities, share totals) travel as whole numbers and have no NaN: an
// unknown count is held as kUnknownCount, and any negative count reads as unknown.
inline constexpr std::int64_t kUnknownCount = -1;
inline bool isCount(std::int64_t value) { return value >= 0 && double(value) <= kMaxAmount; }
inline double count(std::int64_t value)
{
    return isCount(value) ? double(value) : std::numeric_limits<double>::quiet_NaN();
}

} // namespace quote_bounds
