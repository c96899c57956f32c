// The minute chart widget under the pointer: which minute the cross-hair selects, the shared
// cross-hair across the three panes, leaving, host rebuilds and unusable data, driven by mouse
// events on the offscreen window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include "chart_test_support.h"
#include "common/color/qx_color_config.h"
#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_chart_pane.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "kline_test_bars.h"
#include "minute_test_points.h"
#include "test_support.h"
#include "utils/translation/messages.h"

using namespace minutetest;

namespace {

const QString kZkMinuteLineChartHk = QStringLiteral("09:30-12:00|13:00-16:00");

// A host window with the chart at its top-left: 794 px wide (332 slots of 2 px), price pane
// 350, volume 120 and RSI 150 px high; a strip below the chart is the window's own.
struct MinuteHost
{
    QWidget window;
    ZkMinuteLineChart *chart;

    explicit MinuteHost(std::shared_ptr<const MinuteChartParamInfo> info,
                        ZkMinuteLineChart::Options options = {})
    {
        QCursor::setPos(-500, -500);
        window.setGeometry(100, 100, 794, 700);
        chart = new ZkMinuteLineChart(std::move(info), options, &window);
        chart->setGeometry(0, 0, 794, 620);
        window.show();
        testsupport::drainEvents();
    }

    // Paints every pane now (as the screen would) and returns the picture of the chart.
    QImage paint() { return chart->grab().toImage(); }

    // The mouse as the window system reports it: the pointer enters the window in the strip
    // below the chart, then moves; Qt's own enter/leave dispatch reaches the panes.
    void pointTo(int x, int y)
    {
        QWindow *handle = window.windowHandle();
        if (!entered) {
            const QPointF outside(300, 660);
            QEnterEvent event(outside, outside, handle->mapToGlobal(outside));
            QApplication::sendEvent(handle, &event);
            entered = true;
        }
        QTest::mouseMove(handle, QPoint(x, y));
    }
    bool entered = false;
};

// Pointer events as the window system delivers them to a pane.
void enterPane(QWidget *pane, double x, double y = 40)
{
    QEnterEvent event(QPointF(x, y), pane->mapTo(pane->window(), QPointF(x, y)),
                      pane->mapToGlobal(QPointF(x, y)));
    QApplication::sendEvent(pane, &event);
}

void move(QWidget *pane, double x, double y = 40)
{
    const QPointF local(x, y);
    QMouseEvent event(QEvent::MouseMove, local, pane->mapTo(pane->window(), local),
                      pane->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &event);
}

void leavePane(QWidget *pane)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(pane, &event);
}

// The cross-hair line (one pixel, at x or the pixel left of it) between y0 and y1.
bool lineAt(const QImage &image, int x, int y0, int y1)
{
    const QColor cross = QxColorConfig().color25;
    return klinetest::columnHas(image, x, y0, y1, cross, 8)
        || klinetest::columnHas(image, x - 1, y0, y1, cross, 8);
}

QString timeOf(const QWidget *pane)
{
    return static_cast<const ZkChartPane *>(pane)->topText().left(18);
}

class MinuteChart : public testing::Test
{
protected:
    void SetUp() override
    {
        charttest::pinTimeZone();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    }
};

TEST_F(MinuteChart, PointerSelectsThePointLeftOfIt)
{
    // Points each minute to 09:39, then a gap to 09:45.
    QList<MinuteInfo> points = fullDay(kZkMinuteLineChartHk, 10);
    points.append(point(9, 45, 10.3));
    const auto info = param(points, kZkMinuteLineChartHk, 10);
    MinuteHost host(info);
    ZkChartPane *price = host.chart->pricePane();

    struct Case
    {
        double x;
        int index;
    } cases[] = {
        { 30, 0 }, // left of the axis: the first point
        { 70 + 5 * 2 + 1, 4 }, // over slot 5: the point of slot 4
        { 70 + 13 * 2 + 1, 9 }, // over 09:43, nothing at 09:42: the 09:39 point
        { 70 + 16 * 2 + 1, 10 }, // over 09:46: 09:45
        { 760, 10 }, // past the plot: the last point
        { 3, 0 }, // back at the left edge: the first point
    };
    for (const Case &c : cases) {
        host.pointTo(int(c.x), 100);
        ASSERT_TRUE(host.chart->isShowCross());
        host.paint();
        ASSERT_TRUE(price->selectedInfo()) << c.x;
        EXPECT_EQ(price->selectedInfo()->time, info->minuteList[c.index].time) << c.x;
        EXPECT_TRUE(price->topText().startsWith(
            QStringLiteral("[2024/01/05 09:%1]")
                .arg(c.index == 10 ? 45 : 30 + c.index, 2, 10, QLatin1Char('0'))))
            << price->topText().toStdString();
    }
}

