// The chart widget under the pointer: hover, drag, wheel, tap, the information box and the
// cached static layers, driven by the events a user's mouse produces.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "kline_chart/candle_info_view.h"
#include "kline_chart/kline_pane.h"
#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_kline_chart.h"
#include "kline_test_bars.h"
#include "test_support.h"
#include "utils/translation/messages.h"

using namespace klinetest;

namespace {

// A host window with the chart at its top-left, chart width `chartWidth`.
struct Host
{
    QWidget window;
    // The window is the parent and deletes the chart, so the pointer is valid for as long as the
    // Host.
    ZkKLineChart *chart;

    Host(std::shared_ptr<KLineChartParamInfo> info, int windowWidth, int chartWidth)
    {
        // Keep the pointer off the window: showing it must not enter a pane.
        QCursor::setPos(-500, -500);
        // The window gets its size before the chart is created, because an unmeasured chart takes
        // its width from the window.
        window.setGeometry(100, 100, windowWidth, 700);
        chart = new ZkKLineChart(std::move(info), ZkKLineChart::Options(), &window);
        chart->setGeometry(0, 0, chartWidth, 700);
        window.show();
        testsupport::drainEvents();
    }
};

// Sends the event straight to the pane, which handles it before the call returns; the real cursor
// stays where it is.
void enter(QWidget *pane, double x, double y = 50)
{
    QEnterEvent event(QPointF(x, y), pane->mapTo(pane->window(), QPointF(x, y)),
                      pane->mapToGlobal(QPointF(x, y)));
    QApplication::sendEvent(pane, &event);
}

void leave(QWidget *pane)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(pane, &event);
}

// `button` is the one that caused the event and `buttons` those held after it. A move therefore
// has no `button`, and the release of the last button has empty `buttons`.
void mouse(QWidget *pane, QEvent::Type type, double x, Qt::MouseButtons buttons,
           Qt::MouseButton button = Qt::NoButton)
{
    const QPointF local(x, 30);
    QMouseEvent event(type, local, pane->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pane, &event);
}

// Moves in two steps, as a real drag gives several: from 100 by 1200 it passes 700 and ends at
// 1300. A positive dx pulls older bars into view. The end may lie outside the pane, since a
// pressed mouse keeps reporting to it.
void drag(QWidget *pane, double fromX, double dx)
{
    mouse(pane, QEvent::MouseButtonPress, fromX, Qt::LeftButton, Qt::LeftButton);
    mouse(pane, QEvent::MouseMove, fromX + dx / 2, Qt::LeftButton);
    mouse(pane, QEvent::MouseMove, fromX + dx, Qt::LeftButton);
    mouse(pane, QEvent::MouseButtonRelease, fromX + dx, Qt::NoButton, Qt::LeftButton);
}

// Press and release at the same x with no move between them, which is what separates a tap from a
// drag.
void tap(QWidget *pane, double x)
{
    mouse(pane, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
    mouse(pane, QEvent::MouseButtonRelease, x, Qt::NoButton, Qt::LeftButton);
}

// The distances are angle deltas, where 120 is one notch of an ordinary wheel. The pixel delta
// stays null.
void wheel(QWidget *pane, int dy, int dx = 0)
{
    const QPointF at(100, 50);
    QWheelEvent event(at, pane->mapToGlobal(at), QPoint(), QPoint(dx, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &event);
}

// For a zoom gesture `value` is the change in scale since the previous event; begin and end carry
// no value.
void pinch(QWidget *pane, Qt::NativeGestureType type, double value = 0)
{
    const QPointF at(100, 50);
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              pane->mapToGlobal(at), value, QPointF());
    QApplication::sendEvent(pane, &event);
}

int start(const Host &host) { return host.chart->paneWindow(host.chart->candlePane()).start; }

} // namespace

