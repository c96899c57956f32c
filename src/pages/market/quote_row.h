#pragma once
// A quote written into the row of a quote table (market table, watch list) and into the order
// forms' instrument: one fold for the pushed quote and one for the snapshot, so that every list
// holds a quote's figures alike. A figure no instrument can have (quote_bounds.h) is held as
// unknown: a level as NaN (a last, open, high, low or previous close of 0 too), a book quantity
// as quote_bounds::kUnknownCount, the day's volume as NaN. A figure a pushed quote lacks leaves
// the row's as it stood; its book sides are taken as they come.

#include <QList>
#include <QtGlobal>

#include "services/bean/quote_bounds.h"

struct StockInfo;
struct TickInfo;
class YsHqInfo;

namespace QuoteRow {

void apply(StockInfo &row, const YsHqInfo &quote);

// The figures of a pushed quote that an order form shows of its instrument, folded as the lists
// fold them: the last price, the change and its rate, the book, the previous close and the
// limits. The form's instrument is the one the stock page and the lists show: the day's volume,
// open, high, low and time are theirs to take, and the form's quote leaves them as they stand
// (a quote that lacks them does not read them as 0 on the stock page).
void applyOrderFigures(StockInfo &stock, const YsHqInfo &quote);

// The quote's last price, change and its rate and previous close; and its day's volume, open,
// high, low and time: each figure the quote carries, a figure it lacks left as it stood. The
// stock page's own fold takes them so too.
void applyPrices(StockInfo &stock, const YsHqInfo &quote);
void applySessionFigures(StockInfo &stock, const YsHqInfo &quote);

// How a snapshot's empty order-book side is held: as the one level [0] (the market table, which
// tells a row not loaded yet by it) or as it comes (the watch list).
enum class EmptyBook { AsZeroLevel, AsItComes };
void applyTick(StockInfo &row, const TickInfo &tick, EmptyBook empty);

// Book prices as levels, unknown ones NaN.
template <class Range> QList<double> levelsOf(const Range &values)
{
    QList<double> out;
    out.reserve(qsizetype(values.size()));
    for (double value : values)
        out.append(quote_bounds::level(value));
    return out;
}

// Book quantities as counts, unknown ones kUnknownCount.
template <class Range> QList<qint64> countsOf(const Range &values)
{
    QList<qint64> out;
    out.reserve(qsizetype(values.size()));
    for (qint64 value : values)
        out.append(quote_bounds::isCount(value) ? value : quote_bounds::kUnknownCount);
    return out;
}

} // namespace QuoteRow
