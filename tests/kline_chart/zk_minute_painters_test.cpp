// Render probes of the three minute-chart panes: each painter draws on a QImage and the test
// reads back pixels and what the paint drew.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <limits>

#include "chart_test_support.h"
#include "common/color/qx_color_config.h"
#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_minute_line_painter.h"
#include "kline_chart/zk_minute_texts.h"
#include "kline_chart/zk_rsi_painter.h"
#include "kline_chart/zk_vol_painter.h"
#include "kline_test_bars.h"
#include "minute_test_points.h"
#include "utils/translation/messages.h"

using namespace minutetest;
using klinetest::canvas;
using klinetest::sameColor;
namespace geo = ZkMinuteGeometry;

namespace {

// A session counts both of its end minutes, so this day has 151 + 181 = 332 slots: 09:30 is slot
// 0, 12:00 slot 150, 13:00 slot 151 and 16:00 slot 331. A pane 794 px wide loses 130 px to its
// margins, which leaves 2 px a slot.
const QString kZkMinutePaintersHk = QStringLiteral("09:30-12:00|13:00-16:00");
const QColor rise = zk_chart_config::color(zk_chart_config::upColor);
const QColor fall = zk_chart_config::color(zk_chart_config::dnColor);

// A chart's data with its lookup and ranges, as the chart computes them at a rebuild.
struct Day
{
    // The paint state gets raw pointers to this data and to the lookup, so a Day has to outlive
    // the painters built from it.
    std::shared_ptr<MinuteChartParamInfo> info;
    ZkMinuteLookup lookup;

    explicit Day(std::shared_ptr<MinuteChartParamInfo> param)
        : info(std::move(param))
    {
        if (info->minuteMap)
            lookup = ZkMinuteLookup(info->minuteList, *info->minuteMap);
    }

    // Computes the price range anew at each call, so another margin needs no new Day. crossX is in
    // pane pixels, left margin included, and the plot starts at x = 70.
    ZkMinutePaintState state(bool cross = false, double crossX = 0, bool change = true,
                             double margin = 0.08) const
    {
        ZkMinutePaintState s;
        s.paramInfo = info.get();
        s.lookup = &lookup;
        s.range = geo::getMinMax(info->minuteList, info->preClose, margin);
        s.isShowCross = cross;
        s.crossX = crossX;
        s.isShowChange = change;
        return s;
    }
};

QImage renderPane(ZkMinutePanePainter &painter, int width, int height)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    painter.paint(p, QSizeF(width, height));
    return image;
}

// Takes a pixel with some opacity as drawn, so it relies on the canvas starting out fully
// transparent.
bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
    return true;
}

class MinutePainters : public testing::Test
{
protected:
    // The expected texts hold local times and Chinese labels. Setting the locale before each test
    // also undoes the switch to English that one of these tests leaves behind.
    void SetUp() override
    {
        charttest::pinTimeZone();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    }
};

TEST_F(MinutePainters, FlatDayLabelsTheOnePercentAxis)
{
    // Ten prices equal to the previous close have no spread to scale by, so the axis takes one
    // percent either way. The label columns do not convert into each other: 10.12 lies 1.2 percent
    // above 10, yet the right side reads +1.00%.
    QList<MinuteInfo> points;
    for (int m = 0; m < 10; ++m)
        points.append(point(9, 30 + m, 10));
    const Day day(param(points, kZkMinutePaintersHk, 10));
    ZkMinuteLinePainter painter(day.state());
    renderPane(painter, 794, 300);
    EXPECT_EQ(painter.leftLabels(), QStringList({ "10.12", "10.00", "9.88" }));
    EXPECT_EQ(painter.rightLabels(), QStringList({ "+1.00%", "0.00%", "-1.00%" }));
    // Previous close on the middle line.
    EXPECT_DOUBLE_EQ(painter.getY(300, 10), 150);
}