TEST(ZkKLineChart, MeasuredThousandPixelChartScrollsToTheOldestBarAndBack)
{
    Host host(param(waveBars(200)), 1920, 1000);
    ZkKLineChart *chart = host.chart;
    enter(chart->candlePane(), 400); // the first enter measures the chart
    // Ends the hover again, so that the drags below start without a cross-hair.
    leave(chart->candlePane());
    EXPECT_EQ(chart->chartWidth(), 1000);
    // Both scroll bounds asserted in these tests fit 11 pixels per bar less the chart width: 200 ×
    // 11 - 1000 = 1200 here, and 2200 - 1920 = 280 in the next test.
    EXPECT_EQ(chart->maxScrollOffset(), 1200);
    EXPECT_EQ(chart->paneWindow(chart->candlePane()).count, 93);
    // Unscrolled, the window ends at the newest bar: 200 - 93 = 107.
    EXPECT_EQ(start(host), 107);

    drag(chart->candlePane(), 100, 1200);
    EXPECT_EQ(chart->scrollOffset(), 1200);
    // The window moves one bar per 10 pixels. 1200 pixels are 120 bars, more than the 107 to the
    // left, so the start is held at 0.
    EXPECT_EQ(start(host), 0);
    EXPECT_FALSE(chart->isDragging());
    drag(chart->candlePane(), 900, -130);
    // At offset 1070 the start is 107 - 107, still 0; another 10 pixels back, at 1060, brings bar
    // 1 to the left edge.
    EXPECT_EQ(start(host), 0);
    drag(chart->candlePane(), 900, -10);
    EXPECT_EQ(start(host), 1);
    // All three panes show the same window.
    EXPECT_EQ(chart->paneWindow(chart->volumePane()).start, 1);
    EXPECT_EQ(chart->paneWindow(chart->indexPane()).start, 1);
}

TEST(ZkKLineChart, UnmeasuredChartUsesTheWindowWidthForItsScrollBound)
{
    Host host(param(waveBars(200)), 1920, 1000);
    ZkKLineChart *chart = host.chart;
    EXPECT_EQ(chart->chartWidth(), 1920);
    EXPECT_EQ(chart->maxScrollOffset(), 280);
    // The volume pane is used because a drag on the candle pane would measure the chart. The 600
    // pixels are cut off at the bound of 280, which is 28 bars.
    drag(chart->volumePane(), 100, 600);
    EXPECT_EQ(chart->scrollOffset(), 280);
    EXPECT_EQ(start(host), 107 - 28);
    EXPECT_EQ(chart->chartWidth(), 1920); // a drag on a lower pane does not measure
    // A drag on the candle pane measures, and the bound follows.
    drag(chart->candlePane(), 100, 10);
    EXPECT_EQ(chart->chartWidth(), 1000);
    EXPECT_EQ(chart->maxScrollOffset(), 1200);
}

TEST(ZkKLineChart, PointerAtTheSameXSelectsOneBarFurtherLeftOverTheLowerPanes)
{
    const auto info = param(waveBars(200));
    Host host(info, 1000, 1000);
    ZkKLineChart *chart = host.chart;
    enter(chart->candlePane(), 57);
    EXPECT_TRUE(chart->isHover());
    ASSERT_TRUE(chart->selectedBar());
    EXPECT_EQ(*chart->selectedBar(), info->kLineList[107 + 3]);
    // The change of bar 110 is taken against the close of bar 109, the bar before it in the list
    // and not the first one visible.
    EXPECT_EQ(chart->selectedPreClose(), info->kLineList[109].close);
    EXPECT_TRUE(chart->infoView()->isVisible());

    leave(chart->candlePane());
    EXPECT_FALSE(chart->isHover());
    EXPECT_FALSE(chart->infoView()->isVisible());
    enter(chart->volumePane(), 57);
    // A lower pane places the cross-hair 10 pixels, one bar step, to the left of the pointer: 57
    // becomes 47, and slot 3 becomes slot 2.
    EXPECT_EQ(chart->crossX(), 47);
    EXPECT_EQ(KLineGeometry::lowerCrossSlot(chart->crossX(), chart->paneWindow(chart->volumePane()),
                                            1000, 200),
              2);
    // The box goes opposite the cross-hair.
    EXPECT_EQ(chart->infoView()->pos(), QPoint(1000 - 60 - 112, 30));
    mouse(chart->volumePane(), QEvent::MouseMove, 800, Qt::NoButton);
    EXPECT_EQ(chart->infoView()->pos(), QPoint(10, 30));
    leave(chart->volumePane());
    // The last selection stays after the pointer leaves.
    EXPECT_TRUE(chart->selectedBar());
}

TEST(ZkKLineChart, CrossHairFollowsThePointerOverTheInformationBoxAndThroughADrag)
{
    Host host(param(waveBars(200)), 1000, 1000);
    ZkKLineChart *chart = host.chart;
    QWidget *pane = chart->candlePane();
    // Through the window, as a user's mouse: the widget under the pointer gets the move.
    QTest::mouseMove(pane, QPoint(300, 90));
    testsupport::drainEvents();
    ASSERT_TRUE(chart->isHover());
    EXPECT_EQ(chart->crossX(), 300);
    QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(300, 90));
    QTest::mouseMove(pane, QPoint(700, 90));
    EXPECT_EQ(chart->crossX(), 700) << "during the drag";
    QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(700, 90));
    EXPECT_EQ(chart->crossX(), 700) << "where it ended";
    // Right of the middle, the box sits at the left; the pointer goes over it.
    const QPoint over = chart->infoView()->geometry().center();
    ASSERT_LT(over.x(), 500);
    QTest::mouseMove(pane, over);
    testsupport::drainEvents();
    EXPECT_EQ(chart->crossX(), over.x());
    // QTest moved the real cursor, so it is taken off the window again before the next test shows
    // one.
    QCursor::setPos(-500, -500);
    testsupport::drainEvents();
}

