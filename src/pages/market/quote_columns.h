#pragma once
// The 19 columns of the quote tables (market table and watch list): source title, width,
// height 36 and alignment. Each descriptor's value is its column number; titles are the
// Chinese source texts, translated by whoever shows them.

#include <QList>

#include "widgets/btn_info.h"

namespace QuoteColumns {
constexpr int kCount = 19;
constexpr int kHeight = 36;
QList<BtnInfo> descriptors();
} // namespace QuoteColumns
