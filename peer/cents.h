#pragma once
// Money of the peer's books: amounts rounded to the cent, and their text with two decimals.

#include <QString>
#include <cmath>

namespace peer {

inline double cents(double v) { return std::round(v * 100.0) / 100.0; }

inline QString moneyText(double v) { return QString::number(cents(v), 'f', 2); }

} // namespace peer
