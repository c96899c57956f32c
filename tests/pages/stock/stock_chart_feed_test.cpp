// The live chart feed: loading, restamping and folding quotes into bars and minute points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/clock.h"
#include "kline_chart/zk_data_util.h"
#include "pages/stock/stock_chart_feed.h"

namespace feed = stock_chart_feed;

namespace {

// Two sessions with a lunch break from 11:30 to 13:00. The cases below rely on these limits.
const QString kAShare = QStringLiteral("09:30-11:30|13:00-15:00");

// Milliseconds for a moment in January 2024, in local time. The result therefore depends on the
// time zone that the fixture sets.
qint64 at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute, second), Qt::LocalTime)
        .toMSecsSinceEpoch();
}

// Uses the formatter of ZkDataUtil, so expected stamps follow its text format instead of repeating
// it here.
QString stamp(int day, int hour, int minute, int second = 0)
{
    return ZkDataUtil::formatTimeStr(at(day, hour, minute, second));
}

// A bar record: close|high|aux|low|open|volume|time.
KLineStrInfo barRecord(double close, qint64 volume, const QString &time)
{
    // High and low are one above and one below the close, and open equals close. A close of 10.5
    // thus gives high 11.5 and low 9.5, the limits that the fold tests push past.
    return KLineStrInfo { QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                              .arg(close)
                              .arg(close + 1)
                              .arg(close - 1)
                              .arg(close)
                              .arg(volume)
                              .arg(time) };
}

// The average follows the price at 0.1 below it, so a NaN price also makes the average NaN. A NaN
// quantity is still a present value in the optional, which differs from having no quantity.
StockInfo quote(const QString &time, double price, std::optional<double> qty, qint64 type = 3)
{
    StockInfo s;
    s.type = type;
    s.quoteTime = time;
    s.lastPrice = price;
    s.lastQty = qty;
    s.riseNum = 0.5;
    s.risePercent = 1.25;
    s.averagePrice = price - 0.1;
    return s;
}

// Fixes the time zone for the suite and clears the minute map that ZkDataUtil keeps between calls,
// so that no test sees the sessions loaded by another.
class ChartFeed : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // POSIX zone strings count westward, so HKT-8 means eight hours ahead of UTC. tzset makes
        // the C library read the changed variable.
        qputenv("TZ", "HKT-8");
        tzset();
    }
    void SetUp() override { ZkDataUtil::resetMap(); }
    void TearDown() override { ZkDataUtil::resetMap(); }

    // Three bars, newest first, the last one stamped `lastTime`.
    static KLineChartParamInfo loaded(const QString &lastTime, int tab, bool isIndex = false)
    {
        const QList<KLineStrInfo> reply { barRecord(10.5, 300, lastTime),
                                          barRecord(10.2, 200, stamp(5, 10, 10)),
                                          barRecord(10.0, 100, stamp(5, 10, 5)) };
        // The final argument, 2, comes back as the decimals of the result. A failed load is
        // reported here, and the test goes on with an empty parameter set.
        const auto param = feed::loadKLine(reply, kAShare, tab, isIndex, 3, 2);
        EXPECT_TRUE(param);
        return param.value_or(KLineChartParamInfo {});
    }
};

TEST_F(ChartFeed, PeriodTypesOfStockAndIndexTabs)
{
    // Stock and index use different periods for the same tab: tab 2 means 5 for a stock but 30 for
    // an index. Code that passes a tab must therefore also pass isIndex.
    const int stock[] = { 0, 1, 5, 10, 30, 60, 24 };
    const int index[] = { 0, 1, 30, 60, 24, 168, 720 };
    for (int tab = 0; tab < feed::kTabCount; ++tab) {
        EXPECT_EQ(feed::kLineTypeOf(tab, false), stock[tab]) << tab;
        EXPECT_EQ(feed::kLineTypeOf(tab, true), index[tab]) << tab;
    }
    // A tab outside the table gives 0, the same value as tab 0.
    EXPECT_EQ(feed::kLineTypeOf(7, false), 0);
    EXPECT_EQ(feed::kLineTypeOf(-1, true), 0);
}

