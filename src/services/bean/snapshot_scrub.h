#pragma once
// What the market-data service's snapshot replies hand on: a figure past the bounds every
// quote road shares (services/bean/quote_bounds.h) is unknown, as on the quote socket, for
// every screen that reads the reply.

struct IndexInfo;
struct TickInfo;

// Marks the snapshot row's figures that no instrument can have as unknown: a level (a last,
// open, high, low or previous close, an average, a limit or a book price) that is negative or
// past the bound, a last, open, high, low, average or previous close of 0 (no price), a change,
// rate or ratio past the bound either way, and an amount (turnover, market value) that is negative
// or past the bound become NaN; a count (the total volume, the book quantities, the share totals)
// that is negative or past the bound becomes quote_bounds::kUnknownCount, and one within it a whole
// number. Absent figures stay absent.
void scrubTick(TickInfo &tick);
// The same for a main index's quote: its level (0 is none), change and change rate.
void scrubIndex(IndexInfo &index);
