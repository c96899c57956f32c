// The indicators against pandas reference values and hand-computable cases, and the tail
// recomputation of live folds against the full pass.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <bit>
#include <cmath>

#include "chart_test_support.h"
#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_indicator_tail.h"

namespace {

// Ties an indicator to its member so that loops can visit them all. The name is also the column
// heading looked up in the fixture tables, so it must match the heading there.
struct Field
{
    const char *name;
    double KLineInfo::*member;
};

// The reference test, the four-bar test and sameBits all loop over this table; an indicator left
// out of it is compared by none of them.
const Field kComputed[] = {{"ma5", &KLineInfo::ma5}, {"ma10", &KLineInfo::ma10},
    {"ma20", &KLineInfo::ma20}, {"ma30", &KLineInfo::ma30}, {"bollUp", &KLineInfo::bollUp},
    {"bollMid", &KLineInfo::bollMid}, {"bollLow", &KLineInfo::bollLow}, {"dif", &KLineInfo::dif},
    {"dea", &KLineInfo::dea}, {"macd", &KLineInfo::macd}, {"rsi", &KLineInfo::rsi},
    {"k", &KLineInfo::k}, {"d", &KLineInfo::d}, {"j", &KLineInfo::j}};

// Within 1e-9 of the larger magnitude, with a floor of one price unit so that values that
// are differences of nearly equal prices (MACD of a flat run) compare sensibly.
bool near(double actual, double expected)
{
    // For an expected 2000 the allowed error is 2e-6, and for 0.001 it stays at 1e-9. A NaN on
    // either side makes the comparison false and so counts as a mismatch.
    const double scale = std::max({1.0, std::fabs(actual), std::fabs(expected)});
    return std::fabs(actual - expected) <= 1e-9 * scale;
}

QList<KLineInfo> barsOfCloses(const QList<double> &closes)
{
    QList<KLineInfo> bars;
    for (double close : closes) {
        KLineInfo bar;
        // With all four prices equal, a bar has no range of its own; high and low differ over a
        // window just by the movement of the closes.
        bar.close = bar.open = bar.high = bar.low = close;
        bars.append(bar);
    }
    return bars;
}

TEST(ChartIndicators, MatchTheReferenceLibrary)
{
    for (const char *name : {"kline_walk.csv", "kline_flat.csv", "kline_gaps.csv", "kline_long.csv"}) {
        SCOPED_TRACE(name);
        const charttest::Table table = charttest::readFixture(QString::fromLatin1(name));
        // Without a minimum length, an empty or truncated table would pass with nothing compared.
        ASSERT_GE(table.rows.size(), 200);
        QList<KLineInfo> bars;
        for (qsizetype i = 0; i < table.rows.size(); ++i) {
            KLineInfo bar;
            bar.close = table.at(i, QStringLiteral("close"));
            bar.high = table.at(i, QStringLiteral("high"));
            bar.low = table.at(i, QStringLiteral("low"));
            bar.open = table.at(i, QStringLiteral("open"));
            bars.append(bar);
        }
        ZkDataUtil::calculate(bars);
        int mismatches = 0;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            for (const Field &field : kComputed) {
                const double expected = table.at(i, QString::fromLatin1(field.name));
                const double actual = bars[i].*field.member;
                // The counter moves only when near fails. Ten failures are written out in full,
                // and the rest show just in the total checked below.
                if (!near(actual, expected) && ++mismatches <= 10)
                    ADD_FAILURE() << field.name << " of bar " << i << ": " << actual
                                  << " expected " << expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(ChartIndicators, MinuteRsiMatchesTheReferenceLibrary)
{
    const charttest::Table table = charttest::readFixture(QStringLiteral("minute_walk.csv"));
    ASSERT_GE(table.rows.size(), 200);
    QList<MinuteInfo> points;
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        MinuteInfo point;
        point.price = table.at(i, QStringLiteral("price"));
        points.append(point);
    }
    ZkDataUtil::calcMinuteRSI(points);
    for (qsizetype i = 0; i < points.size(); ++i)
        ASSERT_TRUE(near(points[i].rsi, table.at(i, QStringLiteral("rsi")))) << "point " << i;
}

TEST(ChartIndicators, FourBarsHaveOnlyMacd)
{
    // Four bars are fewer than the shortest window of five, so the windowed indicators stay 0.
    // MACD has no such warm-up and has values from bar 1.
    QList<KLineInfo> bars = barsOfCloses({10, 11, 12, 11.5});
    ZkDataUtil::calculate(bars);
    for (const KLineInfo &bar : bars) {
        for (const Field &field : kComputed) {
            if (QByteArrayView(field.name) == "dif" || QByteArrayView(field.name) == "dea"
                || QByteArrayView(field.name) == "macd")
                continue;
            EXPECT_EQ(bar.*field.member, 0.0) << field.name;
        }
    }
    // Both exponential averages start at the first close, so their difference is 0 on bar 0.
    EXPECT_EQ(bars[0].dif, 0.0);
    EXPECT_EQ(bars[0].dea, 0.0);
    EXPECT_EQ(bars[0].macd, 0.0);
    // E12 = 10·11/13 + 11·2/13, E26 = 10·25/27 + 11·2/27.
    const double dif1 = (10.0 * 11 / 13 + 11.0 * 2 / 13) - (10.0 * 25 / 27 + 11.0 * 2 / 27);
    EXPECT_EQ(bars[1].dif, dif1);
    EXPECT_EQ(bars[1].dea, dif1 * 2 / 10);
    EXPECT_EQ(bars[1].macd, (dif1 - dif1 * 2 / 10) * 2);
    EXPECT_NE(bars[3].macd, 0.0);
}

TEST(ChartIndicators, ClosesOneToThirty)
{
    QList<double> closes;
    for (int i = 1; i <= 30; ++i)
        closes.append(i);
    QList<KLineInfo> bars = barsOfCloses(closes);
    ZkDataUtil::calculate(bars);
    // An average appears on the bar that completes its window and is 0 before that: bar 4 has
    // (1+2+3+4+5) / 5 = 3, and bar 29 averages 26 to 30.
    EXPECT_EQ(bars[3].ma5, 0.0);
    EXPECT_EQ(bars[4].ma5, 3.0);
    EXPECT_EQ(bars[29].ma5, 28.0);
    EXPECT_EQ(bars[28].ma30, 0.0);
    EXPECT_EQ(bars[29].ma30, 15.5);
    EXPECT_EQ(bars[18].bollMid, 0.0);
    EXPECT_EQ(bars[19].bollMid, 10.5);
    // The squared deviations of 1 to 20 from 10.5 add up to 665. Divided by 19, as for a sample,
    // they give 35; dividing by 20 would give 33.25.
    EXPECT_DOUBLE_EQ(bars[19].bollUp, 10.5 + 2 * std::sqrt(35.0));
    EXPECT_DOUBLE_EQ(bars[19].bollLow, 10.5 - 2 * std::sqrt(35.0));
    // Only rises: RSI 100 from bar 23 on.
    EXPECT_EQ(bars[22].rsi, 0.0);
    EXPECT_DOUBLE_EQ(bars[23].rsi, 100.0);
}

TEST(ChartIndicators, FlatBars)
{
    QList<KLineInfo> bars = barsOfCloses(QList<double>(30, 12.34));
    ZkDataUtil::calculate(bars);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        // Without gains or losses the RSI ratio would be 0 / 0; the expected result is 0.
        EXPECT_EQ(bars[i].rsi, 0.0);
        EXPECT_EQ(bars[i].dif, 0.0);
        EXPECT_EQ(bars[i].dea, 0.0);
        EXPECT_EQ(bars[i].macd, 0.0);
    }
    EXPECT_EQ(bars[12].k, 0.0);
    // K starts at 50 and keeps two thirds of itself per bar while the zero-width range contributes
    // 0. Thirteen such steps from bar 0 give about 0.257. The exponent shows that smoothing also
    // runs through the early bars whose k is reported as 0.
    EXPECT_DOUBLE_EQ(bars[13].k, 50 * std::pow(2.0 / 3, 13));
    EXPECT_EQ(bars[14].d, 0.0);
    EXPECT_GT(bars[15].d, 0.0);
    for (qsizetype i = 14; i < bars.size(); ++i)
        EXPECT_LT(bars[i].k, bars[i - 1].k);
    EXPECT_DOUBLE_EQ(bars[20].j, 3 * bars[20].k - 2 * bars[20].d);
}

TEST(ChartIndicators, ACloseOutsideAZeroWidthRangeDoesNotPoisonKdj)
{
    QList<KLineInfo> bars = barsOfCloses(QList<double>(40, 10));
    bars[20].close = 11; // high = low = 10 over the window, close above them
    // The raw value divides by high minus low, here 0. K and D are smoothed from their previous
    // values, so a single infinity or NaN at bar 20 would carry on through the bars after it.
    ZkDataUtil::calculate(bars);
    for (const KLineInfo &bar : bars) {
        EXPECT_TRUE(std::isfinite(bar.k));
        EXPECT_TRUE(std::isfinite(bar.d));
        EXPECT_TRUE(std::isfinite(bar.j));
    }
}

TEST(ChartIndicators, EmptyListsStayEmpty)
{
    QList<KLineInfo> bars;
    ZkDataUtil::calculate(bars);
    QList<MinuteInfo> points;
    ZkDataUtil::calcMinuteRSI(points);
    EXPECT_TRUE(bars.isEmpty());
    EXPECT_TRUE(points.isEmpty());
    // Index 0 of an empty list has no bar to read, so the neutral colour is returned.
    EXPECT_EQ(ZkDataUtil::getKLineUpDownColor(0, bars), zk_chart_config::pColor);
}

TEST(ChartIndicators, CandleColours)
{
    struct Case
    {
        double previousClose; // < 0: the bar is bar 0
        double open;
        double close;
        QRgb colour;
    };
    // Open against close decides first, and the previous close matters only when those two are
    // equal. That is why 9 to 9.5 counts as up although it lies below 10.
    const Case cases[] = {
        {-1, 10, 10, zk_chart_config::upColor}, // bar 0: previous close counts as 0
        {-1, 11, 10, zk_chart_config::dnColor},
        {10, 10, 10, zk_chart_config::pColor},
        {10, 9, 9.5, zk_chart_config::upColor}, // rising candle below the previous close
        {10, 11, 10.5, zk_chart_config::dnColor}, // falling candle above it
        {10, 11, 11, zk_chart_config::upColor},
        {10, 9, 9, zk_chart_config::dnColor},
    };
    for (const Case &c : cases) {
        QList<KLineInfo> bars;
        if (c.previousClose >= 0)
            bars = barsOfCloses({c.previousClose});
        KLineInfo bar;
        bar.open = c.open;
        bar.close = c.close;
        bars.append(bar);
        EXPECT_EQ(ZkDataUtil::getKLineUpDownColor(bars.size() - 1, bars), c.colour)
            << c.previousClose << " " << c.open << " " << c.close;
    }
}

TEST(ChartIndicators, MinuteRsiStartsAtTheEighthPoint)
{
    QList<MinuteInfo> points(7);
    // The prices zigzag ever wider: 10, 10.1, 9.9, 10.3, 9.8, 10.5, 9.7. With both rises and falls
    // among them, the eighth point has an RSI strictly between 0 and 100.
    for (qsizetype i = 0; i < points.size(); ++i)
        points[i].price = 10 + (i % 2 ? 0.1 : -0.05) * double(i);
    ZkDataUtil::calcMinuteRSI(points);
    for (const MinuteInfo &point : points)
        EXPECT_EQ(point.rsi, 0.0);
    MinuteInfo eighth;
    eighth.price = 11;
    points.append(eighth);
    ZkDataUtil::calcMinuteRSI(points);
    EXPECT_GT(points[7].rsi, 0.0);
    EXPECT_LT(points[7].rsi, 100.0);
}

bool sameBits(const KLineInfo &a, const KLineInfo &b)
{
    for (const Field &field : kComputed) {
        // Comparing bits is stricter than ==, as it tells 0.0 from -0.0, and it lets identical
        // NaNs match. The tail has to repeat the arithmetic of the full pass and not merely come
        // close.
        if (std::bit_cast<quint64>(a.*field.member) != std::bit_cast<quint64>(b.*field.member))
            return false;
    }
    return true;
}

TEST(ChartIndicators, TailRecomputationEqualsTheFullPassAtEveryFold)
{
    // The fixed seed repeats the same quotes on each run, so a failing step can be reproduced.
    QRandomGenerator random(42);
    QList<KLineInfo> bars;
    for (int i = 0; i < 60; ++i) {
        KLineInfo bar;
        bar.close = bar.open = 10 + random.bounded(100) / 100.0;
        bar.high = bar.close + 0.05;
        bar.low = bar.close - 0.05;
        bars.append(bar);
    }
    ZkIndicatorTail tail;
    // The full pass over the 60 bars comes first because the later calls continue from the state
    // it leaves.
    tail.calculate(bars);
    for (int step = 0; step < 2000; ++step) {
        // A quote either moves the last bar or opens a new one.
        const double price = 9 + random.bounded(300) / 100.0;
        qsizetype from = bars.size() - 1;
        // About one step in five opens a bar, so the list grows by some 400 bars while most steps
        // revise the last one again.
        if (random.bounded(5) == 0) {
            KLineInfo bar;
            bar.open = bar.close = bar.high = bar.low = price;
            bars.append(bar);
            from = bars.size() - 1;
        } else {
            KLineInfo &last = bars.last();
            last.close = price;
            last.high = std::max(last.high, price);
            last.low = std::min(last.low, price);
        }
        // `from` is the first bar that changed: the revised last bar, or the one just appended.
        tail.recalculateFrom(bars, from);
        QList<KLineInfo> full = bars;
        ZkDataUtil::calculate(full);
        // Earlier bars are compared as well, which shows that a fold leaves them exactly as the
        // full pass would have them.
        for (qsizetype i = 0; i < bars.size(); ++i)
            ASSERT_TRUE(sameBits(bars[i], full[i])) << "step " << step << " bar " << i;
    }
    EXPECT_EQ(tail.knownBars(), bars.size());
}

} // namespace
