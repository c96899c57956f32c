#pragma once
// Comparing prices as they are shown: a rise or fall colour, or a sign, that follows a
// comparison with the previous close must agree with the figures the user reads.

#include "utils/common/app_tool.h"

namespace PriceCompare {

// -1, 0 or 1 as `price` is below, at or above `reference` once both are written with `digits`
// decimals: a level shown as "10.40" against a previous close of 10.40 compares equal, whatever
// the last bits of the two doubles.
inline int compare(double price, double reference, int digits)
{
    const double a = AppTool::doubleToDouble(digits, price);
    const double b = AppTool::doubleToDouble(digits, reference);
    return a > b ? 1 : (a < b ? -1 : 0);
}

} // namespace PriceCompare
