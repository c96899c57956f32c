/*
 * Overwrites the out-of-range figures of a quote in place with an unknown mark, so that readers of
 * the record need no checks of their own. Each figure goes through the quote_bounds rule for its
 * kind: level, change or ratio, amount, or count. The small helpers apply those rules to lists and
 * optionals.
 */
#include "services/bean/snapshot_scrub.h"

#include <cmath>
#include <limits>

#include "services/bean/index_info.h"
#include "services/bean/quote_bounds.h"
#include "services/bean/tick_info.h"

namespace {

// A count that travels as a JSON number: its whole part within the bounds, else unknown.
double snapshotCount(double value)
{
    // The bounds are tested before the fraction is cut; an accepted 1234.7 becomes 1234.
    return quote_bounds::isVolume(value) ? std::trunc(value) : double(quote_bounds::kUnknownCount);
}

// Entries are replaced, not removed, so each book level keeps its position.
void scrubLevels(QList<double> &levels)
{
    for (double &level : levels)
        level = quote_bounds::level(level);
}

void scrubCounts(QList<qint64> &counts)
{
    for (qint64 &count : counts) {
        if (!quote_bounds::isCount(count))
            count = quote_bounds::kUnknownCount;
    }
}

// An empty optional stays empty: absent and unknown remain two different states.
void scrubOptional(std::optional<double> &value, double (*bound)(double))
{
    if (value)
        *value = bound(*value);
}

} // namespace

void scrubTick(TickInfo &t)
{
    using quote_bounds::level;
    using quote_bounds::price;
    using quote_bounds::tradeLevel;
    t.qOpeningPrice = tradeLevel(t.qOpeningPrice);
    t.qLastPrice = tradeLevel(t.qLastPrice);
    t.qHighPrice = tradeLevel(t.qHighPrice);
    t.qLowPrice = tradeLevel(t.qLowPrice);
    t.qAveragePrice = tradeLevel(t.qAveragePrice);
    t.qPreClosingPrice = tradeLevel(t.qPreClosingPrice);
    // Limits and book prices use level, not tradeLevel, so the rule that 0 means no price is not
    // applied to them.
    t.qLimitUpPrice = level(t.qLimitUpPrice);
    t.qLimitDownPrice = level(t.qLimitDownPrice);
    scrubLevels(t.qBidPrice);
    scrubLevels(t.qAskPrice);

    t.qChangeRate = price(t.qChangeRate);
    t.qChangeValue = price(t.qChangeValue);
    t.qPeRate = price(t.qPeRate);
    t.qDynPbRate = price(t.qDynPbRate);
    scrubOptional(t.qTurnoverRatio, price);
    scrubOptional(t.qVolRatio, price);
    scrubOptional(t.qEntrustRate, price);
    scrubOptional(t.qAmplitude, price);

    scrubOptional(t.qTotalTurnover, quote_bounds::volume);
    t.qMarketValue = quote_bounds::volume(t.qMarketValue);

    scrubOptional(t.qTotalQty, snapshotCount);
    t.qCirculationAmount = snapshotCount(t.qCirculationAmount);
    t.qTotalShares = snapshotCount(t.qTotalShares);
    scrubCounts(t.qBidQty);
    scrubCounts(t.qAskQty);
}

void scrubIndex(IndexInfo &index)
{
    index.lastPrice = quote_bounds::tradeLevel(index.lastPrice);
    index.changeValue = quote_bounds::price(index.changeValue);
    index.changeRate = quote_bounds::price(index.changeRate);
}