TEST_F(MinuteChart, PaneLeaveThenEnterKeepsTheCrossHairAndItsMinute)
{
    const auto info = param(fullDay(kZkMinuteLineChartHk, 200), kZkMinuteLineChartHk, 10);
    MinuteHost host(info);
    ZkMinuteLineChart *chart = host.chart;
    // Over slot 41 of the price pane: the 10:10 point of slot 40, x = 70 + 40 × 2 + 1.
    const int x = 70 + 41 * 2 + 1;
    const int lineX = 70 + 40 * 2 + 1;

    // The pointer enters the price pane and moves down into the volume pane: the price pane
    // is left first, then the volume pane entered.
    enterPane(chart->pricePane(), 300, 100);
    move(chart->pricePane(), x, 100);
    EXPECT_TRUE(chart->isShowCross());
    QImage image = host.paint();
    EXPECT_EQ(timeOf(chart->pricePane()), "[2024/01/05 10:10]");
    leavePane(chart->pricePane());
    enterPane(chart->volumePane(), x, 5);
    move(chart->volumePane(), x, 30);
    EXPECT_TRUE(chart->isShowCross());
    EXPECT_EQ(chart->crossX(), x);
    image = host.paint();
    // Every pane shows the same minute and the line at the same x.
    EXPECT_EQ(timeOf(chart->pricePane()), "[2024/01/05 10:10]");
    EXPECT_EQ(timeOf(chart->volumePane()), "[2024/01/05 10:10]");
    EXPECT_EQ(timeOf(chart->rsiPane()), "[2024/01/05 10:10]");
    EXPECT_TRUE(chart->volumePane()->topText().contains(QStringLiteral("成交量：")));
    const int volumeTop = chart->volumePane()->y();
    const int rsiTop = chart->rsiPane()->y();
    EXPECT_TRUE(lineAt(image, lineX, 100, 110));
    EXPECT_TRUE(lineAt(image, lineX, volumeTop + 25, volumeTop + 110));
    EXPECT_TRUE(lineAt(image, lineX, rsiTop + 30, rsiTop + 40));
    EXPECT_FALSE(lineAt(image, lineX + 20, rsiTop + 30, rsiTop + 40));

    // Leaving the chart hides the cross-hair; the top texts return to the last point.
    leavePane(chart->volumePane());
    EXPECT_FALSE(chart->isShowCross());
    image = host.paint();
    EXPECT_EQ(timeOf(chart->volumePane()), "[2024/01/05 13:48]");
    EXPECT_FALSE(lineAt(image, lineX, rsiTop + 30, rsiTop + 40));
}

TEST_F(MinuteChart, CrossHairFollowsThePointerAcrossThePanes)
{
    const auto info = param(fullDay(kZkMinuteLineChartHk, 200), kZkMinuteLineChartHk, 10);
    MinuteHost host(info);
    ZkMinuteLineChart *chart = host.chart;
    const int volumeTop = chart->volumePane()->y();
    const int rsiTop = chart->rsiPane()->y();
    // Over slot 41: the 10:10 point of slot 40, whose line is at 70 + 40 × 2 + 1.
    const int x = 70 + 41 * 2 + 1;
    const int lineX = 70 + 40 * 2 + 1;

    host.pointTo(x, 100); // into the price pane
    EXPECT_TRUE(chart->isShowCross());
    host.paint();
    EXPECT_EQ(timeOf(chart->pricePane()), "[2024/01/05 10:10]");

    host.pointTo(x, volumeTop + 30); // down into the volume pane
    EXPECT_TRUE(chart->isShowCross());
    EXPECT_EQ(chart->crossX(), x);
    QImage image = host.paint();
    EXPECT_EQ(timeOf(chart->pricePane()), "[2024/01/05 10:10]");
    EXPECT_EQ(timeOf(chart->volumePane()), "[2024/01/05 10:10]");
    EXPECT_EQ(timeOf(chart->rsiPane()), "[2024/01/05 10:10]");
    EXPECT_TRUE(lineAt(image, lineX, 100, 110));
    EXPECT_TRUE(lineAt(image, lineX, volumeTop + 25, volumeTop + 110));
    EXPECT_TRUE(lineAt(image, lineX, rsiTop + 30, rsiTop + 40));

    host.pointTo(x + 2, rsiTop + 60); // on into the RSI pane, one slot right
    image = host.paint();
    EXPECT_EQ(timeOf(chart->rsiPane()), "[2024/01/05 10:11]");
    EXPECT_EQ(timeOf(chart->pricePane()), "[2024/01/05 10:11]");
    EXPECT_TRUE(lineAt(image, lineX + 2, 100, 110));
    EXPECT_FALSE(lineAt(image, lineX, rsiTop + 30, rsiTop + 40));

    host.pointTo(x, 660); // out below the chart
    EXPECT_FALSE(chart->isShowCross());
    image = host.paint();
    EXPECT_EQ(timeOf(chart->volumePane()), "[2024/01/05 13:48]");
    EXPECT_FALSE(lineAt(image, lineX, rsiTop + 30, rsiTop + 40));
}

