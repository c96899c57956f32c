/*
 * Produces minute points for one trading day and wraps them as chart parameters. fullDay walks the
 * parsed sessions minute by minute, carrying along the date, the last minute used and the running
 * totals behind the average price. Points then go through param, which fills in what depends on
 * the previous close, the RSI and the slot map before a chart gets them.
 */
#include "minute_test_points.h"

#include <QDateTime>
#include <cmath>

#include "kline_chart/zk_data_util.h"

namespace minutetest {

MinuteInfo point(int hour, int minute, double price, qint64 volume, double avgPrice)
{
    MinuteInfo p;
    p.time = QDateTime(QDate(2024, 1, 5), QTime(hour, minute), Qt::LocalTime).toMSecsSinceEpoch();
    p.timeStr = ZkDataUtil::formatTimeStr(p.time);
    p.price = price;
    p.volume = volume;
    p.avgPrice = avgPrice < 0 ? price : avgPrice;
    return p;
}

QList<MinuteInfo> fullDay(const QString &tradeTime, int count, double base)
{
    QList<MinuteInfo> points;
    const auto sessions = ZkDataUtil::parseTradeTime(tradeTime);
    if (!sessions)
        return points;
    QDate day(2024, 1, 5);
    int previous = -1;
    double sum = 0;
    qint64 volumes = 0;
    for (const ZkTradingSession &session : *sessions) {
        for (int m = session.start; m <= session.end; ++m) {
            if (count >= 0 && points.size() >= count)
                return points;
            // A session that opens on the minute the last one closed on would give that minute
            // twice; the repeat is dropped and does not count towards `count`.
            if (m == previous)
                continue;
            // Minutes running backwards mean that midnight was passed: 23:59 (1439) followed by
            // 00:00 (0) moves on to 6 January.
            if (m < previous)
                day = day.addDays(1);
            previous = m;
            const int i = int(points.size());
            MinuteInfo p;
            p.time = QDateTime(day, QTime(m / 60, m % 60), Qt::LocalTime).toMSecsSinceEpoch();
            p.timeStr = ZkDataUtil::formatTimeStr(p.time);
            p.price = std::round((base + 0.4 * std::sin(i * 0.05) + 0.1 * std::sin(i * 0.7)) * 1000)
                / 1000;
            p.volume = 20000 + (qint64(i) * 7919) % 150000;
            sum += p.price * p.volume;
            volumes += p.volume;
            p.avgPrice = sum / volumes;
            points.append(p);
        }
    }
    return points;
}

std::shared_ptr<MinuteChartParamInfo> param(QList<MinuteInfo> points, const QString &tradeTime,
                                            std::optional<double> preClose, int decimals)
{
    auto info = std::make_shared<MinuteChartParamInfo>();
    for (MinuteInfo &p : points) {
        if (preClose && *preClose > 0) {
            p.change = p.price - *preClose;
            // With a previous close of 10, a price of 10.125 gives a change of 0.125 and
            // round(125) / 100 = 1.25 percent.
            p.changePercent = std::round(p.change / *preClose * 10000) / 100;
        }
    }
    ZkDataUtil::calcMinuteRSI(points);
    info->minuteList = std::move(points);
    info->preClose = preClose;
    info->tradeTime = tradeTime;
    info->decimals = decimals;
    info->minuteMap = ZkDataUtil::buildMinuteMap(tradeTime);
    info->totalMinutes = info->minuteMap ? info->minuteMap->slotCount() : 0;
    return info;
}

} // namespace minutetest
