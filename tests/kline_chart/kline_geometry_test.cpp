// The chart's arithmetic with numbers: window, scroll bound, cross-hair bar, zoom, box place
// and value ranges.
#include <gtest/gtest.h>

#include <cmath>

#include "kline_chart/kline_geometry.h"
#include "kline_test_bars.h"

using namespace KLineGeometry;

TEST(KLineGeometry, WindowAndScrollBoundOfTwoHundredBarsInAThousandPixels)
{
    const Window newest = visibleWindow(200, 1000, 1, 0);
    EXPECT_EQ(newest.count, 93);
    EXPECT_EQ(newest.start, 107);
    EXPECT_EQ(maxScrollOffset(200, 1000, 1), 1200);

    // Dragging right by 1,200 px reaches the oldest bars; the first 130 px back change nothing.
    const double oldest = draggedOffset(0, 1200, 1200);
    EXPECT_EQ(oldest, 1200);
    EXPECT_EQ(visibleWindow(200, 1000, 1, oldest).start, 0);
    EXPECT_EQ(visibleWindow(200, 1000, 1, draggedOffset(oldest, -130, 1200)).start, 0);
    EXPECT_EQ(visibleWindow(200, 1000, 1, draggedOffset(oldest, -131, 1200)).start, 1);
    EXPECT_EQ(draggedOffset(oldest, 500, 1200), 1200);
    EXPECT_EQ(draggedOffset(10, -50, 1200), 0);

    // Unmeasured in a 1,920 px window the bound is 280: 28 bars back at most.
    EXPECT_EQ(maxScrollOffset(200, 1920, 1), 280);
    EXPECT_EQ(visibleWindow(200, 1000, 1, draggedOffset(0, 900, 280)).start, 107 - 28);
}

TEST(KLineGeometry, WindowEdgeCases)
{
    struct Case
    {
        int bars;
        double width, scale, offset;
        int count, start;
    } cases[] = {
        { 50, 1000, 1, 0, 50, 0 }, // every bar fits
        { 50, 1000, 1, 400, 50, 0 }, // and the offset cannot move it
        { 200, 1000, 0.5, 0, 186, 14 }, // narrow slots
        { 200, 1000, 2.2, 0, 42, 158 }, // wide slots
        { 200, 1000, 1, 9.9, 93, 107 }, // below one slot the newest bar stays in view
        { 200, 1000, 1, 10, 93, 106 },  { 0, 1000, 1, 0, 0, 0 },
        { 200, 50, 1, 0, 0, 200 }, // narrower than the margins
    };
    for (const Case &c : cases) {
        const Window w = visibleWindow(c.bars, c.width, c.scale, c.offset);
        EXPECT_EQ(w.count, c.count) << c.bars << " " << c.width << " " << c.scale;
        EXPECT_EQ(w.start, c.start) << c.bars << " " << c.width << " " << c.scale;
    }
    // Every bar fits: the bound is at most 0 and a drag keeps the offset at 0.
    EXPECT_LE(maxScrollOffset(50, 1000, 1), 200 - 500);
    EXPECT_EQ(draggedOffset(0, 300, maxScrollOffset(50, 1000, 1)), 0);
    // Bar i is centred at 10 + i·s + s/2; at zoom 2.2 the candles stand 22 px apart.
    const Window wide = visibleWindow(200, 1000, 2.2, 0);
    EXPECT_DOUBLE_EQ(wide.centre(0), 21);
    EXPECT_DOUBLE_EQ(wide.centre(3) - wide.centre(2), 22);
}

TEST(KLineGeometry, AppendingKeepsTheNewestBarOrTheScrolledBackPlace)
{
    const Window before = visibleWindow(200, 1000, 1, 0);
    const Window after = visibleWindow(201, 1000, 1, 0);
    EXPECT_EQ(after.start, before.start + 1);
    EXPECT_EQ(after.start + after.count - 1, 200);
    // Scrolled back by 5 bars: still 5 bars behind the newest after the append.
    const Window back = visibleWindow(201, 1000, 1, 50);
    EXPECT_EQ(back.start + back.count - 1, 200 - 5);
}

TEST(KLineGeometry, CrossHairBarIsOneSlotLeftAndLowerPanesShiftTenPixels)
{
    const Window w = visibleWindow(200, 1000, 1, 0);
    // Candle pane: crossX is the pointer's x.
    EXPECT_EQ(candleCrossSlot(candleCrossX(57, 0, 1000), w), 3);
    // Volume and indicator panes subtract 10 px first.
    EXPECT_EQ(lowerCrossSlot(lowerCrossX(57, 1000), w, 1000, 200), 2);
    // At zoom 0.5 the lower panes are two slots further left.
    const Window narrow = visibleWindow(200, 1000, 0.5, 0);
    EXPECT_EQ(candleCrossSlot(57, narrow), 8);
    EXPECT_EQ(lowerCrossSlot(lowerCrossX(57, 1000), narrow, 1000, 200), 6);

    // Limits: the candle pane keeps k within the window, the lower panes within the plot.
    EXPECT_EQ(candleCrossSlot(0, w), 0);
    EXPECT_EQ(candleCrossSlot(5000, w), 92);
    EXPECT_EQ(lowerCrossSlot(-40, w, 1000, 200), 0);
    EXPECT_EQ(lowerCrossSlot(5000, w, 1000, 200), 92);
    const Window few = visibleWindow(5, 1000, 1, 0);
    EXPECT_EQ(lowerCrossSlot(600, few, 1000, 5), 4);
    // The pointer beyond the chart's width stops at it.
    EXPECT_EQ(candleCrossX(1200, 0, 1000), 1000);
    EXPECT_EQ(candleCrossX(300, 40, 1000), 260);
    EXPECT_EQ(lowerCrossX(1200, 1000), 1000);
}