TEST_F(MinuteChart, PointsOffTheAxisAreLeftOutOfTheLines)
{
    // 09:00 lies before the first session, 12:30 in the lunch break; both within the day's
    // price and volume range, so the axes are those of the three placed points.
    const QList<MinuteInfo> placed { point(9, 30, 10, 1000), point(9, 31, 10.2, 2000),
                                     point(13, 0, 10.1, 1000) };
    const QList<MinuteInfo> all { point(9, 0, 10.1, 1500), placed[0], placed[1],
                                  point(12, 30, 10.1, 1500), placed[2] };
    MinuteHost host(param(all, kZkMinuteLineChartHk, 10));
    MinuteHost reference(param(placed, kZkMinuteLineChartHk, 10));
    ZkMinuteLineChart *chart = host.chart;
    // Lines, bars and texts are exactly those of the day without the unplaced points: no
    // line pulled to x = 0, no bar, and the line runs straight from 09:31 to 13:00.
    QImage image = host.paint();
    EXPECT_TRUE(image == reference.paint());

    // The pointer left of the axis selects the unplaced first point: its texts, no line.
    host.pointTo(20, 100);
    image = host.paint();
    EXPECT_EQ(timeOf(chart->pricePane()), "[2024/01/05 09:00]");
    EXPECT_EQ(timeOf(chart->volumePane()), "[2024/01/05 09:00]");
    const QColor dot = zk_chart_config::color(zk_chart_config::dotColor);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 794; ++x)
            ASSERT_FALSE(klinetest::sameColor(image.pixelColor(x, y), dot, 10)) << x << "," << y;
    // Over 13:01 the 13:00 point is selected; over 12:01 … 12:59 there are no slots.
    host.pointTo(70 + 152 * 2 + 1, 100);
    image = host.paint();
    EXPECT_EQ(timeOf(chart->pricePane()), "[2024/01/05 13:00]");
    EXPECT_TRUE(lineAt(image, 70 + 151 * 2 + 1, 20, 60));
}

TEST_F(MinuteChart, HoverRepaintsOverTheCachedBaseAndARebuildRecomputes)
{
    MinuteHost host(param(fullDay(kZkMinuteLineChartHk, 100), kZkMinuteLineChartHk, 10));
    ZkMinuteLineChart *chart = host.chart;
    host.paint();
    const int bases = chart->pricePane()->basePaints();
    ASSERT_GE(bases, 1);
    enterPane(chart->pricePane(), 200);
    for (int x = 200; x < 400; x += 17) {
        move(chart->pricePane(), x);
        host.paint();
    }
    EXPECT_EQ(chart->pricePane()->basePaints(), bases);
    EXPECT_EQ(chart->volumePane()->basePaints(), chart->rsiPane()->basePaints());

    // The host rebuilds with a higher day: the axis grows, the base is drawn again, and the
    // cross-hair stays where the pointer is.
    const double oldTop = chart->range()->maxPrice;
    QList<MinuteInfo> higher = fullDay(kZkMinuteLineChartHk, 100);
    higher[50].price = 12;
    chart->setParamInfo(param(higher, kZkMinuteLineChartHk, 10));
    host.paint();
    EXPECT_GT(chart->range()->maxPrice, oldTop);
    EXPECT_NEAR(chart->range()->maxPercent, 20, 1e-9);
    EXPECT_EQ(chart->pricePane()->basePaints(), bases + 1);
    EXPECT_TRUE(chart->isShowCross());
}

// A base drawn again for new data reuses the old base's storage: nothing of the old day may
// show through; the picture is the one a first base of the new day gives.
TEST_F(MinuteChart, BaseRedrawnInPlaceShowsWhatAFirstBaseShows)
{
    QList<MinuteInfo> higher = fullDay(kZkMinuteLineChartHk, 100);
    higher[50].price = 12;
    QList<MinuteInfo> lower = fullDay(kZkMinuteLineChartHk, 100);
    lower[70].price = 8;
    lower[90].volume = 900000;

    MinuteHost reused(param(higher, kZkMinuteLineChartHk, 10));
    reused.paint();
    reused.chart->setParamInfo(param(lower, kZkMinuteLineChartHk, 10));
    const QImage redrawn = reused.paint();
    ASSERT_EQ(reused.chart->pricePane()->basePaints(), 2);

    MinuteHost fresh(param(lower, kZkMinuteLineChartHk, 10));
    const QImage first = fresh.paint();
    ASSERT_EQ(fresh.chart->pricePane()->basePaints(), 1);
    EXPECT_TRUE(redrawn == first);
}