TEST_F(MinutePainters, PriceLinesJoinOverPointsWithoutASlot)
{
    // 09:00 lies before the first session, 12:30 in the lunch break.
    const Day day(param({ point(9, 0, 11), point(9, 30, 10), point(9, 31, 10.2), point(12, 30, 12),
                          point(13, 0, 10.1) },
                        kZkMinutePaintersHk, 10));
    ZkMinuteLinePainter painter(day.state());
    renderPane(painter, 794, 300);
    // Slot width: (794 - 130) px over 332 slots.
    const double w = 2;
    const QPainterPath &path = painter.pricePath();
    // One move and two lines: five points less the two without a slot. 13:00 is slot 151, right
    // after the morning's slots 0 to 150.
    ASSERT_EQ(path.elementCount(), 3);
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    EXPECT_DOUBLE_EQ(path.elementAt(0).x, geo::getX(0, w));
    EXPECT_DOUBLE_EQ(path.elementAt(1).x, geo::getX(1, w));
    // The afternoon point follows 09:31 directly: the lunch point is passed over.
    EXPECT_DOUBLE_EQ(path.elementAt(2).x, geo::getX(151, w));
    EXPECT_DOUBLE_EQ(path.elementAt(2).y, painter.getY(300, 10.1));
    EXPECT_EQ(painter.avgPath().elementCount(), 3);
}

TEST_F(MinutePainters, VolumeBarsRiseOnlyWhenThePriceRose)
{
    // Four slots of 100 px. The first point equals the previous close as shown, the third
    // repeats the second as shown (their doubles differ in the last bits): both fall.
    const Day day(param({ point(9, 30, 10.000000001, 400), point(9, 31, 10.5, 400),
                          point(9, 32, 10.500000001, 400), point(9, 33, 10.2, 400) },
                        QStringLiteral("09:30-09:33"), 10));
    ZkVolPainter painter(day.state());
    const QImage image = renderPane(painter, 530, 120);
    const QColor expected[] = { fall, rise, fall, fall };
    for (int slot = 0; slot < 4; ++slot) {
        // Samples the middle of a slot near the bottom. The four volumes are equal, so the bars
        // have the same height and just the colour can differ.
        const QColor c = image.pixelColor(70 + slot * 100 + 50, 110);
        EXPECT_TRUE(sameColor(c, expected[slot])) << slot << " " << c.name().toStdString();
    }
    // Bars fill their slot without a gap.
    EXPECT_TRUE(sameColor(image.pixelColor(70 + 99, 110), fall));
    EXPECT_TRUE(sameColor(image.pixelColor(70 + 100, 110), rise));
}

TEST_F(MinutePainters, VolumeAbove32BitsScalesAndLabels)
{
    // The full volume exceeds even an unsigned 32-bit integer (4,294,967,295) and its half a
    // signed one (2,147,483,647), so narrowing either would spoil the label or the bar heights.
    const qint64 big = 5'000'000'000LL;
    const Day day(param({ point(9, 30, 10.1, big), point(9, 31, 10.2, big / 2) },
                        QStringLiteral("09:30-09:31"), 10));
    ZkVolPainter painter(day.state());
    const QImage image = renderPane(painter, 330, 120); // two slots of 100 px, plot 100 high
    EXPECT_EQ(painter.scaleLabels(), QStringList({ "50.00亿", "0" }));
    // The full bar reaches the top of the plot, the half bar half way.
    EXPECT_TRUE(sameColor(image.pixelColor(120, 22), rise));
    // The plot spans y = 20 to 120 and the second slot x = 170 to 270. A bar of half the volume
    // starts at y = 70, so 60 is above it and 80 inside.
    EXPECT_FALSE(sameColor(image.pixelColor(200, 60), rise));
    EXPECT_TRUE(sameColor(image.pixelColor(200, 80), rise));
}

