#pragma once
// Exchange rates to Hong Kong dollars, looked up by name in the reference store's rate map:
// the rates of a position's market and the rate between two currencies.

#include <QString>

#include "kit/ordered_map.h"
#include "services/bean/rate_info.h"

using RateMap = kit::OrderedMap<QString, RateInfo>;

// Rate of the stored entry `key`; 1 when the entry is missing, empty or not a finite number.
double rateOf(const RateMap &rates, const QString &key);

// Rate to HKD of a position of market `type` (1 Hong Kong, 2 US, 3 A-share) when it is sold
// (long positions) or bought (short positions); 1 for Hong Kong and unknown markets.
double getSellRate(qint64 type, const RateMap &rates);
double getBuyRate(qint64 type, const RateMap &rates);

// "RATE_<from>_<to>_STOCK_<side>" from the reference store of the running session (1 when the
// store or the entry is missing).
double getOptionRate(const QString &from, const QString &to, const QString &side);
// The same lookup in a given map.
double getOptionRate(const QString &from, const QString &to, const QString &side,
                     const RateMap &rates);
