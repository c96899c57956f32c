/*
 * Turns the server's bar and minute records into chart inputs and keeps them current as quotes
 * arrive. The load functions parse a reply, set the process-wide minute map and correct the stamp
 * of the newest entry. The fold functions then take an instrument already filled by copyTick or
 * copyQuote, work out the end of the slot its quote time falls in, and append or merge by
 * comparing that end with the last entry's time. Both paths stamp through the same period rules,
 * so their times can be compared. Indicators are recomputed over the whole list after a load or a
 * fold that changed it.
 */
#include "pages/stock/stock_chart_feed.h"

#include <QDateTime>
#include <cmath>
#include <limits>

#include "kline_chart/zk_data_util.h"
#include "pages/market/quote_row.h"
#include "services/bean/quote_bounds.h"
#include "services/bean/tick_info.h"
#include "services/protobuf/hq_msg.pb.h"

namespace stock_chart_feed {

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

int minuteOfDay(qint64 t) { return ZkDataUtil::getMinuteCountByMilliseconds(t); }

// A price a chart can take: a trade level the terminal can show (quote_bounds.h), above zero.
bool isChartPrice(double value) { return quote_bounds::isTradeLevel(value); }

// Drops the fraction, so 12.9 gives 12. The bound of 9e15 lies just under 2^53 (about 9.007e15),
// where a double still holds whole numbers exactly, and the finite test comes first because
// casting NaN or infinity to an integer is undefined.
std::optional<qint64> integerOf(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 9e15)
        return std::nullopt;
    return qint64(v);
}

} // namespace

int kLineTypeOf(int tab, bool isIndex)
{
    // Both tables are indexed by tab and sized by kTabCount, so a new tab needs an entry in each.
    // Tab 2, for example, asks for 5 on a stock and 30 on an index.
    static constexpr int stock[kTabCount] = { 0, 1, 5, 10, 30, 60, 24 };
    static constexpr int index[kTabCount] = { 0, 1, 30, 60, 24, 168, 720 };
    if (tab < 1 || tab >= kTabCount)
        return 0;
    return isIndex ? index[tab] : stock[tab];
}

int arithmeticTab(int tab, bool isIndex)
{
    if (!isIndex)
        return tab;
    // The targets are the stock tabs with the same line type: index tab 2 asks for 30, which a
    // stock has on tab 4, and index tab 3 asks for 60, a stock's tab 5.
    switch (tab) {
    case 2:
        return 4;
    case 3:
        return 5;
    case 4:
    case 5:
    case 6:
        return 6;
    default:
        return tab;
    }
}

int chartDecimals(const StockInfo &stock)
{
    // Tested before the type, so an instrument with stock type 6 and type 3 gets 3 decimals, not
    // 2.
    if (stock.stockType && *stock.stockType == 6)
        return 3;
    return stock.type == 3 ? 2 : 3;
}