TEST_F(ChartFeed, ChartDecimals)
{
    StockInfo s;
    s.type = 3;
    EXPECT_EQ(feed::chartDecimals(s), 2);
    s.type = 1;
    EXPECT_EQ(feed::chartDecimals(s), 3);
    s.type = 2; // US: 3 although the price decimals of the panels give 2
    EXPECT_EQ(feed::chartDecimals(s), 3);
    // With type 3 the stockType decides: 6 raises the decimals from 2 to 3.
    s.type = 3;
    s.stockType = 6;
    EXPECT_EQ(feed::chartDecimals(s), 3);
}

TEST_F(ChartFeed, LoadRestampsOrRemovesTheLastBar)
{
    struct Case
    {
        const char *what;
        QString lastTime;
        int tab;
        bool isIndex;
        qsizetype bars;
        QString lastStamp;
    };
    // A bar is stamped with the end of its period, counted from the session start. With 5 minutes,
    // 10:17:23 becomes 10:20. With 60 minutes it becomes 10:30, because the first hour runs from
    // 09:30. A last bar that shares 10:10 with the one before moves on to 10:15, so stamps stay
    // distinct. Removing a bar leaves 10:10 as the last one.
    const Case cases[] = {
        { "inside a session, off the grid", stamp(5, 10, 17, 23), 2, false, 3, stamp(5, 10, 20) },
        { "on the grid stays", stamp(5, 10, 15), 2, false, 3, stamp(5, 10, 15) },
        { "same minute as the bar before", stamp(5, 10, 10), 2, false, 3, stamp(5, 10, 15) },
        { "before the first session removed", stamp(5, 8, 59), 2, false, 2, stamp(5, 10, 10) },
        { "lunch break removed", stamp(5, 12, 1), 1, false, 2, stamp(5, 10, 10) },
        { "daily keeps a bar outside sessions", stamp(5, 16, 0, 7), 6, false, 3,
          stamp(5, 16, 0, 7) },
        { "index tab 2 ends on 30 minutes", stamp(5, 10, 17, 23), 2, true, 3, stamp(5, 10, 30) },
        { "index tab 3 ends on 60 minutes", stamp(5, 10, 17, 23), 3, true, 3, stamp(5, 10, 30) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const KLineChartParamInfo param = loaded(c.lastTime, c.tab, c.isIndex);
        // Fatal on purpose: last() must not be called on an empty list.
        ASSERT_EQ(param.kLineList.size(), c.bars);
        EXPECT_EQ(param.kLineList.last().timeStr, c.lastStamp);
        // The text stamp and the numeric time have to be changed together, since both describe the
        // same moment.
        EXPECT_EQ(param.kLineList.last().time, ZkDataUtil::readTime(c.lastStamp).value());
        EXPECT_EQ(param.decimals, 2);
    }
}

TEST_F(ChartFeed, LoadOrderIndicatorsAndBadReplies)
{
    const KLineChartParamInfo param = loaded(stamp(5, 10, 15), 2);
    // The reply is newest first but the loaded list is oldest first, so the first close is 10.0,
    // from the 10:05 bar.
    EXPECT_EQ(param.kLineList.first().close, 10.0);
    EXPECT_EQ(param.selectedType, 2);
    // A non-zero dif shows that loading also computed the indicators.
    EXPECT_NE(param.kLineList.last().dif, 0);
    // Loading installs the minute map of the given sessions as the shared one, which is why the
    // fixture resets it.
    EXPECT_EQ(ZkDataUtil::map(), ZkDataUtil::buildMinuteMap(kAShare).value());

    // An index's daily tabs are labelled as dates.
    EXPECT_EQ(loaded(stamp(5, 10, 15), 5, true).selectedType, 6);

    // One malformed record discards every bar, yet the load still succeeds with an empty list.
    // Only an unreadable session text, here with minute 75, makes the load itself fail.
    const QList<KLineStrInfo> bad { barRecord(10, 1, stamp(5, 10, 15)),
                                    KLineStrInfo { QStringLiteral("1|2|3") } };
    const auto noBars = feed::loadKLine(bad, kAShare, 2, false, 3, 2);
    ASSERT_TRUE(noBars);
    EXPECT_TRUE(noBars->kLineList.isEmpty());
    EXPECT_FALSE(feed::loadKLine(bad, QStringLiteral("09:75-11:30"), 2, false, 3, 2));
}

TEST_F(ChartFeed, QuotesFoldIntoTheBarsOfTab2)
{
    // The last bar is stamped 10:20 and holds open 10.5, high 11.5, low 9.5 and volume 300.
    KLineChartParamInfo param = loaded(stamp(5, 10, 17, 23), 2);
    ASSERT_EQ(param.kLineList.last().timeStr, stamp(5, 10, 20));
    const KLineInfo before = param.kLineList.last();

    // 10:18:05 lies in the period ending at 10:20, so the quote merges: volume 300 + 7 = 307, high
    // and close 12, while open and low stay.
    ASSERT_TRUE(feed::foldKLine(param, quote(QStringLiteral("2024-01-05 10:18:05"), 12.0, 7),
                                kAShare, 2, false));
    ASSERT_EQ(param.kLineList.size(), 3);
    KLineInfo merged = param.kLineList.last();
    EXPECT_EQ(merged.volume, before.volume + 7);
    EXPECT_EQ(merged.high, 12.0);
    EXPECT_EQ(merged.low, before.low);
    EXPECT_EQ(merged.close, 12.0);
    EXPECT_EQ(merged.open, before.open);
    EXPECT_EQ(merged.timeStr, stamp(5, 10, 20));

    // 9.0 is below the low of 9.5, so this time the low moves.
    ASSERT_TRUE(feed::foldKLine(param, quote(QStringLiteral("2024-01-05 10:18:06"), 9.0, 1),
                                kAShare, 2, false));
    EXPECT_EQ(param.kLineList.last().low, 9.0);

    // One second past 10:20 belongs to the next period, so a bar ending at 10:25 is appended, with
    // the quote's price as open and its quantity as volume. The T between date and time is
    // accepted as well as a space.
    ASSERT_TRUE(feed::foldKLine(param, quote(QStringLiteral("2024-01-05T10:20:01"), 11.0, 4),
                                kAShare, 2, false));
    ASSERT_EQ(param.kLineList.size(), 4);
    EXPECT_EQ(param.kLineList.last().timeStr, stamp(5, 10, 25));
    EXPECT_EQ(param.kLineList.last().open, 11.0);
    EXPECT_EQ(param.kLineList.last().volume, 4);
}

TEST_F(ChartFeed, QuoteFoldEdges)
{
    struct Case
    {
        const char *what;
        int tab;
        bool isIndex;
        StockInfo quote;
        bool folded;
        qsizetype bars;
        qint64 lastVolumeAdded;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Daily tabs skip the session check and merge even a quote from a later day. Intraday, a lunch
    // quote at 12:10 is clamped to 11:30, which lies past the last bar and so appends one. A bad
    // price or time rejects the whole quote, but a bad quantity only counts as 0 and the price is
    // still folded.
    const Case cases[] = {
        { "tab 6 merges a later day", 6, false, quote(QStringLiteral("2024-01-09 10:00:00"), 10, 5),
          true, 3, 5 },
        { "index daily tab merges", 4, true, quote(QStringLiteral("2024-01-09 10:00:00"), 10, 5),
          true, 3, 5 },
        { "pre-session quote with bar end in no session", 1, false,
          quote(QStringLiteral("2024-01-05 09:10:00"), 10, 5), false, 3, 0 },
        { "lunch quote clamped to the morning close", 1, false,
          quote(QStringLiteral("2024-01-05 12:10:00"), 10, 5), true, 4, 0 },
        { "after the close merges into the last bar", 2, false,
          quote(QStringLiteral("2024-01-05 15:03:00"), 10, 5), true, 4, 5 },
        { "NaN price folds nothing", 2, false, quote(QStringLiteral("2024-01-05 10:18:00"), nan, 5),
          false, 3, 0 },
        { "negative price folds nothing", 2, false,
          quote(QStringLiteral("2024-01-05 10:18:00"), -5, 5), false, 3, 0 },
        { "negative price folds nothing into the daily bar", 6, false,
          quote(QStringLiteral("2024-01-09 10:00:00"), -5, 5), false, 3, 0 },
        { "NaN quantity folds volume 0", 2, false,
          quote(QStringLiteral("2024-01-05 10:18:00"), 10, nan), true, 3, 0 },
        { "infinite quantity folds volume 0", 2, false,
          quote(QStringLiteral("2024-01-05 10:18:00"), 10, inf), true, 3, 0 },
        { "negative quantity folds volume 0", 2, false,
          quote(QStringLiteral("2024-01-05 10:18:00"), 10, -3), true, 3, 0 },
        { "unreadable quote time", 2, false, quote(QStringLiteral("soon"), 10, 5), false, 3, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KLineChartParamInfo param = loaded(stamp(5, 10, 17, 23), c.tab, c.isIndex);
        const qint64 volume = param.kLineList.last().volume;
        EXPECT_EQ(feed::foldKLine(param, c.quote, kAShare, c.tab, c.isIndex), c.folded);
        ASSERT_EQ(param.kLineList.size(), c.bars);
        // The added volume is compared only when no bar was appended, because otherwise last() is
        // a new bar and not the one measured before the fold.
        if (c.bars == 3) {
            EXPECT_EQ(param.kLineList.last().volume, volume + c.lastVolumeAdded);
        }
    }
}

// Adds minute data to the bar fixture and inherits its time zone and map reset.
class MinuteFeed : public ChartFeed
{
protected:
    // Points of 5 January at 10:00, 10:01 and 10:01 again.
    static MinuteChartParamInfo loadedMinutes()
    {
        // Points are joined by "+". The first starts with the previous close, 9.5, and then each
        // point gives average, price, volume and time. The third point shares minute 10:01 with
        // the second, so that loading has to move it.
        const QString day = QStringLiteral("9.5|10|10|100|%1+10.1|10.2|50|%2+10.1|10.3|20|%3")
                                .arg(stamp(5, 10, 0), stamp(5, 10, 1), stamp(5, 10, 1, 30));
        const auto param = feed::loadMinute({ MinuteStrInfo { day } }, kAShare, 2);
        EXPECT_TRUE(param);
        return param.value_or(MinuteChartParamInfo {});
    }
};

TEST_F(MinuteFeed, LoadBuildsTheAxisAndRestampsASharedMinute)
{
    // The third point, at 10:01:30, is restamped to 10:02, because 10:01 is already taken by the
    // point before it.
    const MinuteChartParamInfo param = loadedMinutes();
    ASSERT_EQ(param.minuteList.size(), 3);
    EXPECT_EQ(param.preClose, 9.5);
    EXPECT_EQ(param.tradeTime, kAShare);
    EXPECT_EQ(param.totalMinutes, ZkDataUtil::buildMinuteMap(kAShare)->slotCount());
    EXPECT_TRUE(param.minuteMap);
    EXPECT_EQ(param.minuteList.last().timeStr, stamp(5, 10, 2));

    // The second point lacks a field and is left out, while the complete first one is kept.
    const QString threeFields
        = QStringLiteral("10|10|100|%1+10|100|%2").arg(stamp(5, 10, 0), stamp(5, 10, 1));
    const auto short4 = feed::loadMinute({ MinuteStrInfo { threeFields } }, kAShare, 3);
    ASSERT_TRUE(short4);
    EXPECT_EQ(short4->minuteList.size(), 1);
    EXPECT_EQ(short4->decimals, 3);

    // Unlike loadKLine, which returns an empty list for bad records, loadMinute returns nothing
    // when no point can be read.
    EXPECT_FALSE(feed::loadMinute({}, kAShare, 2));
    EXPECT_FALSE(feed::loadMinute({ MinuteStrInfo { QStringLiteral("1|2|3|bad") } }, kAShare, 2));
    EXPECT_FALSE(
        feed::loadMinute({ MinuteStrInfo { QStringLiteral("10|10|100|%1").arg(stamp(5, 10, 0)) } },
                         QStringLiteral("09:75-11:30"), 2));
}

TEST_F(MinuteFeed, QuotesAppendMergeOrSkip)
{
    // The result has three outcomes. NewDay leaves the points untouched and tells the caller that
    // the quote belongs to another day. lastVolume is the full volume expected, not the amount
    // added.
    struct Case
    {
        const char *what;
        StockInfo quote;
        feed::MinuteFold result;
        qsizetype points;
        QString lastStamp;
        qint64 lastVolume;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A quote is stamped with the end of its minute: 10:01:40 gives 10:02 and merges, 20 + 5 = 25,
    // while 10:02:01 gives 10:03 and appends. 09:45 is inside a session but before the last point,
    // so it is skipped to keep the list in time order. The values 1e308 and 1e300 are finite, so
    // the limits on price and quantity go beyond a check for NaN and infinity.
    const Case cases[] = {
        { "same minute merges", quote(QStringLiteral("2024-01-05 10:01:40"), 10.4, 5),
          feed::MinuteFold::Folded, 3, stamp(5, 10, 2), 25 },
        { "next minute appends", quote(QStringLiteral("2024-01-05 10:02:01"), 10.4, 5),
          feed::MinuteFold::Folded, 4, stamp(5, 10, 3), 5 },
        { "pre-session quote skipped", quote(QStringLiteral("2024-01-05 09:10:00"), 10.4, 5),
          feed::MinuteFold::Skipped, 3, stamp(5, 10, 2), 20 },
        { "earlier quote skipped", quote(QStringLiteral("2024-01-05 09:45:00"), 10.4, 5),
          feed::MinuteFold::Skipped, 3, stamp(5, 10, 2), 20 },
        { "next day reloads", quote(QStringLiteral("2024-01-06 09:31:00"), 10.4, 5),
          feed::MinuteFold::NewDay, 3, stamp(5, 10, 2), 20 },
        { "NaN price folds nothing", quote(QStringLiteral("2024-01-05 10:02:01"), nan, 5),
          feed::MinuteFold::Skipped, 3, stamp(5, 10, 2), 20 },
        { "NaN quantity adds volume 0", quote(QStringLiteral("2024-01-05 10:01:50"), 10.4, nan),
          feed::MinuteFold::Folded, 3, stamp(5, 10, 2), 20 },
        { "price past every price folds nothing",
          quote(QStringLiteral("2024-01-05 10:02:01"), 1e308, 5), feed::MinuteFold::Skipped, 3,
          stamp(5, 10, 2), 20 },
        { "negative price folds nothing", quote(QStringLiteral("2024-01-05 10:02:01"), -5, 5),
          feed::MinuteFold::Skipped, 3, stamp(5, 10, 2), 20 },
        { "quantity past every volume adds volume 0",
          quote(QStringLiteral("2024-01-05 10:01:50"), 10.4, 1e300), feed::MinuteFold::Folded, 3,
          stamp(5, 10, 2), 20 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MinuteChartParamInfo param = loadedMinutes();
        const qint64 lastTime = param.minuteList.last().time;
        EXPECT_EQ(feed::foldMinute(param, c.quote), c.result);
        ASSERT_EQ(param.minuteList.size(), c.points);
        EXPECT_EQ(param.minuteList.last().timeStr, c.lastStamp);
        EXPECT_EQ(param.minuteList.last().volume, c.lastVolume);
        // Holds for every outcome: a fold may never move the end of the list back in time.
        EXPECT_GE(param.minuteList.last().time, lastTime);
    }

    MinuteChartParamInfo param = loadedMinutes();
    ASSERT_EQ(feed::foldMinute(param, quote(QStringLiteral("2024-01-05 10:01:40"), 10.4, 5)),
              feed::MinuteFold::Folded);
    const MinuteInfo &last = param.minuteList.last();
    EXPECT_EQ(last.price, 10.4);
    EXPECT_EQ(last.change, 0.5);
    EXPECT_EQ(last.changePercent, 1.25);
    // The average is computed as 10.4 - 0.1, which may differ from the literal 10.3 in the last
    // bit, so an exact comparison would be too strict.
    EXPECT_DOUBLE_EQ(last.avgPrice, 10.3);

    // An average that is no price keeps the line where it stood.
    for (const double average : { nan, 1e308, -1e308, -5.0 }) {
        SCOPED_TRACE(average);
        MinuteChartParamInfo minutes = loadedMinutes();
        StockInfo unknownAverage = quote(QStringLiteral("2024-01-05 10:02:01"), 10.4, 5);
        // Only the average is replaced. The price stays valid, so the point is still appended, and
        // it takes over the 10.1 of the point before.
        unknownAverage.averagePrice = average;
        ASSERT_EQ(feed::foldMinute(minutes, unknownAverage), feed::MinuteFold::Folded);
        ASSERT_EQ(minutes.minuteList.size(), 4);
        EXPECT_EQ(minutes.minuteList.last().avgPrice, 10.1);
    }
}

TEST_F(MinuteFeed, QuotesIntoNoPointsOrBarsStartTheList)
{
    MinuteChartParamInfo minutes = loadedMinutes();
    // Only the points are cleared. The rest of the loaded data stays, and the quote becomes the
    // first point without an earlier one to compare its day or time with.
    minutes.minuteList.clear();
    ASSERT_EQ(feed::foldMinute(minutes, quote(QStringLiteral("2024-01-05 10:01:40"), 10.4, 5)),
              feed::MinuteFold::Folded);
    ASSERT_EQ(minutes.minuteList.size(), 1);
    EXPECT_EQ(minutes.minuteList.first().timeStr, stamp(5, 10, 2));
    EXPECT_EQ(minutes.minuteList.first().volume, 5);

    // Tab 2 is intraday and tab 6 daily for a stock. On an empty list both start a bar whose open
    // is the quote's price.
    for (const int tab : { 2, 6 }) {
        SCOPED_TRACE(tab);
        KLineChartParamInfo bars = loaded(stamp(5, 10, 15), tab);
        bars.kLineList.clear();
        ASSERT_TRUE(feed::foldKLine(bars, quote(QStringLiteral("2024-01-05 10:18:05"), 12.0, 7),
                                    kAShare, tab, false));
        ASSERT_EQ(bars.kLineList.size(), 1);
        EXPECT_EQ(bars.kLineList.first().open, 12.0);
        EXPECT_EQ(bars.kLineList.first().volume, 7);
    }
    // An intraday quote outside every session still starts nothing.
    KLineChartParamInfo bars = loaded(stamp(5, 10, 15), 1);
    bars.kLineList.clear();
    EXPECT_FALSE(feed::foldKLine(bars, quote(QStringLiteral("2024-01-05 09:10:00"), 12.0, 7),
                                 kAShare, 1, false));
    EXPECT_TRUE(bars.kLineList.isEmpty());
}

} // namespace
