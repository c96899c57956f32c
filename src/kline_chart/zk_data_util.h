#pragma once
// The chart functions: reading the server's bar and minute texts, the indicators, and the
// trading-period time arithmetic that stamps bars and points with the end of their period.
//
// Times are milliseconds since the epoch of the local wall-clock time. A malformed
// trading-period string makes every operation that reads it return no value.

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

#include "kline_chart/k_line_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_info.h"
#include "kline_chart/zk_minute_map.h"
#include "kline_chart/zk_trading_session.h"
#include "services/bean/quote_bounds.h"

class ZkDataUtil
{
public:
    ZkDataUtil() = delete;

    // ---- Text formats ----

    // The largest price and volume a record may carry: past any exchange's range (the bounds
    // every quote road shares).
    static constexpr double maxPrice = quote_bounds::kMaxPrice;
    static constexpr qint64 maxVolume = qint64(quote_bounds::kMaxAmount);

    // One bar record "close|high|aux|low|open|volume|yyyyMMddHHmmss" (further fields ignored).
    // Unreadable numbers read as 0; no value when the record has fewer than seven fields, its
    // time is not a 14-digit local date-time, or a price or the volume is a number no price or
    // volume can be (not finite, negative, past maxPrice or maxVolume).
    static std::optional<KLineInfo> parseKLineStr(const QString &text);
    // The bar records of one reply, newest first as the server lists them, as a list oldest
    // first; no value when any record cannot be read (the whole reply is rejected).
    static std::optional<QList<KLineInfo>> parseKLineList(const QStringList &newestFirst);
    // One minute payload: records joined by "+", the first "preClose|avg|price|volume|time"
    // (or "avg|price|volume|time", whose price is then also the previous close), the others
    // "avg|price|volume|time". Records under four fields are skipped. No value when a record
    // of four or more fields has a bad time, or a price, average or volume no price or volume
    // can be (as for a bar record). Fills minuteList and preClose only.
    static std::optional<MinuteChartParamInfo> parseMinuteStr(const QString &text);

    // Lenient readers of the formats: a field that is not a finite decimal number reads as
    // 0.0, one that is not an integer as 0.
    static double readDecimal(QStringView field);
    static qint64 readInteger(QStringView field);
    // Exactly 14 digits yyyyMMddHHmmss of a valid local date-time, as milliseconds.
    static std::optional<qint64> readTime(QStringView field);
    // The 14 digits of a time.
    static QString formatTimeStr(qint64 milliseconds);

    // ---- Indicators ----

    // calcMA, calcBOLL, calcMACD, calcRSI and calcKDJ over the list, in that order.
    static void calculate(QList<KLineInfo> &list);
    static void calcMA(QList<KLineInfo> &list);
    static void calcBOLL(QList<KLineInfo> &list);
    static void calcMACD(QList<KLineInfo> &list);
    static void calcRSI(QList<KLineInfo> &list);
    static void calcKDJ(QList<KLineInfo> &list);
    static void calcMinuteRSI(QList<MinuteInfo> &list);
    // Colour of the candle and volume bar of bar `index`.
    static QRgb getKLineUpDownColor(qsizetype index, const QList<KLineInfo> &list);

    // ---- Trading periods ----

    // "HH:MM-HH:MM" sessions joined by "|"; no value when any part is malformed.
    static std::optional<QList<ZkTradingSession>> parseTradeTime(const QString &periods);
    // Minutes of the day of "HH:MM" (hours 0–23, minutes 0–59).
    static std::optional<int> getTimeMinuteCount(const QString &hhmm);
    // Minute of the day of t in local time.
    static int getMinuteCountByMilliseconds(qint64 t);
    // True when the minute of t lies in no session.
    static std::optional<bool> isTimeOut(const QString &periods, qint64 t);
    // The last session holding t as written in the string; "" when none.
    static std::optional<QString> getChangci(const QString &periods, qint64 t);
    // t inside a session unchanged; after a session's end moved back to it; before every
    // session 0.
    static std::optional<qint64> getJiaoYi(const QString &periods, qint64 t);
    // Minutes elapsed in the session holding t, or the session's length when a bar of
    // `period` minutes would overrun its end (type 2 allows one minute more).
    static std::optional<int> getStartTime(const QString &periods, qint64 t, int period, int stockType);
    // Period length in minutes of a period tab; 0 for the daily tab 6.
    static int periodLength(int tab);
    // End of the bar of `tab` that holds t.
    static std::optional<qint64> calTime(const QString &periods, qint64 t, int tab, int stockType);
    // End of the hourly bar of a Hong Kong instrument; reads map(). No value when the minute
    // of t has no slot.
    static std::optional<qint64> calTime2(const QString &periods, qint64 t, int tab);
    // End of the hourly bar of a US instrument; reads map(). No value when the minute of t
    // has no slot.
    static std::optional<qint64> calTime3(qint64 t, int tab);
    // The minute of the day that has `slot` in map(); none when no minute has it.
    static std::optional<int> getKey(int slot);

    // The minute map of a trading-period string.
    static std::optional<ZkMinuteMap> buildMinuteMap(const QString &periods);
    // The process-wide minute map that the hourly bar ends read; each chart load replaces it.
    static const ZkMinuteMap &map();
    static void setMap(const ZkMinuteMap &map);
    static void resetMap();
};