TEST_F(MinutePainters, ScaleAndTopTextsKeepTheirOwnLargeNumberRules)
{
    // The volumes lie on both sides of 100,000, where the text changes from grouped digits to 万
    // (10,000). The last one goes on to 亿 (100 million): 123,456,789 / 100,000,000 = 1.23.
    struct Case
    {
        qint64 volume;
        const char *text;
    } volumes[] = { { 99'999, "99,999" }, { 100'000, "10.00万" }, { 123'456'789, "1.23亿" } };
    for (const Case &c : volumes)
        EXPECT_EQ(ZkMinuteTexts::volumeText(c.volume), QString::fromUtf8(c.text));
    // A turnover keeps two decimals below the limit too, where a volume is written whole.
    EXPECT_EQ(ZkMinuteTexts::turnoverText(99'999.5), "99,999.50");
    EXPECT_EQ(ZkMinuteTexts::turnoverText(250'000), QStringLiteral("25.00万"));
    EXPECT_EQ(ZkMinuteTexts::timeText(charttest::jan5(9, 5)), "[2024/01/05 09:05]");

    // The scale of a day whose largest volume is 100,000 reads it whole; the top text of
    // that minute abbreviates it, with the turnover at the average price.
    const Day day(param({ point(9, 30, 10.1, 100'000, 2.5) }, kZkMinutePaintersHk, 10));
    ZkVolPainter painter(day.state());
    renderPane(painter, 794, 120);
    EXPECT_EQ(painter.scaleLabels(), QStringList({ "100,000", "0" }));
    // 100,000 x 2.5 = 250,000, shown as 25.00万. At the price of 10.1 it would read 101.00万, so the
    // two cannot be mixed up unnoticed.
    EXPECT_EQ(painter.topText(),
              QStringLiteral("[2024/01/05 09:30] 成交量：10.00万 成交额：25.00万"));
}

TEST_F(MinutePainters, RsiLineStartsAtTheEighthPointUnderTheDayEnds)
{
    // Seven points run from 09:30 to 09:36. With no cross-hair the top text takes the last one,
    // and its RSI reads 0.00 while the line has no point yet.
    const Day shortDay(param(fullDay(kZkMinutePaintersHk, 7), kZkMinutePaintersHk, 10));
    ZkRSIPainter few(shortDay.state());
    const QImage image = renderPane(few, 794, 150);
    EXPECT_TRUE(few.rsiPath().isEmpty());
    EXPECT_EQ(few.dateLabels(), QStringList({ "09:30", "16:00" }));
    EXPECT_EQ(few.topText(), QStringLiteral("[2024/01/05 09:36]  RSI(7)：0.00  "));
    // Frame and grid are there.
    EXPECT_GT(image.pixelColor(70, 60).alpha(), 0);

    const Day longDay(param(fullDay(kZkMinutePaintersHk, 20), kZkMinutePaintersHk, 10));
    ZkRSIPainter line(longDay.state());
    renderPane(line, 794, 150);
    // Points 7 to 19 are on the line: 20 - 7 = 13.
    ASSERT_EQ(line.rsiPath().elementCount(), 13);
    EXPECT_DOUBLE_EQ(line.rsiPath().elementAt(0).x, geo::getX(7, 2));
    // The plot is 110 px high in a 150 px pane, with an RSI of 100 at its top and 0 at its bottom.
    EXPECT_DOUBLE_EQ(line.rsiPath().elementAt(0).y,
                     110 * (1 - longDay.info->minuteList[7].rsi / 100));

    // The ends are the first session's start and the last session's end in written order, so a day
    // over midnight keeps 21:30 before 04:00.
    EXPECT_EQ(ZkRSIPainter::dayEnds(QStringLiteral("09:30-16:00")),
              QStringList({ "09:30", "16:00" }));
    EXPECT_EQ(ZkRSIPainter::dayEnds(QStringLiteral("21:30-23:59|00:00-04:00")),
              QStringList({ "21:30", "04:00" }));
}

TEST_F(MinutePainters, PriceTopTextEndsAfterTheAverageWithoutChange)
{
    const Day day(param({ point(9, 30, 10.5, 1000, 10.25) }, kZkMinutePaintersHk, 10));
    ZkMinuteLinePainter withChange(day.state(false, 0, true));
    renderPane(withChange, 794, 300);
    EXPECT_EQ(withChange.topText(),
              QStringLiteral("[2024/01/05 09:30] 价格：10.50 均价：10.25 涨跌:0.50 涨跌幅：5.00%"));
    ZkMinuteLinePainter without(day.state(false, 0, false));
    renderPane(without, 794, 300);
    EXPECT_EQ(without.topText(), QStringLiteral("[2024/01/05 09:30] 价格：10.50 均价：10.25"));

    Messages::instance()->setLocale(QStringLiteral("en_US"));
    ZkMinuteLinePainter english(day.state(false, 0, true));
    renderPane(english, 794, 300);
    EXPECT_EQ(
        english.topText(),
        QStringLiteral("[2024/01/05 09:30] Price：10.50 Average：10.25 Change:0.50 Chg%：5.00%"));
}

TEST_F(MinutePainters, CrossHairOverAnOffAxisPointDrawsNoLineButShowsThePoint)
{
    const QColor dot = zk_chart_config::color(zk_chart_config::dotColor);
    const Day day(param({ point(9, 0, 11), point(9, 30, 10), point(9, 31, 10.2) }, kZkMinutePaintersHk, 10));
    // Left of the axis: the first point, which has no slot.
    ZkMinuteLinePainter off(day.state(true, 20));
    QImage image = renderPane(off, 794, 300);
    ASSERT_TRUE(off.selectedInfo());
    EXPECT_EQ(off.selectedInfo()->time, day.info->minuteList[0].time);
    EXPECT_TRUE(off.topText().startsWith("[2024/01/05 09:00]"));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 794; ++x)
            ASSERT_FALSE(sameColor(image.pixelColor(x, y), dot, 10)) << x << "," << y;

    // Over slot 1: the 09:30 point of slot 0, with its line and dot.
    ZkMinuteLinePainter on(day.state(true, 73));
    // x = 73 is 3 px into the plot, which is slot 1 at 2 px a slot, and entry 1 of the list is
    // 09:30 because 09:00 takes entry 0. The line goes to the point's own slot 0, whose middle is
    // x = 71.
    image = renderPane(on, 794, 300);
    ASSERT_TRUE(on.selectedInfo());
    EXPECT_EQ(on.selectedInfo()->time, day.info->minuteList[1].time);
    const int y = int(on.getY(300, 10));
    EXPECT_TRUE(sameColor(image.pixelColor(71, y), dot, 30))
        << image.pixelColor(71, y).name().toStdString();
}

TEST_F(MinutePainters, UnusableDataDrawsNothing)
{
    // No points, no slots, a missing or zero previous close and a missing map must each stop the
    // paint on their own. A change in percent is a division by the previous close, so zero is as
    // useless as none.
    auto noPoints = param({}, kZkMinutePaintersHk, 10);
    auto noSlots = param({ point(9, 30, 10) }, kZkMinutePaintersHk, 10);
    noSlots->totalMinutes = 0;
    auto noClose = param({ point(9, 30, 10) }, kZkMinutePaintersHk, std::nullopt);
    auto zeroClose = param({ point(9, 30, 10) }, kZkMinutePaintersHk, 0);
    auto noMap = param({ point(9, 30, 10) }, kZkMinutePaintersHk, 10);
    noMap->minuteMap.reset();
    for (const auto &info : { noPoints, noSlots, noClose, zeroClose, noMap }) {
        const Day day(info);
        // The first size is a normal pane, so there the data alone must stop the paint. The others
        // leave no room as well: 100 px is less than the 130 px of margins.
        for (const QSize size : { QSize(794, 300), QSize(100, 300), QSize(794, 30) }) {
            ZkMinuteLinePainter price(day.state(true, 300));
            ZkVolPainter volume(day.state(true, 300));
            ZkRSIPainter rsi(day.state(true, 300));
            EXPECT_TRUE(isBlank(renderPane(price, size.width(), size.height())));
            EXPECT_TRUE(isBlank(renderPane(volume, size.width(), size.height())));
            EXPECT_TRUE(isBlank(renderPane(rsi, size.width(), size.height())));
        }
    }
    // A usable day in a pane too narrow for a plot, or with a cross-hair at NaN, draws no
    // NaN geometry and does not fail.
    const Day day(param(fullDay(kZkMinutePaintersHk, 50), kZkMinutePaintersHk, 10));
    ZkMinuteLinePainter narrow(day.state(true, 300));
    EXPECT_TRUE(isBlank(renderPane(narrow, 120, 300)));
    ZkMinuteLinePainter nan(day.state(true, std::numeric_limits<double>::quiet_NaN()));
    renderPane(nan, 794, 300);
    // Comparisons with NaN are false and converting it to an integer is undefined in C++, so the
    // choice needs a fixed result for it: the first point.
    ASSERT_TRUE(nan.selectedInfo());
    EXPECT_EQ(nan.selectedInfo()->time, day.info->minuteList[0].time);
}

} // namespace
