// The minute chart's axes and pointer lookup: ranges, slot positions and which point a pointer
// selects, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart_test_support.h"
#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_minute_geometry.h"
#include "kline_chart/zk_minute_lookup.h"
#include "minute_test_points.h"

using namespace minutetest;
namespace geo = ZkMinuteGeometry;

namespace {

const QString kHk = QStringLiteral("09:30-12:00|13:00-16:00");

class MinuteGeometry : public testing::Test
{
protected:
    void SetUp() override { charttest::pinTimeZone(); }
};

TEST_F(MinuteGeometry, FlatDayGetsTheOnePercentAxisWithItsMargin)
{
    QList<MinuteInfo> points;
    for (int m = 0; m < 5; ++m)
        points.append(point(9, 30 + m, 10, 0));
    const auto range = geo::getMinMax(points, 10, 0.08);
    ASSERT_TRUE(range);
    EXPECT_NEAR(range->maxPrice, 10 + 0.1 * 1.16, 1e-12);
    EXPECT_NEAR(range->minPrice, 10 - 0.1 * 1.16, 1e-12);
    EXPECT_NEAR(range->maxPercent, 1.0, 1e-12);
    EXPECT_EQ(range->maxVolume, 100); // every volume 0
    // The previous close sits on the middle line.
    EXPECT_NEAR(geo::getY(200, 10, *range), 100, 1e-9);
}

TEST_F(MinuteGeometry, AxisIsSymmetricAroundThePreviousCloseAndCountsTheAverage)
{
    struct Case
    {
        double price, avg, preClose, margin;
        double top, bottom, percent;
    } cases[] = {
        // The average lies further out than the price.
        { 10.5, 9.8, 10, 0.08, 10.58, 9.42, 5 },
        { 10.2, 10.1, 10, 0.13, 10.252, 9.748, 2 },
        // Everything below the previous close.
        { 9, 9.5, 10, 0, 11, 9, 10 },
    };
    for (const Case &c : cases) {
        const auto range = geo::getMinMax(
            { point(9, 30, c.price, 10, c.avg), point(9, 31, (c.price + c.avg) / 2, 20, c.avg) },
            c.preClose, c.margin);
        ASSERT_TRUE(range);
        EXPECT_NEAR(range->maxPrice, c.top, 1e-9) << c.price;
        EXPECT_NEAR(range->minPrice, c.bottom, 1e-9) << c.price;
        EXPECT_NEAR(range->maxPercent, c.percent, 1e-9) << c.price;
        EXPECT_EQ(range->maxVolume, 20);
    }
}

TEST_F(MinuteGeometry, NoRangeWithoutPointsOrAPositivePreviousClose)
{
    const QList<MinuteInfo> one { point(9, 30, 10) };
    EXPECT_FALSE(geo::getMinMax({}, 10, 0.08));
    EXPECT_FALSE(geo::getMinMax(one, std::nullopt, 0.08));
    EXPECT_FALSE(geo::getMinMax(one, 0, 0.08));
    EXPECT_FALSE(geo::getMinMax(one, -3, 0.08));
    EXPECT_FALSE(geo::getMinMax(one, std::numeric_limits<double>::quiet_NaN(), 0.08));
    EXPECT_FALSE(geo::getMinMax(one, std::numeric_limits<double>::infinity(), 0.08));
    // Prices of 0 on a usable previous close still give an axis with height.
    const auto zero = geo::getMinMax({ point(9, 30, 0) }, 5, 0.08);
    ASSERT_TRUE(zero);
    EXPECT_GT(zero->maxPrice, zero->minPrice);
    EXPECT_TRUE(std::isfinite(zero->maxPercent));
}

TEST_F(MinuteGeometry, VolumesAbove32BitsKeepTheirScale)
{
    const qint64 big = 5'000'000'000LL;
    const auto range = geo::getMinMax({ point(9, 30, 10, big), point(9, 31, 10, big / 2) }, 10, 0);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->maxVolume, big);
}

TEST_F(MinuteGeometry, AfternoonFollowsTheMorningWithoutAGap)
{
    const auto map = ZkDataUtil::buildMinuteMap(kHk);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->slotCount(), 332);
    EXPECT_EQ(map->slotOf(9 * 60 + 30), 0);
    EXPECT_EQ(map->slotOf(12 * 60), 150);
    EXPECT_EQ(map->slotOf(13 * 60), 151);
    EXPECT_EQ(map->slotOf(16 * 60), 331);
    EXPECT_FALSE(map->slotOf(12 * 60 + 30));
    const double w = geo::slotWidth(geo::plotWidth(794), 332);
    EXPECT_DOUBLE_EQ(w, 2);
    EXPECT_DOUBLE_EQ(geo::getX(0, w), 71);
    EXPECT_DOUBLE_EQ(geo::getX(151, w) - geo::getX(150, w), w);
    EXPECT_DOUBLE_EQ(geo::getVolX(151, w), 70 + 302);
    // No room or no slots: no slot width, so no division by zero downstream.
    EXPECT_EQ(geo::slotWidth(-10, 332), 0);
    EXPECT_EQ(geo::slotWidth(600, 0), 0);
}