TEST(ZkKLineChart, WheelZoomsOnTheCandlePaneOnlyAndTapsCycleTheIndicator)
{
    Host host(param(waveBars(200)), 1000, 1000);
    ZkKLineChart *chart = host.chart;
    // Twelve notches of 0.1 from a scale of 1 come to 2.2, and the base scale ends at the same
    // value.
    for (int i = 0; i < 12; ++i)
        wheel(chart->candlePane(), 120);
    EXPECT_EQ(chart->scale(), 2.2);
    EXPECT_EQ(chart->baseScale(), 2.2);
    wheel(chart->candlePane(), -120);
    EXPECT_DOUBLE_EQ(chart->scale(), 2.1);
    wheel(chart->candlePane(), 0, 120); // horizontal only: out
    EXPECT_DOUBLE_EQ(chart->scale(), 2.0);
    // The volume pane leaves the scale alone, so the value from the step before must still stand.
    wheel(chart->volumePane(), 120);
    EXPECT_DOUBLE_EQ(chart->scale(), 2.0);

    EXPECT_EQ(chart->indicatorType(), ZkKLineVolType::MACD);
    // Four taps lead through all four indicators and back to MACD, where the chart began. The list
    // is in tap order.
    const ZkKLineVolType cycle[]
        = { ZkKLineVolType::KDJ, ZkKLineVolType::BOLL, ZkKLineVolType::RSI, ZkKLineVolType::MACD };
    for (ZkKLineVolType next : cycle) {
        tap(chart->indexPane(), 300);
        EXPECT_EQ(chart->indicatorType(), next);
    }
    tap(chart->volumePane(), 300);
    EXPECT_EQ(chart->indicatorType(), ZkKLineVolType::MACD);
    // A drag on the indicator pane is no tap.
    drag(chart->indexPane(), 300, 40);
    EXPECT_EQ(chart->indicatorType(), ZkKLineVolType::MACD);
}

TEST(ZkKLineChart, PinchZoomsTheLowerPanesOnlyWhileThePointerIsElsewhere)
{
    Host host(param(waveBars(200)), 1000, 1000);
    ZkKLineChart *chart = host.chart;
    pinch(chart->volumePane(), Qt::BeginNativeGesture);
    EXPECT_TRUE(chart->isScaling());
    pinch(chart->volumePane(), Qt::ZoomNativeGesture, 0.25);
    // The factors multiply to 1.5; adding the two changes would give 1.45.
    pinch(chart->volumePane(), Qt::ZoomNativeGesture, 0.2); // factor 1.25 × 1.2
    EXPECT_DOUBLE_EQ(chart->scale(), 1.5);
    pinch(chart->volumePane(), Qt::EndNativeGesture);
    EXPECT_FALSE(chart->isScaling());
    // The end of the gesture makes the scale reached the base for the next one.
    EXPECT_DOUBLE_EQ(chart->baseScale(), 1.5);

    // Hovering: the gesture changes nothing; the candle pane ignores gestures.
    enter(chart->indexPane(), 300);
    pinch(chart->indexPane(), Qt::BeginNativeGesture);
    pinch(chart->indexPane(), Qt::ZoomNativeGesture, 0.5);
    pinch(chart->indexPane(), Qt::EndNativeGesture);
    EXPECT_DOUBLE_EQ(chart->scale(), 1.5);
    leave(chart->indexPane());
    // There is no hover at this point, so it is the candle pane itself that refuses the gesture
    // and never enters the scaling state.
    pinch(chart->candlePane(), Qt::BeginNativeGesture);
    pinch(chart->candlePane(), Qt::ZoomNativeGesture, 0.5);
    EXPECT_FALSE(chart->isScaling());
    EXPECT_DOUBLE_EQ(chart->scale(), 1.5);
}

