#include "pages/stock/stock_chart_feed.h"

#include <QDateTime>
#include <cmath>
#include <limits>

#include "kline_chart/zk_data_util.h"

namespace stock_chart_feed {

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

int minuteOfDay(qint64 t) { return ZkDataUtil::getMinuteCountByMilliseconds(t); }

bool isFiniteNumber(double value) { return std::isfinite(value); }

} // namespace

int kLineTypeOf(int tab, bool isIndex)
{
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
    if (stock.stockType && *stock.stockType == 6)
        return 3;
    return stock.type == 3 ? 2 : 3;
}

std::optional<qint64> quoteMilliseconds(const QString &quoteTime)
{
    QString text = quoteTime.trimmed();
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    // A text without an offset reads as local wall-clock time.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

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
    if (!bars)
        return param;
    QList<KLineInfo> &list = *bars;

    if (list.size() >= 2) {
        KLineInfo &last = list.last();
        const bool outside = ZkDataUtil::isTimeOut(tradeTime, last.time).value_or(true);
        if (barTab == 6 || !outside) {
            const std::optional<qint64> end = barEnd(tradeTime, last.time, barTab, type);
            const bool sameMinute
                = minuteOfDay(list.at(list.size() - 2).time) == minuteOfDay(last.time);
            if (end && (sameMinute || (*end - last.time) % kMinuteMs != 0)) {
                last.time = *end;
                last.timeStr = ZkDataUtil::formatTimeStr(*end);
            }
        } else {
            list.removeLast();
        }
    }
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
    param->tradeTime = tradeTime;
    param->totalMinutes = map->slotCount();
    param->minuteMap = *map;
    ZkDataUtil::setMap(*map);
    param->decimals = decimals;

    QList<MinuteInfo> &points = param->minuteList;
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
    if (!lastQty || !isFiniteNumber(*lastQty) || *lastQty < 0)
        return 0;
    // Beyond any real quantity; keeps the cast defined.
    if (*lastQty >= double(std::numeric_limits<qint64>::max() / 2))
        return 0;
    return qint64(*lastQty);
}

MinuteFold foldMinute(MinuteChartParamInfo &param, const StockInfo &stock)
{
    QList<MinuteInfo> &points = param.minuteList;
    if (points.isEmpty())
        return MinuteFold::Skipped;
    const std::optional<qint64> quoteMs = quoteMilliseconds(stock.quoteTime);
    if (!quoteMs)
        return MinuteFold::Skipped;

    const QDate quoteDate
        = QDate::fromString(stock.quoteTime.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate lastDate
        = QDate::fromString(points.last().timeStr.left(8), QStringLiteral("yyyyMMdd"));
    if (quoteDate.isValid() && lastDate.isValid() && lastDate.daysTo(quoteDate) >= 1)
        return MinuteFold::NewDay;

    if (!isFiniteNumber(stock.lastPrice))
        return MinuteFold::Skipped;
    const std::optional<qint64> time = ZkDataUtil::calTime(param.tradeTime, *quoteMs, 1, 0);
    MinuteInfo &last = points.last();
    if (!time || *time == 0 || *time < last.time)
        return MinuteFold::Skipped;

    MinuteInfo point;
    point.price = stock.lastPrice;
    point.volume = volumeOf(stock.lastQty);
    point.change = stock.riseNum;
    point.changePercent = stock.risePercent;
    point.avgPrice = stock.averagePrice.value_or(0);
    point.time = *time;
    point.timeStr = ZkDataUtil::formatTimeStr(*time);

    if (last.time < point.time) {
        points.append(point);
    } else {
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
    if (tab < 1 || tab >= kTabCount || bars.isEmpty() || !isFiniteNumber(stock.lastPrice))
        return false;
    const std::optional<qint64> quoteMs = quoteMilliseconds(stock.quoteTime);
    if (!quoteMs)
        return false;

    const int barTab = arithmeticTab(tab, isIndex);
    const std::optional<qint64> end = barEnd(tradeTime, *quoteMs, barTab, stock.type);
    if (!end)
        return false;

    KLineInfo bar;
    bar.open = bar.high = bar.low = bar.close = stock.lastPrice;
    bar.volume = volumeOf(stock.lastQty);
    bar.auxValue = 0;
    bar.time = *end;
    bar.timeStr = ZkDataUtil::formatTimeStr(*end);

    if (barTab == 6) {
        doUpdate(bars.last(), bar);
    } else {
        if (ZkDataUtil::isTimeOut(tradeTime, *end).value_or(true))
            return false;
        if (bars.last().time < bar.time)
            bars.append(bar);
        else
            doUpdate(bars.last(), bar);
    }
    ZkDataUtil::calculate(bars);
    return true;
}

} // namespace stock_chart_feed
