#pragma once
// What the quote socket hands on of a decoded quote: a figure past the bounds every quote
// road shares (not finite, beyond any price or amount, a negative level or count, or a trade
// price of 0; services/bean/quote_bounds.h) is unknown, whichever screen reads it.

class YsHqInfo;

// Marks the quote's figures that no instrument can have as unknown: a level (a last, open,
// high, low or previous close, an average, a limit or a book price) that is negative or past
// the bound, a last, open, high, low, average or previous close of 0 (no price), a change, rate
// or ratio past the bound either way, and a volume or amount held as a double that is negative
// or past the bound become NaN (every screen shows it as "--"); a whole count (volumes, book
// quantities, share totals) that is negative or past the bound stays on the quote as
// quote_bounds::kUnknownCount. Absent fields stay absent.
void scrubQuote(YsHqInfo &quote);
