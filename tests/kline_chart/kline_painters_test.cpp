// Render probes of the three K-line panes: each painter draws on a QImage and the test reads
// back pixels and the texts of the paint.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>

#include "kline_chart/kline_geometry.h"
#include "kline_chart/kline_pane_style.h"
#include "kline_chart/zk_chart_config.h"
#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_kline_index_painter.h"
#include "kline_chart/zk_kline_painter.h"
#include "kline_chart/zk_kline_vol_painter.h"
#include "kline_test_bars.h"

using namespace klinetest;
using KLineGeometry::visibleWindow;

namespace {

const QColor up = zk_chart_config::color(zk_chart_config::upColor);
const QColor dn = zk_chart_config::color(zk_chart_config::dnColor);
const QColor flat = zk_chart_config::color(zk_chart_config::pColor);
// The colour of the MA30 line, which the moving-average test looks for.
const QColor ma30Color = zk_chart_config::color(zk_chart_config::kValue3Color);
const QColor tagColor = zk_chart_config::color(zk_chart_config::timePriceMarkColor);

// Paints on a fresh canvas whose untouched pixels have alpha 0, which the probes use to tell
// "nothing drawn here". The painter is taken by reference because the tests read its labels, texts
// and ranges after this paint.
template <class Painter> QImage render(Painter &painter, int width, int height)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    painter.paint(p, QSizeF(width, height));
    return image;
}

// True when no pixel of the image has any of the colours.
bool lacksColours(const QImage &image, std::initializer_list<QColor> colours)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (const QColor &c : colours)
                if (image.pixelColor(x, y).alpha() > 200 && sameColor(image.pixelColor(x, y), c, 8))
                    return false;
    return true;
}

} // namespace

TEST(KLineCandlePane, FlatWindowGetsTheOnePercentAndMarginRangeAndLabels)
{
    QList<KLineInfo> bars = flatBars(40, 10);
    for (KLineInfo &bar : bars)
        bar.ma5 = bar.ma10 = bar.ma20 = bar.ma30 = 10;
    const auto info = param(bars, 2);
    // The arguments after the data are hovering, zoom, scroll offset, pointer x and price margin.
    // The 2 given to param is the number of decimals in the labels.
    ZkKLinePainter painter(info.get(), false, 1, 0, 0, 0.08);
    render(painter, 600, 300);
    // One per cent each way gives 9.9 to 10.1; 8 % of that 0.2 span is 0.016, hence 10.116 and
    // 9.884. The labels are top, middle and bottom, rounded to two decimals.
    EXPECT_NEAR(painter.maxValue(), 10.116, 1e-9);
    EXPECT_NEAR(painter.minValue(), 9.884, 1e-9);
    EXPECT_EQ(painter.priceLabels(), QStringList({ "10.12", "10.00", "9.88" }));
}

TEST(KLineCandlePane, FlatBarIsAOnePixelBodyInFlatColourAndItsVolumeBarRises)
{
    // Bar 1 repeats bar 0's close with open = close: flat.
    QList<KLineInfo> bars = flatBars(3, 10);
    // Gives bar 0 a body from 9.5 to 10, so it rises, while bar 2 below rises from 10 to 11.
    // Prices then span 9.5 to 11, and with the margin 9.38 to 11.12.
    bars[0].open = 9.5;
    bars[0].low = 9.5;
    bars[1].high = 10.5;
    bars[2].close = bars[2].high = 11;
    const auto info = param(bars, 2);
    ZkKLinePainter candles(info.get(), false, 1, 0, 0, 0.08);
    const QImage image = render(candles, 600, 300);
    const KLineGeometry::Window w = visibleWindow(3, 600, 1, 0);
    // Bar 1 is centred at 10 + 10 + 5 = 25. The probes at x + 3 stand beside the wick but still
    // inside the body's width.
    const int x = int(w.centre(1));
    const double y = KLineGeometry::priceRange(bars, w, 0.08).y(10, 300);
    EXPECT_TRUE(sameColor(image.pixelColor(x + 3, int(y)), flat))
        << image.pixelColor(x + 3, int(y)).name().toStdString();
    // The body is one pixel high: just above and below it only the wick remains.
    EXPECT_EQ(image.pixelColor(x + 3, int(y) - 3).alpha(), 0);
    EXPECT_EQ(image.pixelColor(x + 3, int(y) + 3).alpha(), 0);
    // Price 10 is at about y = 193 and 9.5 at about 279, so two pixels further down is inside bar
    // 0's body.
    EXPECT_TRUE(sameColor(image.pixelColor(int(w.centre(0)), int(y) + 2), up)); // first bar rises

    ZkKLineVolPainter volume(info.get(), false, 1, 0, 0);
    const QImage vol = render(volume, 600, 120);
    // The same bar is flat in the candle pane but takes the rising colour here; the two panes
    // judge an unchanged bar differently.
    EXPECT_TRUE(sameColor(vol.pixelColor(x, 110), up));
}