TEST_F(MinuteChart, UnusableDataShowsAnEmptyChartUnderThePointer)
{
    auto noClose = param(fullDay(kZkMinuteLineChartHk, 20), kZkMinuteLineChartHk, std::nullopt);
    auto zeroClose = param(fullDay(kZkMinuteLineChartHk, 20), kZkMinuteLineChartHk, 0);
    auto noPoints = param({}, kZkMinuteLineChartHk, 10);
    auto noMap = param(fullDay(kZkMinuteLineChartHk, 20), kZkMinuteLineChartHk, 10);
    noMap->minuteMap.reset();
    auto noSlots = param(fullDay(kZkMinuteLineChartHk, 20), kZkMinuteLineChartHk, 10);
    noSlots->totalMinutes = 0;
    for (const auto &info : { noClose, zeroClose, noPoints, noMap, noSlots }) {
        MinuteHost host(info);
        ZkMinuteLineChart *chart = host.chart;
        enterPane(chart->pricePane(), 300);
        move(chart->volumePane(), 300);
        const QImage image = host.paint();
        for (ZkChartPane *pane : { chart->pricePane(), chart->volumePane(), chart->rsiPane() }) {
            EXPECT_TRUE(pane->topText().isEmpty());
            EXPECT_EQ(pane->basePaints(), 0);
        }
        // Only the window's background: every pixel alike.
        const QColor first = image.pixelColor(0, 0);
        bool uniform = true;
        for (int y = 0; y < image.height() && uniform; y += 3)
            for (int x = 0; x < image.width() && uniform; x += 3)
                uniform = image.pixelColor(x, y) == first;
        EXPECT_TRUE(uniform);
    }
    // A chart too small for its panes does not fail either.
    MinuteHost tiny(param(fullDay(kZkMinuteLineChartHk, 20), kZkMinuteLineChartHk, 10));
    tiny.chart->setGeometry(0, 0, 100, 200);
    enterPane(tiny.chart->rsiPane(), 50);
    tiny.paint();
    EXPECT_TRUE(tiny.chart->rsiPane()->topText().isEmpty());
}

TEST_F(MinuteChart, TradePageOptionsShrinkThePanesAndDropTheChange)
{
    ZkMinuteLineChart::Options trade;
    trade.volHeight = 80;
    trade.rsiHeight = 100;
    trade.marginRatio = 0.13;
    trade.isShowChange = false;
    QList<MinuteInfo> points { point(9, 30, 10.5, 1000, 10.2) };
    MinuteHost host(param(points, kZkMinuteLineChartHk, 10), trade);
    host.paint();
    EXPECT_EQ(host.chart->pricePane()->height(), 620 - 180);
    EXPECT_EQ(host.chart->volumePane()->height(), 80);
    EXPECT_NEAR(host.chart->range()->maxPrice, 10 + 0.5 * 1.26, 1e-9);
    EXPECT_EQ(host.chart->pricePane()->topText(),
              QStringLiteral("[2024/01/05 09:30] 价格：10.50 均价：10.20"));
}

// The top lines of the price and volume panes stop short of the labels in the right gutter:
// in a narrow chart (a laptop window, the longer English words) the items that do not fit are
// left out whole instead of being written over the percentage and volume labels.
TEST_F(MinuteChart, TopLinesKeepClearOfTheRightGutterAtEveryWidth)
{
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    QList<MinuteInfo> points { point(9, 30, 10.5, 1000, 10.2) };
    const auto info = param(points, kZkMinuteLineChartHk, 10);
    const struct
    {
        int width;
        bool whole; // every item of the price pane's line fits
    } cases[] = { { 1000, true }, { 600, false }, { 420, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        MinuteHost host(info);
        host.window.resize(c.width, 700);
        host.chart->setGeometry(0, 0, c.width, 620);
        testsupport::drainEvents();
        for (ZkChartPane *pane : { host.chart->pricePane(), host.chart->volumePane() }) {
            const QImage image = pane->grab().toImage();
            const int right = pane->width() - 60; // the plot's right edge
            const QColor background = image.pixelColor(right + 4, 60);
            for (int x = right + 2; x < right + 5; ++x)
                for (int y = 0; y < 20; ++y)
                    ASSERT_EQ(image.pixelColor(x, y), background)
                        << "top text at " << x << "," << y << " of "
                        << pane->topText().toStdString();
        }
        const QString text = host.chart->pricePane()->topText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("[2024/01/05 09:30] Price：10.50")))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Chg%：")), c.whole) << text.toStdString();
    }
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
}

} // namespace
