#pragma once
// A pushed quote written into the row of a quote table (market table, watch list).

struct StockInfo;
class YsHqInfo;

namespace QuoteRow {
void apply(StockInfo &row, const YsHqInfo &quote);
}
