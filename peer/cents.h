#pragma once
// Money of the peer's books: amounts rounded to the cent, and their text with two decimals.

#include <QString>
#include <algorithm>
#include <cmath>

namespace peer {

inline double cents(double v) { return std::round(v * 100.0) / 100.0; }

inline QString moneyText(double v) { return QString::number(cents(v), 'f', 2); }

// True when `v` is a whole number of cents (as near as a double holds one): an amount with at
// most two decimals.
inline bool wholeCents(double v)
{
    const double hundredths = v * 100.0;
    return std::isfinite(hundredths)
        && std::abs(hundredths - std::round(hundredths))
        <= std::max(1e-7, std::abs(hundredths) * 1e-13);
}

// Why the books refuse an amount of money a client asks to move with more than two decimals.
inline QString pastTheCentMessage() { return QStringLiteral("金额最多两位小数"); }

} // namespace peer