TEST(KLineCandlePane, MovingAverageLineStartsAtTheFirstBarWithAValue)
{
    const auto info = param(waveBars(60), 2);
    ZkKLinePainter painter(info.get(), false, 2, 0, 0, 0.08);
    // The window holds (width - 70) / slot bars. At zoom 2 a slot is 20 px, so this width fits
    // exactly 60 bars and slot numbers equal bar numbers.
    const QImage image = render(painter, 70 + 20 * 60, 400);
    const KLineGeometry::Window w = visibleWindow(60, 70 + 20 * 60, 2, 0);
    ASSERT_EQ(w.start, 0);
    // MA30 needs 30 closes, so bar 29 is the first with a value; 0 stands for "no value yet" and
    // must not be drawn as a price.
    ASSERT_EQ(info->kLineList[28].ma30, 0);
    ASSERT_GT(info->kLineList[29].ma30, 0);
    // No MA30 colour left of bar 29's centre, and the line runs from there on.
    for (int x = 0; x < int(w.centre(29)) - 1; ++x)
        ASSERT_FALSE(columnHas(image, x, 0, 399, ma30Color, 12)) << x;
    // The tolerance is wider than in the scan above, because a smoothed sloping line may not reach
    // its full colour in any pixel.
    EXPECT_TRUE(columnHas(image, int(w.centre(40)), 0, 399, ma30Color, 40));
}

TEST(KLineCandlePane, CrossHairReportsTheBarAndTagsItsClose)
{
    QList<KLineInfo> bars = flatBars(40, 3);
    bars[10].close = 3.1;
    bars[10].high = 3.1;
    const auto info = param(bars, 3);
    std::optional<KLineInfo> reported;
    // A start value that no bar has, so the check below cannot pass unless the callback ran.
    double reportedPreClose = -1;
    const auto w = visibleWindow(40, 600, 1, 0);
    // Pointer over the slot of bar 11 selects bar 10, in the left half of the pane.
    const double crossX = w.centre(11 - w.start);
    // The callback runs during the paint and writes to the locals above, which therefore have to
    // outlive render().
    ZkKLinePainter painter(info.get(), true, 1, 0, crossX, 0.08,
                           [&](const KLineInfo &bar, double preClose) {
                               reported = bar;
                               reportedPreClose = preClose;
                           });
    const QImage image = render(painter, 600, 300);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->close, 3.1);
    // The second value is the close of the bar before the reported one, here bar 9.
    EXPECT_EQ(reportedPreClose, 3);
    // The tag text does not follow the data's three decimals: it drops needless digits but keeps
    // at least one decimal. The axis labels checked next do use all three.
    EXPECT_EQ(ZkKLinePainter::priceTagText(3.1), "3.1");
    EXPECT_EQ(ZkKLinePainter::priceTagText(12), "12.0");
    EXPECT_EQ(painter.priceLabels().size(), 3);
    EXPECT_EQ(painter.priceLabels()[0].section('.', 1).size(), 3);
    // The tag is at the right edge (the cross-hair is in the left half).
    const int y = int(std::lround(KLineGeometry::priceRange(bars, w, 0.08).y(3.1, 300)));
    // With prices from 2.992 to 3.108 the close of 3.1 falls on row 21, and x = 597 is just inside
    // the right edge.
    EXPECT_TRUE(sameColor(image.pixelColor(597, y), tagColor, 30));
    EXPECT_TRUE(painter.topText().startsWith("MA5：0.000  MA10：0.000"));
}