TEST(ZkKLineChart, AppendedBarKeepsTheNewestAtTheRightAndRepaintsFromTheNewList)
{
    auto info = param(waveBars(200));
    Host host(info, 1000, 1000);
    ZkKLineChart *chart = host.chart;
    // Measures the chart first, so that the window below is computed for its real width.
    enter(chart->candlePane(), 500);
    leave(chart->candlePane());
    KLineInfo next = info->kLineList.last();
    next.close += 1;
    // The chart holds the same parameter object through the shared pointer, so the bar is already
    // in its list. The refresh is what makes it take notice.
    info->kLineList.append(next);
    chart->refresh();
    const KLineGeometry::Window w = chart->paneWindow(chart->candlePane());
    // The window keeps its 93 bars and moves on by one, from 107 to 108, so it ends at index 200,
    // the appended bar.
    EXPECT_EQ(w.start, 108);
    EXPECT_EQ(w.start + w.count - 1, 200);
}

TEST(ZkKLineChart, HoverRepaintsOnlyOverTheCachedLayer)
{
    Host host(param(waveBars(400)), 1200, 1200);
    ZkKLineChart *chart = host.chart;
    auto *candle = static_cast<KLinePane *>(chart->candlePane());
    auto *volume = static_cast<KLinePane *>(chart->volumePane());
    // Without a cross-hair the panes draw directly.
    chart->grab();
    EXPECT_EQ(candle->layerPaints(), 0);
    // Hover moves over an unchanged window draw the static layer once, then only over it.
    enter(candle, 300);
    for (int x = 310; x < 400; x += 10) {
        mouse(candle, QEvent::MouseMove, x, Qt::NoButton);
        chart->grab();
    }
    // Ten positions, 300 to 390, and nine repaints cost one drawing of the static layer. The
    // volume pane shows the cross-hair too and keeps a layer of its own.
    EXPECT_EQ(candle->layerPaints(), 1);
    EXPECT_EQ(volume->layerPaints(), 1);
    // A drag that moves the window draws directly; the next hover keeps a new layer.
    drag(candle, 100, 40);
    chart->grab();
    // The cross-hair is still shown after the drag, yet the first paint of the moved window makes
    // no layer; a running drag would otherwise rebuild one for each step.
    EXPECT_EQ(candle->layerPaints(), 1);
    mouse(candle, QEvent::MouseMove, 420, Qt::NoButton);
    chart->grab();
    mouse(candle, QEvent::MouseMove, 430, Qt::NoButton);
    chart->grab();
    // Two more hover repaints add a single layer, the second of them reusing what the first one
    // made.
    EXPECT_EQ(candle->layerPaints(), 2);
    // New data, a zoom: the same.
    chart->refresh();
    chart->grab();
    mouse(candle, QEvent::MouseMove, 440, Qt::NoButton);
    chart->grab();
    EXPECT_EQ(candle->layerPaints(), 3);
}

// A layer drawn again after the window moved reuses the old layer's storage: nothing of the
// old picture may show through, the picture is the one a first layer of that window gives.
TEST(ZkKLineChart, LayerRedrawnInPlaceShowsWhatAFirstLayerShows)
{
    Host reused(param(waveBars(400)), 1200, 1200);
    auto *candle = static_cast<KLinePane *>(reused.chart->candlePane());
    enter(candle, 300);
    mouse(candle, QEvent::MouseMove, 310, Qt::NoButton);
    reused.chart->grab();
    // 40 pixels are four bars, enough to make the first layer's picture wrong in its old place.
    drag(candle, 100, 40);
    reused.chart->grab();
    mouse(candle, QEvent::MouseMove, 420, Qt::NoButton);
    const QImage redrawn = reused.chart->grab().toImage();
    ASSERT_EQ(candle->layerPaints(), 2);

    Host fresh(param(waveBars(400)), 1200, 1200);
    auto *freshCandle = static_cast<KLinePane *>(fresh.chart->candlePane());
    // This chart is dragged before it is hovered, so its one layer is made for the moved window
    // and has no earlier picture underneath.
    drag(freshCandle, 100, 40);
    enter(freshCandle, 420);
    // The first grab after the drag draws the moved window directly, and the next, over the same
    // window, makes the layer. Without this grab the count of 1 below would not be reached.
    fresh.chart->grab();
    mouse(freshCandle, QEvent::MouseMove, 420, Qt::NoButton);
    const QImage first = fresh.chart->grab().toImage();
    ASSERT_EQ(freshCandle->layerPaints(), 1);
    // The pictures can be compared only if both charts stand at the same scroll offset. For the
    // same reason both pointers end at 420, which puts cross-hair and information box in the same
    // place.
    ASSERT_EQ(reused.chart->scrollOffset(), fresh.chart->scrollOffset());
    EXPECT_TRUE(redrawn == first);
}

