#pragma once
// The live chart feed of one instrument: loading the server's bars and minute points into the
// chart inputs, restamping the last bar with the end of its period, and folding each pushed
// quote into the last minute point and the last bar. Plain functions, shared by the stock
// page and the order-entry page.
//
// Times are milliseconds since the epoch of the local wall-clock time.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "services/bean/k_line_str_info.h"
#include "services/bean/minute_str_info.h"
#include "services/bean/stock_info.h"

class YsHqInfo;
struct TickInfo;

namespace stock_chart_feed {

// Number of period tabs, minute chart (0) included.
inline constexpr int kTabCount = 7;

// K-line type asked of the server for a tab 1..6; 0 for the minute tab or an unknown one.
int kLineTypeOf(int tab, bool isIndex);
// The tab whose bar arithmetic an instrument's bars follow: index bars on tab 2 end on 30
// minutes, on tab 3 on 60, and tabs 4..6 of an index are merged as daily bars.
int arithmeticTab(int tab, bool isIndex);
// Price decimals of both charts: 3 for stock type 6; else 2 for type 3, 3 for any other type.
int chartDecimals(const StockInfo &stock);
// The quote time text (an ISO 8601 local date-time, "T" or a space between date and time).
std::optional<qint64> quoteMilliseconds(const QString &quoteTime);

// End of the bar of `tab` holding t: the hourly rules for Hong Kong (type 1) and US (type 2)
// instruments on tab 5, the plain period rule otherwise. No value for a malformed session
// string or a minute without a slot.
std::optional<qint64> barEnd(const QString &tradeTime, qint64 t, int tab, qint64 type);

// The bars of a reply (newest first, as the server lists them) as a chart input for `tab`:
// oldest first, the last bar restamped to its period end, or removed when an intraday bar lies
// outside every session; indicators computed. Replaces the process-wide minute map. An
// unreadable record leaves no bars. No value for a malformed session string.
std::optional<KLineChartParamInfo> loadKLine(const QList<KLineStrInfo> &newestFirst,
                                             const QString &tradeTime, int tab, bool isIndex,
                                             qint64 type, int decimals);

// The minute points of a reply (the first element holds the day) as a chart input, with the
// session string, the minute map (also made process-wide) and the RSI. No value for a reply
// without elements, an unreadable record or a malformed session string.
std::optional<MinuteChartParamInfo> loadMinute(const QList<MinuteStrInfo> &data,
                                               const QString &tradeTime, int decimals);

// Merges a newer bar into the last one: volume added, high and low widened, close and aux
// replaced; open and time stay.
void doUpdate(KLineInfo &last, const KLineInfo &bar);

enum class MinuteFold {
    // Nothing changed: no points, an unreadable quote or a quote without a slot in time.
    Skipped,
    Folded,
    // The quote is dated a day or more after the last point: the caller reloads.
    NewDay,
};

// Folds the instrument's latest quote into the minute points (into none: the first point). A quote
// before the first session (end time 0) or earlier than the last point is skipped, so the last
// point's time never moves back. A price the terminal cannot show (not finite, past every price,
// below zero) folds nothing; a last quantity that is no volume folds volume 0; an average that is
// no price keeps the line's last average.
MinuteFold foldMinute(MinuteChartParamInfo &param, const StockInfo &stock);

// Lets a minute chart whose points are of an earlier day than the quotes reload once per quote
// day: while that reload is awaited, and after it brought the same earlier day, the quotes of
// that day ask for nothing more. A quote of a later day reloads once again.
class MinuteDayReload
{
public:
    // Whether a quote of `quoteTime` that found NewDay is to reload the minute chart; a true
    // answer counts as the reload of that day.
    bool take(const QString &quoteTime);
    // A new instrument starts from its own first load.
    void reset() { m_day = {}; }

private:
    QDate m_day;
};

// Folds the instrument's latest quote into the bars of `tab` 1..6. Returns whether the bars
// changed; a quote into no bars becomes the first bar. Tab 6 (and an index's daily tabs) merges
// every quote into the last bar; the other tabs append a bar when the quote's bar end is later than
// the last bar's, merge otherwise, and skip a quote whose bar end lies in no session. A price the
// terminal cannot show (not finite, past every price, below zero) folds nothing.
bool foldKLine(KLineChartParamInfo &param, const StockInfo &stock, const QString &tradeTime,
               int tab, bool isIndex);

// Copies a snapshot row, its figures within the quote bounds as MarketApi::getStockTick hands
// them on (snapshot_scrub.h), into the instrument: every quote field but the last quantity.
void copyTick(const TickInfo &tick, StockInfo &stock);
// Copies the fields a pushed quote carries into the instrument; the last quantity is the
// quote's, or none. A figure no instrument can have is held as unknown, as the quote lists
// hold it (pages/market/quote_row.h).
void copyQuote(const YsHqInfo &quote, StockInfo &stock);

// The last quantity of a quote as a volume: 0 when absent, negative or no volume at all.
qint64 volumeOf(const std::optional<double> &lastQty);

} // namespace stock_chart_feed