TEST(KLineCandlePane, TopTextsShowTheNewestBarWhenNotHoveringWhileScrolledBack)
{
    const auto info = param(waveBars(300), 2);
    // 800 px hold 73 bars, and 1,500 px of scroll is 150 bars back, so the window shows bars 77 to
    // 149. Bar 299, whose values the texts must show, is far outside it.
    ZkKLinePainter candles(info.get(), false, 1, 1500, 0, 0.08);
    render(candles, 800, 300);
    const KLineInfo &newest = info->kLineList.last();
    EXPECT_TRUE(candles.topText().startsWith(
        QStringLiteral("MA5：%1  ").arg(QString::number(newest.ma5, 'f', 2))));
    ZkKLineVolPainter volume(info.get(), false, 1, 1500, 0);
    render(volume, 800, 120);
    EXPECT_EQ(volume.shownTopText(), ZkKLineVolPainter::topText(newest.volume));
    ZkKLineIndexPainter index(info.get(), false, 1, 1500, 0, ZkKLineVolType::MACD);
    render(index, 800, 150);
    EXPECT_TRUE(index.shownTopTexts()[0].startsWith("MACD："));
    // ... while the dates follow the window.
    const auto w = visibleWindow(300, 800, 1, 1500);
    EXPECT_EQ(index.dates()[1],
              ZkKLineIndexPainter::dateText(info->kLineList[w.start + w.count - 1].time, 1));
}

TEST(KLineVolumePane, TopTextAndScale)
{
    // 万 is 10,000 and 亿 is 100,000,000. 99,999 is still written out with a separator, so the short
    // form does not begin at 10,000.
    EXPECT_EQ(ZkKLineVolPainter::topText(123456), "VOL：12.35万  ");
    EXPECT_EQ(ZkKLineVolPainter::topText(99999), "VOL：99,999  ");
    EXPECT_EQ(ZkKLineVolPainter::topText(250000000), "VOL：2.50亿  ");

    const auto zero = param(flatBars(10, 10, 0));
    ZkKLineVolPainter painter(zero.get(), false, 1, 0, 0);
    const QImage image = render(painter, 600, 120);
    // With no volume at all the scale falls back to 100, which keeps the axis from having zero
    // height; no bar is drawn.
    EXPECT_EQ(painter.maxVol(), 100);
    EXPECT_EQ(painter.labels(), QStringList({ "100", "0" }));
    EXPECT_TRUE(lacksColours(image, { up, dn }));
}

TEST(KLineIndicatorPane, BollCandleWithEqualOpenAndCloseIsAFallingWick)
{
    QList<KLineInfo> bars = flatBars(30, 10);
    for (KLineInfo &bar : bars) {
        bar.high = 10.5;
        bar.low = 9.5;
        bar.bollUp = 11;
        bar.bollMid = 10;
        bar.bollLow = 9;
    }
    const auto info = param(bars);
    ZkKLineIndexPainter painter(info.get(), false, 1, 0, 0, ZkKLineVolType::BOLL);
    const QImage image = render(painter, 500, 150);
    const auto w = visibleWindow(30, 500, 1, 0);
    const int x = int(w.centre(5));
    // Range 9 … 11 over Q = 110 below the 20 px top band: 10.25 lies at 20 + 41.25.
    const int y = 20 + 41;
    // Here an unchanged bar takes the falling colour, unlike in the candle pane, where it has a
    // colour of its own.
    EXPECT_TRUE(sameColor(image.pixelColor(x, y), dn));
    EXPECT_EQ(image.pixelColor(x + 3, y).alpha(), 0); // no body
    EXPECT_EQ(painter.labels(), QStringList({ "11.00", "9.00" }));
}