TEST(ZkKLineChart, ShownPanesDrawCandlesAndTheCrossHair)
{
    Host host(param(waveBars(200)), 1000, 1000);
    ZkKLineChart *chart = host.chart;
    enter(chart->candlePane(), 300);
    const QImage image = chart->grab().toImage();
    const QColor up = zk_chart_config::color(zk_chart_config::upColor);
    const QColor dn = zk_chart_config::color(zk_chart_config::dnColor);
    int candles = 0;
    const int paneHeight = chart->candlePane()->height();
    // Counts columns and not candles: more than 500 of the 920 looked at must hold a pixel of
    // exactly the up or down colour. The candle pane is at the top of the chart, so its rows start
    // at 0 in the image.
    for (int x = 10; x < 930; ++x)
        if (columnHas(image, x, 0, paneHeight, up, 0) || columnHas(image, x, 0, paneHeight, dn, 0))
            ++candles;
    EXPECT_GT(candles, 500);
    EXPECT_EQ(chart->volumePane()->height(), 120);
    EXPECT_EQ(chart->indexPane()->height(), 150);
    // The candle pane takes what the fixed panes leave: 700 - (120 + 150) = 430.
    EXPECT_EQ(paneHeight, 700 - 270);
}

TEST(CandleInfoView, FirstBarAndUnchangedBarTexts)
{
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    CandleInfoView view;
    KLineInfo bar;
    bar.open = 10;
    bar.close = 10.5;
    bar.high = 11;
    bar.low = 9.8;
    // A previous close of 0 means that there is none, as for the first bar. Nothing is divided by
    // it, and change and percentage show as plain zeros.
    view.setBar(bar, 2, 0);
    const QColor pColor = zk_chart_config::color(zk_chart_config::pColor);
    const auto rows = view.rows();
    ASSERT_EQ(rows.size(), 6);
    // Rows 0 to 3 are the four prices, row 4 is the change and row 5 the percentage.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].color, pColor);
    EXPECT_EQ(rows[0].value, "10.00");
    EXPECT_EQ(rows[4].value, "0.00");
    EXPECT_EQ(rows[5].value, "0.00%");
    EXPECT_EQ(rows[4].label, "涨跌：");
    EXPECT_EQ(rows[5].label, "涨跌幅：");

    // Close equal to the previous close, 3 decimals.
    view.setBar(bar, 3, 10.5);
    EXPECT_EQ(view.getRiseNum(), "0.000");
    EXPECT_EQ(view.getRisePercent(), "0.00%");
    // A price is coloured against the previous close of 10.5 and not against the bar's own open.
    EXPECT_EQ(view.getColor(11), zk_chart_config::color(zk_chart_config::upColor));
    EXPECT_EQ(view.getColor(9.8), zk_chart_config::color(zk_chart_config::dnColor));
    // A close equal to the previous close as shown, its double a little above or below: no
    // rise, no fall, no sign.
    const QColor label = KLinePaneColors::current().label;
    for (const double close : { 10.500000001, 10.499999999 }) {
        KLineInfo near = bar;
        near.close = close;
        view.setBar(near, 2, 10.5);
        EXPECT_EQ(view.getColor(close), label) << close;
        EXPECT_EQ(view.getRiseNum(), "0.00") << close;
        EXPECT_EQ(view.getRisePercent(), "0.00%") << close;
        EXPECT_EQ(view.getRiseNumColor(), label) << close;
    }
    // A rise and a fall.
    view.setBar(bar, 2, 10);
    EXPECT_EQ(view.getRiseNum(), "+0.50");
    EXPECT_EQ(view.getRisePercent(), "+5.00%");
    EXPECT_EQ(view.getRiseNumColor(), zk_chart_config::color(zk_chart_config::upColor));
    view.setBar(bar, 2, 11);
    EXPECT_EQ(view.getRiseNum(), "-0.50");
    // -0.5 / 11 is -4.545 percent, shown with two decimals as -4.55.
    EXPECT_EQ(view.getRisePercent(), "-4.55%");

    Messages::instance()->setLocale(QStringLiteral("en_US"));
    // The labels are looked up when rows() is called, so a change of locale shows without setting
    // the bar again.
    EXPECT_EQ(view.rows()[5].label, "Chg%：");
    EXPECT_EQ(view.rows()[0].label, "Open：");
    // The message catalogue is shared by the whole process, so the locale is put back and does not
    // leak into whatever runs next.
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    view.setBar(std::nullopt, 2, 0);
    EXPECT_TRUE(view.rows().isEmpty());
    // The size stays fixed even without a bar, and the chart's placement of the box counts on the
    // width of 112.
    EXPECT_EQ(view.size(), QSize(112, 134));
}