std::optional<qint64> quoteMilliseconds(const QString &quoteTime)
{
    QString text = quoteTime.trimmed();
    // Index 10 is the character right after the ten of "yyyy-MM-dd"; the size test keeps the
    // access in range for short or empty text, which then fails to parse.
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    // A text without an offset reads as local wall-clock time.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

// Expects a tab already passed through arithmeticTab: an index on tab 3 must arrive here as 5 to
// reach the hourly rules.
std::optional<qint64> barEnd(const QString &tradeTime, qint64 t, int tab, qint64 type)
{
    if (tab == 5 && type == 1)
        return ZkDataUtil::calTime2(tradeTime, t, tab);
    if (tab == 5 && type == 2)
        return ZkDataUtil::calTime3(t, tab);
    return ZkDataUtil::calTime(tradeTime, t, tab, int(type));
}

std::optional<KLineChartParamInfo> loadKLine(const QList<KLineStrInfo> &newestFirst,
                                             const QString &tradeTime, int tab, bool isIndex,
                                             qint64 type, int decimals)
{
    const std::optional<ZkMinuteMap> map = ZkDataUtil::buildMinuteMap(tradeTime);
    if (!map)
        return std::nullopt;
    // Reached only with a readable session string, so a malformed one leaves the map of the
    // previous load in force.
    ZkDataUtil::setMap(*map);

    const int barTab = arithmeticTab(tab, isIndex);
    KLineChartParamInfo param;
    param.selectedType = barTab;
    param.decimals = decimals;

    QStringList records;
    records.reserve(newestFirst.size());
    for (const KLineStrInfo &record : newestFirst)
        records.append(record.strkline);
    std::optional<QList<KLineInfo>> bars = ZkDataUtil::parseKLineList(records);
    // The result still carries the tab and decimals with an empty bar list, which foldKLine can
    // start filling from the next quote.
    if (!bars)
        return param;
    QList<KLineInfo> &list = *bars;

    // With fewer than two bars there is no neighbour to compare with, so a single bar keeps its
    // own stamp.
    if (list.size() >= 2) {
        KLineInfo &last = list.last();
        // A time that cannot be judged counts as outside, which removes an intraday bar; daily
        // bars ignore the answer.
        const bool outside = ZkDataUtil::isTimeOut(tradeTime, last.time).value_or(true);
        if (barTab == 6 || !outside) {
            const std::optional<qint64> end = barEnd(tradeTime, last.time, barTab, type);
            const bool sameMinute
                = minuteOfDay(list.at(list.size() - 2).time) == minuteOfDay(last.time);
            // Restamps a bar that shares its minute with the one before, or whose distance to the
            // end is not whole minutes. A bar at 10:03:20 ending at 10:05:00 is 100000 ms away,
            // remainder 40000, so it moves to 10:05:00; one already at 10:05:00 has remainder 0
            // and stays.
            if (end && (sameMinute || (*end - last.time) % kMinuteMs != 0)) {
                last.time = *end;
                last.timeStr = ZkDataUtil::formatTimeStr(*end);
            }
        } else {
            list.removeLast();
        }
    }
    // Runs after the last bar is restamped or removed, so the indicators match the final list.
    ZkDataUtil::calculate(list);
    param.kLineList = std::move(list);
    return param;
}

std::optional<MinuteChartParamInfo> loadMinute(const QList<MinuteStrInfo> &data,
                                               const QString &tradeTime, int decimals)
{
    if (data.isEmpty())
        return std::nullopt;
    const std::optional<ZkMinuteMap> map = ZkDataUtil::buildMinuteMap(tradeTime);
    if (!map)
        return std::nullopt;
    std::optional<MinuteChartParamInfo> param = ZkDataUtil::parseMinuteStr(data.first().strkline);
    if (!param)
        return std::nullopt;
    // foldMinute reads the session string from here rather than taking it as a parameter.
    param->tradeTime = tradeTime;
    param->totalMinutes = map->slotCount();
    param->minuteMap = *map;
    ZkDataUtil::setMap(*map);
    param->decimals = decimals;

    QList<MinuteInfo> &points = param->minuteList;
    // Two last points in one minute mean the newest is still in progress, so it is moved to the
    // end of its slot, by the same one-minute rule foldMinute applies to quotes.
    if (points.size() >= 2
        && minuteOfDay(points.at(points.size() - 2).time) == minuteOfDay(points.last().time)) {
        MinuteInfo &last = points.last();
        if (const std::optional<qint64> end = ZkDataUtil::calTime(tradeTime, last.time, 1, 0)) {
            last.time = *end;
            last.timeStr = ZkDataUtil::formatTimeStr(*end);
        }
    }
    ZkDataUtil::calcMinuteRSI(points);
    return param;
}

void doUpdate(KLineInfo &last, const KLineInfo &bar)
{
    // The volume is added, so the incoming bar must carry only the new quantity, not a running
    // total. Callers recompute the indicators themselves.
    last.volume += bar.volume;
    if (bar.high > last.high)
        last.high = bar.high;
    if (bar.low < last.low)
        last.low = bar.low;
    last.auxValue = bar.auxValue;
    last.close = bar.close;
}

qint64 volumeOf(const std::optional<double> &lastQty)
{
    // The absence test must come first, as the others read the value.
    if (!lastQty || !quote_bounds::isAmount(*lastQty) || *lastQty < 0)
        return 0;
    // Beyond any real quantity; keeps the cast defined.
    if (*lastQty >= double(std::numeric_limits<qint64>::max() / 2))
        return 0;
    return qint64(*lastQty);
}

bool MinuteDayReload::take(const QString &quoteTime)
{
    const QDate day = QDate::fromString(quoteTime.left(10), QStringLiteral("yyyy-MM-dd"));
    // The first valid day passes because m_day is still null. After a reload for the 5th, further
    // quotes of the 5th or the 4th return false and one of the 6th returns true; an unreadable
    // date changes nothing.
    if (!day.isValid() || (m_day.isValid() && day <= m_day))
        return false;
    m_day = day;
    return true;
}

MinuteFold foldMinute(MinuteChartParamInfo &param, const StockInfo &stock)
{
    QList<MinuteInfo> &points = param.minuteList;
    const std::optional<qint64> quoteMs = quoteMilliseconds(stock.quoteTime);
    if (!quoteMs)
        return MinuteFold::Skipped;

    const QDate quoteDate
        = QDate::fromString(stock.quoteTime.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate lastDate = points.isEmpty()
        ? QDate()
        : QDate::fromString(points.last().timeStr.left(8), QStringLiteral("yyyyMMdd"));
    // Checked before the price, so a quote without a usable price can still announce a new day.
    // Without points lastDate is null and the test cannot hold.
    if (quoteDate.isValid() && lastDate.isValid() && lastDate.daysTo(quoteDate) >= 1)
        return MinuteFold::NewDay;

    if (!isChartPrice(stock.lastPrice))
        return MinuteFold::Skipped;
    const std::optional<qint64> time = ZkDataUtil::calTime(param.tradeTime, *quoteMs, 1, 0);
    if (!time || *time == 0 || (!points.isEmpty() && *time < points.last().time))
        return MinuteFold::Skipped;

    MinuteInfo point;
    point.price = stock.lastPrice;
    point.volume = volumeOf(stock.lastQty);
    point.change = stock.riseNum;
    point.changePercent = stock.risePercent;
    // An unknown average keeps the line where it stood (at the price for the day's first point).
    const double average = stock.averagePrice.value_or(0);
    point.avgPrice = isChartPrice(average) ? average
        : points.isEmpty()                 ? stock.lastPrice
                                           : points.last().avgPrice;
    point.time = *time;
    point.timeStr = ZkDataUtil::formatTimeStr(*time);

    // A day without points so far starts with this one.
    if (points.isEmpty() || points.last().time < point.time) {
        points.append(point);
    } else {
        // Only an equal time gets here, since earlier ones were skipped above. Price and average
        // are replaced while volume accumulates: 300 followed by 200 gives 500.
        MinuteInfo &last = points.last();
        last.price = point.price;
        last.change = point.change;
        last.changePercent = point.changePercent;
        last.avgPrice = point.avgPrice;
        last.volume += point.volume;
        last.time = point.time;
    }
    ZkDataUtil::calcMinuteRSI(points);
    return MinuteFold::Folded;
}

bool foldKLine(KLineChartParamInfo &param, const StockInfo &stock, const QString &tradeTime,
               int tab, bool isIndex)
{
    QList<KLineInfo> &bars = param.kLineList;
    if (tab < 1 || tab >= kTabCount || !isChartPrice(stock.lastPrice))
        return false;
    const std::optional<qint64> quoteMs = quoteMilliseconds(stock.quoteTime);
    if (!quoteMs)
        return false;

    const int barTab = arithmeticTab(tab, isIndex);
    const std::optional<qint64> end = barEnd(tradeTime, *quoteMs, barTab, stock.type);
    if (!end)
        return false;

    KLineInfo bar;
    // All four prices are the last price, so a merge moves the high or low only when that price
    // lies outside the bar's range.
    bar.open = bar.high = bar.low = bar.close = stock.lastPrice;
    bar.volume = volumeOf(stock.lastQty);
    bar.auxValue = 0;
    bar.time = *end;
    bar.timeStr = ZkDataUtil::formatTimeStr(*end);

    // A chart without bars so far starts with this one.
    if (barTab == 6) {
        // No session check and no time comparison here: once a bar exists, a later period's quote
        // also merges into it.
        if (bars.isEmpty())
            bars.append(bar);
        else
            doUpdate(bars.last(), bar);
    } else {
        if (ZkDataUtil::isTimeOut(tradeTime, *end).value_or(true))
            return false;
        // With a last bar ending at 10:05, a quote whose bar ends at 10:10 opens a new bar and one
        // ending at 10:05 merges. An earlier end merges too, unlike in foldMinute, which skips it.
        if (bars.isEmpty() || bars.last().time < bar.time)
            bars.append(bar);
        else
            doUpdate(bars.last(), bar);
    }
    ZkDataUtil::calculate(bars);
    return true;
}

void copyTick(const TickInfo &t, StockInfo &s)
{
    // The reply's figures are within the quote bounds already (MarketApi::getStockTick).
    s.lastPrice = t.qLastPrice;
    // Assignments here are unconditional, so a figure absent from the snapshot clears the one held
    // before.
    s.riseNum = t.qChangeValue;
    s.risePercent = t.qChangeRate;
    s.bidPrices = t.qBidPrice;
    s.bidQtys = t.qBidQty;
    s.askPrices = t.qAskPrice;
    s.askQtys = t.qAskQty;
    // A total that is present but not finite or beyond 9e15 becomes 0; only an absent one stays
    // without a value.
    s.totalQty
        = t.qTotalQty ? std::optional<double>(integerOf(*t.qTotalQty).value_or(0)) : std::nullopt;
    s.preClosingPrice = t.qPreClosingPrice;
    s.openingPrice = t.qOpeningPrice;
    s.highPrice = t.qHighPrice;
    s.lowPrice = t.qLowPrice;
    s.limitUpPrice = t.qLimitUpPrice;
    s.limitDownPrice = t.qLimitDownPrice;
    s.quoteTime = t.tapidtstamp;
    s.averagePrice = t.qAveragePrice;
    s.entrustRate = t.qEntrustRate;
    s.turnoverRatio = t.qTurnoverRatio;
    s.totalTurnover = t.qTotalTurnover;
    s.volRatio = t.qVolRatio;
    s.amplitude = t.qAmplitude;
    s.circulationAmount = integerOf(t.qCirculationAmount);
    s.moneyType = t.qMoneyType;
}

void copyQuote(const YsHqInfo &q, StockInfo &s)
{
    // Held as the lists hold them (pages/market/quote_row.h): an unknown level NaN, an
    // unknown count kUnknownCount or NaN.
    using quote_bounds::level;
    using quote_bounds::price;
    using quote_bounds::tradeLevel;
    using quote_bounds::volume;
    QuoteRow::applyPrices(s, q);
    QuoteRow::applySessionFigures(s, q);
    // A repeated field has no presence flag, so an empty list is taken as not sent and the old
    // levels stay.
    if (q.qbidprice_size() > 0)
        s.bidPrices = QuoteRow::levelsOf(q.qbidprice());
    if (q.qbidqty_size() > 0)
        s.bidQtys = QuoteRow::countsOf(q.qbidqty());
    if (q.qaskprice_size() > 0)
        s.askPrices = QuoteRow::levelsOf(q.qaskprice());
    if (q.qaskqty_size() > 0)
        s.askQtys = QuoteRow::countsOf(q.qaskqty());
    if (q.has_qlimitupprice())
        s.limitUpPrice = level(q.qlimitupprice());
    if (q.has_qlimitdownprice())
        s.limitDownPrice = level(q.qlimitdownprice());
    if (q.has_qaverageprice())
        s.averagePrice = tradeLevel(q.qaverageprice());
    if (q.has_qentrustrate())
        s.entrustRate = price(q.qentrustrate());
    if (q.has_qturnoverratio())
        s.turnoverRatio = price(q.qturnoverratio());
    if (q.has_qtotalturnover())
        s.totalTurnover = volume(q.qtotalturnover());
    if (q.has_qvolratio())
        s.volRatio = price(q.qvolratio());
    if (q.has_qamplitude())
        s.amplitude = price(q.qamplitude());
    if (q.has_qcirculationamount())
        s.circulationAmount = quote_bounds::isCount(q.qcirculationamount())
            ? q.qcirculationamount()
            : quote_bounds::kUnknownCount;
    if (q.has_qmoneytype())
        s.moneyType = QString::fromStdString(q.qmoneytype());
    // Unlike the fields above, this one is cleared when the quote lacks it. Otherwise a push
    // without a trade would make the next fold add the previous trade's volume again.
    s.lastQty = q.has_qlastqty() ? std::optional<double>(volume(q.qlastqty())) : std::nullopt;
}

} // namespace stock_chart_feed