TEST_F(MinuteGeometry, CrossHairXStaysWithinThePlot)
{
    EXPECT_EQ(geo::crossHairX(-5, 664), 0);
    EXPECT_EQ(geo::crossHairX(0, 664), 0);
    EXPECT_EQ(geo::crossHairX(300, 664), 300);
    EXPECT_EQ(geo::crossHairX(2000, 664), 734);
    EXPECT_EQ(geo::crossHairX(std::numeric_limits<double>::quiet_NaN(), 664), 0);
}

TEST_F(MinuteGeometry, PointerSelectsThePointOfTheSlotLeftOfIt)
{
    // 332 slots of 2 px. Point 0 lies before the first session and has no slot; there is
    // no point between 09:32 and 09:34, none in the lunch break and none after 13:01.
    const QList<MinuteInfo> points {
        point(9, 0, 10),  point(9, 30, 10), point(9, 31, 10), point(9, 35, 10),
        point(12, 0, 10), point(13, 0, 10), point(13, 1, 10),
    };
    const ZkMinuteLookup lookup(points, *ZkDataUtil::buildMinuteMap(kHk));
    const double w = 2;
    EXPECT_FALSE(lookup.slotOfPoint(0));
    EXPECT_EQ(lookup.slotOfPoint(5), 151);

    struct Case
    {
        double x;
        int index;
        std::optional<int> slot;
    } cases[] = {
        { 10, 0, std::nullopt }, // left of the axis: the first point, which has no slot
        { 71, 0, std::nullopt }, // over slot 0: slot −1 has no minute
        { 73, 1, 0 }, // over slot 1: the 09:30 point of slot 0
        { 75, 2, 1 }, // over slot 2: 09:31
        { 79, 2, 1 }, // over slot 4: 09:33 is empty, the last earlier point
        { 83, 3, 5 }, // over slot 6: 09:35
        { 70 + 151 * 2 + 1, 4, 150 }, // over 13:00: the 12:00 point right before it
        { 70 + 152 * 2 + 1, 5, 151 }, // over 13:01: 13:00
        { 70 + 200 * 2, 6, 152 }, // past the last point: the last point
        { geo::crossHairX(5000, 664), 6, 152 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lookup.getIndex(c.x, w), c.index) << c.x;
        EXPECT_EQ(lookup.getIndexxx(c.x, w), c.slot) << c.x;
    }
}

TEST_F(MinuteGeometry, PointAloneAtTheStartOfItsSlotSelectsTheLastOfItsMinute)
{
    // The first point matches the slot, so the lookup walks on to the last point of that
    // minute; a pointer with no slot width or no points selects nothing.
    const QList<MinuteInfo> points { point(9, 30, 10), point(9, 30, 11), point(9, 31, 12) };
    const ZkMinuteLookup lookup(points, *ZkDataUtil::buildMinuteMap(kHk));
    EXPECT_EQ(lookup.getIndex(73, 2), 1);
    EXPECT_EQ(lookup.getIndex(73, 0), 0);
    EXPECT_EQ(ZkMinuteLookup({}, *ZkDataUtil::buildMinuteMap(kHk)).getIndex(73, 2), -1);
    EXPECT_FALSE(ZkMinuteLookup({}, *ZkDataUtil::buildMinuteMap(kHk)).getIndexxx(73, 2));
}

TEST_F(MinuteGeometry, NightSessionPastMidnightSelectsAlongTheTradingDay)
{
    // A US night session traded up to 00:59 (210 points, slots 0 … 209).
    const QString night = QStringLiteral("21:30-23:59|00:00-04:00");
    const QList<MinuteInfo> points = fullDay(night, 210);
    const auto map = ZkDataUtil::buildMinuteMap(night);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->slotOf(59), 209);
    const ZkMinuteLookup lookup(points, *map);
    const double w = 1;
    // Past the last point (02:00 has no point yet): the last point, not the first.
    EXPECT_EQ(lookup.getIndex(70 + map->slotOf(120).value() + 1.5, w), 209);
    // Over 00:30: the 00:29 point.
    EXPECT_EQ(lookup.getIndex(70 + map->slotOf(30).value() + 0.5, w), *map->slotOf(29));
    // Over 23:00 in the evening: the 22:59 point.
    EXPECT_EQ(lookup.getIndex(70 + map->slotOf(23 * 60).value() + 0.5, w), 89);
}

} // namespace