TEST(KLineIndicatorPane, RsiScaleAndDates)
{
    const auto info = param(waveBars(100), 2, 6);
    ZkKLineIndexPainter rsi(info.get(), true, 1, 0, 200, ZkKLineVolType::RSI);
    render(rsi, 600, 150);
    EXPECT_EQ(rsi.labels(), QStringList({ "100.00", "0.00" }));
    // RSI has one run of top text; the remaining entries stay in the list as empty strings.
    EXPECT_EQ(rsi.shownTopTexts()[1], "");
    // Daily bars: dates only.
    EXPECT_EQ(rsi.dateTag().size(), 10);
    EXPECT_EQ(rsi.dates()[0].size(), 10);

    const qint64 at = QDateTime(QDate(2024, 3, 5), QTime(14, 30)).toMSecsSinceEpoch();
    // Type 6 leaves the time out. The moment is built from local time, so the expected text holds
    // in any zone as long as dateText formats local time.
    EXPECT_EQ(ZkKLineIndexPainter::dateText(at, 6), "2024/03/05");
    EXPECT_EQ(ZkKLineIndexPainter::dateText(at, 2), "2024/03/05 14:30");
    const auto minutes = param(waveBars(100), 2, 2);
    ZkKLineIndexPainter intraday(minutes.get(), true, 1, 0, 200, ZkKLineVolType::RSI);
    render(intraday, 600, 150);
    EXPECT_EQ(intraday.dateTag().size(), 16);
}

TEST(KLineIndicatorPane, TopTextRunsFollowTheFixedColourOrder)
{
    KLineInfo bar;
    // 0.125 is exact in binary, so this is a true tie and must round up to 0.13; rounding half to
    // even would give 0.12.
    bar.macd = 0.125;
    bar.dif = -1;
    bar.dea = 2.5;
    EXPECT_EQ(ZkKLineIndexPainter::topTexts(ZkKLineVolType::MACD, bar),
              QStringList({ "MACD：0.13  ", "DIFF：-1.00  ", "DEA：2.50  " }));
    bar.k = 1;
    bar.d = 2;
    bar.j = 3;
    EXPECT_EQ(ZkKLineIndexPainter::topTexts(ZkKLineVolType::KDJ, bar),
              QStringList({ "KDJ K：1.00  ", "D：2.00  ", "J：3.00  " }));
    // The BOLL fields were not set, so the text also shows that a new bar starts at 0.
    EXPECT_EQ(ZkKLineIndexPainter::topTexts(ZkKLineVolType::BOLL, bar)[0], "BOLL MID：0.00  ");
}