TEST(KLineGeometry, WheelAndPinchZoomStayWithinHalfAndTwoPointTwo)
{
    double scale = 1;
    for (int i = 0; i < 12; ++i)
        scale = wheelScale(scale, 120);
    EXPECT_EQ(scale, 2.2);
    EXPECT_EQ(wheelScale(2.2, 120), 2.2);
    EXPECT_EQ(wheelScale(0.5, -120), 0.5);
    // Towards the user and horizontal-only events zoom out.
    EXPECT_DOUBLE_EQ(wheelScale(1, -120), 0.9);
    EXPECT_DOUBLE_EQ(wheelScale(1, 0), 0.9);
    scale = 1;
    for (int i = 0; i < 5; ++i)
        scale = wheelScale(scale, -120);
    EXPECT_EQ(scale, 0.5);

    EXPECT_DOUBLE_EQ(pinchScale(1, 1.5), 1.5);
    EXPECT_EQ(pinchScale(2, 3), 2.2);
    EXPECT_EQ(pinchScale(1, 0.1), 0.5);
    EXPECT_EQ(pinchScale(1, std::nan("")), 1);
}

TEST(KLineGeometry, InformationBoxSitsOppositeTheCrossHair)
{
    // Left half: at the right, 60 px from the right edge; right half: 10 px from the left.
    EXPECT_EQ(infoBoxPosition(200, 1000, 1000), QPointF(1000 - 60 - 112, 30));
    EXPECT_EQ(infoBoxPosition(500, 1000, 1000), QPointF(1000 - 60 - 112, 30));
    EXPECT_EQ(infoBoxPosition(501, 1000, 1000), QPointF(10, 30));
}

TEST(KLineGeometry, PriceRangeAddsTheMarginAndIgnoresZeroAverages)
{
    // All values 10: widened by 1 % each way, then by the 8 % margin.
    const QList<KLineInfo> flat = [] {
        QList<KLineInfo> bars = klinetest::flatBars(40, 10);
        for (KLineInfo &bar : bars)
            bar.ma5 = bar.ma10 = bar.ma20 = bar.ma30 = 10;
        return bars;
    }();
    const Range range = priceRange(flat, visibleWindow(40, 1000, 1, 0), 0.08);
    ASSERT_TRUE(range.valid);
    EXPECT_NEAR(range.max, 10.116, 1e-12);
    EXPECT_NEAR(range.min, 9.884, 1e-12);

    // Zero averages of the first bars do not pull the bottom down; MA20 counts.
    QList<KLineInfo> bars = klinetest::flatBars(40, 10);
    for (int i = 0; i < bars.size(); ++i) {
        bars[i].high = 11;
        bars[i].low = 9;
        bars[i].ma20 = i == 35 ? 12 : 0;
    }
    const Range widened = priceRange(bars, visibleWindow(40, 1000, 1, 0), 0);
    EXPECT_EQ(widened.max, 12);
    EXPECT_EQ(widened.min, 9);

    // Bars without any positive value: no scale at all.
    const Range none = priceRange(klinetest::flatBars(40, 0), visibleWindow(40, 1000, 1, 0), 0.08);
    EXPECT_FALSE(none.valid);
    EXPECT_EQ(none.y(10, 300), 150);

    // A NaN or infinite value counts as 0.
    bars[3].high = std::numeric_limits<double>::quiet_NaN();
    bars[4].low = std::numeric_limits<double>::infinity();
    const Range sane = priceRange(bars, visibleWindow(40, 1000, 1, 0), 0);
    EXPECT_EQ(sane.max, 12);
    EXPECT_EQ(sane.min, 9);
    EXPECT_TRUE(std::isfinite(sane.y(std::nan(""), 300)));
}

TEST(KLineGeometry, VolumeAndIndicatorRanges)
{
    QList<KLineInfo> bars = klinetest::flatBars(10, 10, 0);
    const Window w = visibleWindow(10, 1000, 1, 0);
    EXPECT_EQ(volumeMax(bars, w), 100);
    bars[4].volume = 5000;
    EXPECT_EQ(volumeMax(bars, w), 5000);

    // RSI is fixed; MACD over unchanged closes has equal bounds and maps to the middle.
    const Range rsi = indicatorRange(ZkKLineVolType::RSI, bars, w);
    EXPECT_EQ(rsi.max, 100);
    EXPECT_EQ(rsi.min, 0);
    const Range macd = indicatorRange(ZkKLineVolType::MACD, bars, w);
    EXPECT_EQ(macd.max, macd.min);
    EXPECT_EQ(macd.y(0, 90), 45);

    // BOLL takes the prices and the bands; zero bands of the first bars reach down to 0.
    bars[9].bollUp = 12;
    bars[9].bollLow = 8;
    const Range boll = indicatorRange(ZkKLineVolType::BOLL, bars, w);
    EXPECT_EQ(boll.max, 12);
    EXPECT_EQ(boll.min, 0);
    // Values below 0 widen the bottom; max never falls below 0.
    for (KLineInfo &bar : bars) {
        bar.k = -5;
        bar.d = -3;
        bar.j = -8;
    }
    const Range kdj = indicatorRange(ZkKLineVolType::KDJ, bars, w);
    EXPECT_EQ(kdj.max, 0);
    EXPECT_EQ(kdj.min, -8);
    EXPECT_EQ(kdj.y(-8, 100), 100);
    EXPECT_EQ(kdj.y(0, 100), 0);
}
