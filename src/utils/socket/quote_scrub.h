#pragma once
// What the quote socket hands on of a decoded quote: a figure past the bounds every quote
// road shares (not finite, or beyond any price or amount; services/bean/quote_bounds.h) is
// unknown, whichever screen reads it.

class YsHqInfo;

// Marks the quote's figures that no instrument can have as unknown: a price, rate or amount
// becomes NaN (every screen shows it as "--"), an order-book quantity 0 (an empty level) and
// any other whole count is taken off the quote (absent).
void scrubQuote(YsHqInfo &quote);