TEST(KLinePanesSafety, ZeroAndNaNBarsDrawWithoutBadCoordinates)
{
    // All-zero bars: the candle pane has no scale and draws frame and grid only.
    const auto zeros = param(flatBars(40, 0, 0));
    // Hovering is on, so the missing tag colour below proves that the cross-hair's price tag is
    // left out as well when there is no scale.
    ZkKLinePainter candles(zeros.get(), true, 1, 0, 300, 0.08);
    const QImage image = render(candles, 600, 300);
    EXPECT_FALSE(candles.hasRange());
    EXPECT_TRUE(lacksColours(image, { up, dn, flat, tagColor }));
    EXPECT_TRUE(candles.priceLabels().isEmpty());

    // MACD over unchanged closes: the lines lie on the plot's middle line.
    QList<KLineInfo> still = flatBars(40, 10);
    // Unchanged closes make the three MACD values 0. The range then has equal bounds and y falls
    // to the middle, 20 + 110 / 2 = 75.
    ZkDataUtil::calculate(still);
    const auto stillInfo = param(still);
    ZkKLineIndexPainter macd(stillInfo.get(), false, 1, 0, 0, ZkKLineVolType::MACD);
    const QImage macdImage = render(macd, 600, 150);
    // Rows 20 and 130 bound the plot and are left out, since they may carry the frame.
    for (int y = 21; y < 129; ++y) {
        const bool onMiddle = y >= 20 + 55 - 1 && y <= 20 + 55 + 1;
        if (!onMiddle) {
            EXPECT_EQ(macdImage.pixelColor(300, y).alpha(), 0) << y;
        }
    }
    // A line centred on y = 75 can share its coverage between rows 74 and 75, so their alphas are
    // added.
    EXPECT_GT(macdImage.pixelColor(300, 75).alpha() + macdImage.pixelColor(300, 74).alpha(), 200);

    // A NaN close (a bad quote) draws as 0 and the rest of the window still draws.
    QList<KLineInfo> bars = waveBars(60);
    // 53 of the 60 bars fit, so the window starts at bar 7 and bars 50 and 51 are in view. The
    // values are spoilt after the averages were calculated, so the damage stays in these fields.
    bars[50].close = std::numeric_limits<double>::quiet_NaN();
    bars[50].ma5 = std::numeric_limits<double>::infinity();
    bars[51].macd = std::numeric_limits<double>::quiet_NaN();
    const auto bad = param(bars);
    ZkKLinePainter painterBad(bad.get(), true, 1, 0, 300, 0.08);
    render(painterBad, 600, 300);
    EXPECT_TRUE(std::isfinite(painterBad.maxValue()));
    EXPECT_TRUE(std::isfinite(painterBad.minValue()));
    for (auto kind :
         { ZkKLineVolType::MACD, ZkKLineVolType::KDJ, ZkKLineVolType::BOLL, ZkKLineVolType::RSI }) {
        ZkKLineIndexPainter index(bad.get(), true, 1, 0, 300, kind);
        render(index, 600, 150);
        EXPECT_TRUE(std::isfinite(index.maxValue()) && std::isfinite(index.minValue()));
    }

    // Fewer than two bars: nothing at all.
    const auto one = param(flatBars(1, 10));
    ZkKLinePainter single(one.get(), true, 1, 0, 300, 0.08);
    const QImage empty = render(single, 600, 300);
    // Not even the frame or grid may be drawn, so the image must equal an untouched canvas.
    EXPECT_EQ(empty, canvas(600, 300));
}

// The panes keep their fonts and metrics per pixel size; an application font change must reach
// the next paint (a stale cache would size tags and place labels by the old font).
TEST(KLinePaneStyleFonts, KeptMetricsFollowTheApplicationFont)
{
    // The application font is shared by the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const QFont original = QGuiApplication::font();
    const QString text = QStringLiteral("2024/01/05 10:35 12.345");
    // A default QFont takes the application font of the moment, so this measures without anything
    // the panes have kept.
    auto fresh = [](int pixelSize) {
        QFont font;
        font.setPixelSize(pixelSize);
        return QFontMetricsF(font);
    };
    const double before = KLinePaneStyle::tagWidth(text);
    EXPECT_DOUBLE_EQ(before, fresh(10).horizontalAdvance(text) + 10);

    // Another installed family that sets this text at another width.
    QString other;
    for (const QString &family : QFontDatabase::families()) {
        QFont font(family);
        font.setPixelSize(10);
        // A different name is not enough: two families can set the text equally wide, and the
        // inequality check below would then fail.
        if (QFontMetricsF(font).horizontalAdvance(text) + 10 != before) {
            other = family;
            break;
        }
    }
    if (other.isEmpty())
        GTEST_SKIP() << "one font family only";
    QGuiApplication::setFont(QFont(other));
    EXPECT_NE(KLinePaneStyle::tagWidth(text), before);
    // A tag is the text's width at 10 px plus 10 px of padding, now measured in the new family.
    EXPECT_DOUBLE_EQ(KLinePaneStyle::tagWidth(text), fresh(10).horizontalAdvance(text) + 10);
    EXPECT_EQ(KLinePaneStyle::font(14).family(), QFont(other).family());
    EXPECT_DOUBLE_EQ(KLinePaneStyle::metrics(14).height(), fresh(14).height());
    QGuiApplication::setFont(original);
    // Switching back must refresh the kept metrics too, not just the first change.
    EXPECT_DOUBLE_EQ(KLinePaneStyle::tagWidth(text), before);
}
