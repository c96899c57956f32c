// K-line chart: parsing the bar texts, the indicators, the first paint of the three panes and
// the paint per drag, wheel and hover event, beside a bare QPainter loop that draws the same
// visible candles, wicks and volume bars into an image of the same size (1920 × 1080).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "kline_chart/kline_geometry.h"
#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_kline_chart.h"
#include "kline_chart/zk_kline_index_painter.h"
#include "kline_chart/zk_kline_painter.h"
#include "kline_chart/zk_kline_vol_painter.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Bar records as the server sends them, newest first. Each bar is a function of its age (0 for
// the newest), so every list ends in the same bars: a 200-bar and a 50,000-bar chart show the
// same candles at the same zoom and scroll position, and their paints compare like with like.
const QStringList &barTexts(int count)
{
    static std::map<int, QStringList> cache;
    auto found = cache.find(count);
    if (found != cache.end())
        return found->second;
    QStringList texts;
    texts.reserve(count);
    constexpr int kNewest = 100000;
    const QDateTime first(QDate(2020, 1, 2), QTime(10, 0));
    // A smooth walk: the sum of the steps close += 0.3 sin(0.37 t) + 0.05 sin(0.011 t).
    auto closeAt = [](int t) {
        return 25 - 0.3 / 0.37 * std::cos(0.37 * t) - 0.05 / 0.011 * std::cos(0.011 * t);
    };
    for (int age = 0; age < count; ++age) {
        const int t = kNewest - age;
        const double open = closeAt(t - 1);
        const double close = closeAt(t);
        const double high = std::max(open, close) + 0.12;
        const double low = std::min(open, close) - 0.09;
        texts.append(
            QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                .arg(close, 0, 'f', 3)
                .arg(high, 0, 'f', 3)
                .arg(low, 0, 'f', 3)
                .arg(open, 0, 'f', 3)
                .arg(100000 + (t * 7919) % 900000)
                .arg(first.addSecs(300LL * t).toString(QStringLiteral("yyyyMMddHHmmss"))));
    }
    return cache.emplace(count, texts).first->second;
}

std::shared_ptr<KLineChartParamInfo> paramInfo(int count)
{
    static std::map<int, std::shared_ptr<KLineChartParamInfo>> cache;
    auto found = cache.find(count);
    if (found != cache.end())
        return found->second;
    auto info = std::make_shared<KLineChartParamInfo>();
    info->kLineList = *ZkDataUtil::parseKLineList(barTexts(count));
    ZkDataUtil::calculate(info->kLineList);
    info->selectedType = 2;
    return cache.emplace(count, info).first->second;
}

QImage frame()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

struct Chart
{
    std::unique_ptr<ZkKLineChart> chart;
    QImage image = frame();

    explicit Chart(int count)
    {
        chart = std::make_unique<ZkKLineChart>(paramInfo(count), ZkKLineChart::Options());
        chart->resize(kWidth, kHeight);
        chart->show();
        QApplication::processEvents();
    }
    void paint() { chart->render(&image); }
};

void BM_Parse(benchmark::State &state)
{
    const QStringList &texts = barTexts(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ZkDataUtil::parseKLineList(texts));
}

void BM_Calculate(benchmark::State &state)
{
    QList<KLineInfo> bars = paramInfo(int(state.range(0)))->kLineList;
    for (auto _ : state) {
        ZkDataUtil::calculate(bars);
        benchmark::ClobberMemory();
    }
}

// Takes the pointer off the chart: a window shown under the pointer gets an enter event, and
// the first paint is measured without the cross-hair.
void leave(ZkKLineChart *chart)
{
    for (QWidget *pane : { chart->candlePane(), chart->volumePane(), chart->indexPane() }) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(pane, &event);
    }
    QCoreApplication::processEvents();
    if (chart->isHover())
        std::abort();
}

// A new chart on the bars, laid out and painted once without a cross-hair (every layer drawn
// straight onto the panes).
void BM_FirstPaint(benchmark::State &state)
{
    const auto info = paramInfo(int(state.range(0)));
    QImage image = frame();
    for (auto _ : state) {
        // Building and laying out the widgets is not painting: only the first render counts.
        state.PauseTiming();
        auto chart = std::make_unique<ZkKLineChart>(info, ZkKLineChart::Options());
        chart->resize(kWidth, kHeight);
        chart->show();
        QCoreApplication::processEvents();
        leave(chart.get());
        state.ResumeTiming();
        chart->render(&image);
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
    }
}

// What the first paint of the chart draws (the three panes without a cross-hair, MACD below),
// drawn with plain QPainter calls straight into the image: the same frames and dashed grids,
// the same candles, wicks, volume and MACD bars, the same antialiased MA5/MA10/MA30 and
// DIFF/DEA lines and the same labels and top texts, formatted here from the bars. It is the
// floor the chart's paint is measured against.
void BM_BareLoop(benchmark::State &state)
{
    const auto info = paramInfo(int(state.range(0)));
    const QList<KLineInfo> &bars = info->kLineList;
    const double candleHeight = kHeight - 270;
    const double volHeight = 120;
    const double indexHeight = 150;
    const double plot = kWidth - 70;
    const KLineGeometry::Window w = KLineGeometry::visibleWindow(int(bars.size()), kWidth, 1, 0);
    const QColor frameColor(0x33, 0x3a, 0x45), labelColor(0x8a, 0x93, 0xa0);
    const QColor up = QColor::fromRgba(0xFFFB5B51), down = QColor::fromRgba(0xFF27BB81);
    const QColor lineColors[] = { QColor::fromRgba(0xFF795548), QColor::fromRgba(0xFF2196F3),
                                  QColor::fromRgba(0xFF9C27B0) };
    QFont labelFont, topFont;
    labelFont.setPixelSize(14);
    topFont.setPixelSize(12);
    QImage image = frame();
    auto frameAndGrid = [&](QPainter &p, double height, bool horizontal) {
        p.setPen(QPen(frameColor, 1));
        p.drawRect(QRectF(10.5, 0.5, plot - 1, height - 1));
        QList<QLineF> dashes;
        if (horizontal)
            for (double y : { height / 2, height / 4, 3 * height / 4 })
                for (double b = 0; b < plot - 10; b += 10)
                    dashes.append(QLineF(b + 15, y, b + 20, y));
        for (double x : { plot / 2 + 10, plot / 4 + 10, 3 * plot / 4 + 10 })
            for (double c = 0; c < height - 10; c += 10)
                dashes.append(QLineF(x, c + 5, x, c + 10));
        p.drawLines(dashes);
    };
    // The average lines leave out bars without a value yet, as the chart does.
    auto line = [&](QPainter &p, double KLineInfo::*field, auto &&y, const QColor &color,
                    bool skipZero) {
        QList<QPointF> points;
        for (int i = 0; i < w.count; ++i)
            if (const double value = bars[w.start + i].*field; value != 0 || !skipZero)
                points.append(QPointF(w.centre(i), y(value)));
        p.setPen(QPen(color, 1));
        p.drawPolyline(points.constData(), int(points.size()));
    };
    const QBrush background = QApplication::palette().window();
    for (auto _ : state) {
        QPainter p(&image);
        // The window background, as the chart's render fills it first.
        p.fillRect(image.rect(), background);
        // Candle pane.
        double max = 0, min = 1e18;
        for (int i = w.start; i < w.start + w.count; ++i) {
            max = std::max(max, bars[i].high);
            min = std::min(min, bars[i].low);
        }
        const double margin = (max - min) * 0.08;
        max += margin;
        min -= margin;
        auto y = [&](double v) { return candleHeight * (1 - (v - min) / (max - min)); };
        frameAndGrid(p, candleHeight, true);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < w.count; ++i) {
            const KLineInfo &bar = bars[w.start + i];
            const QColor &color = bar.close >= bar.open ? up : down;
            const double x = w.centre(i);
            p.fillRect(QRectF(x - 4.25, std::min(y(bar.open), y(bar.close)), 8.5,
                              std::abs(y(bar.open) - y(bar.close)) + 1),
                       color);
            p.fillRect(QRectF(x - 0.75, y(bar.high), 1.5, y(bar.low) - y(bar.high) + 1), color);
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        line(p, &KLineInfo::ma5, y, lineColors[0], true);
        line(p, &KLineInfo::ma10, y, lineColors[1], true);
        line(p, &KLineInfo::ma30, y, lineColors[2], true);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(labelFont);
        p.setPen(labelColor);
        p.drawText(QPointF(plot + 15, 18), QString::number(max, 'f', 2));
        p.drawText(QPointF(plot + 15, candleHeight / 2 + 5), QString::number((max + min) / 2, 'f', 2));
        p.drawText(QPointF(plot + 15, candleHeight - 7), QString::number(min, 'f', 2));
        const KLineInfo &last = bars.last();
        p.setFont(topFont);
        p.drawText(QPointF(15, 16), QStringLiteral("MA5：%1  MA10：%2  MA30：%3  ")
                                        .arg(QString::number(last.ma5, 'f', 2),
                                             QString::number(last.ma10, 'f', 2),
                                             QString::number(last.ma30, 'f', 2)));

        // Volume pane.
        p.translate(0, candleHeight);
        p.drawText(QPointF(12, 14), QStringLiteral("VOL：") + QString::number(last.volume));
        p.translate(0, 20);
        double maxVol = 0;
        for (int i = w.start; i < w.start + w.count; ++i)
            maxVol = std::max(maxVol, double(bars[i].volume));
        const double v = volHeight - 20;
        frameAndGrid(p, v, false);
        p.setFont(labelFont);
        p.setPen(labelColor);
        p.drawText(QPointF(plot + 15, 13), QString::number(maxVol, 'f', 0));
        p.drawText(QPointF(plot + 15, v - 4), QStringLiteral("0"));
        for (int i = 0; i < w.count; ++i) {
            const KLineInfo &bar = bars[w.start + i];
            const double top = v * (1 - bar.volume / maxVol);
            p.fillRect(QRectF(10 + i * w.slot, top, w.slot - 1, v - top),
                       bar.close >= bar.open ? up : down);
        }

        // MACD pane.
        p.translate(0, v);
        const double q = indexHeight - 40;
        double hi = -1e18, lo = 1e18;
        for (int i = w.start; i < w.start + w.count; ++i)
            for (double value : { bars[i].macd, bars[i].dif, bars[i].dea }) {
                hi = std::max(hi, value);
                lo = std::min(lo, value);
            }
        auto iy = [&](double value) { return 20 + q * (1 - (value - lo) / (hi - lo)); };
        p.setFont(topFont);
        p.drawText(QPointF(12, 14), QStringLiteral("MACD：%1  ").arg(last.macd, 0, 'f', 2));
        p.drawText(QPointF(90, 14), QStringLiteral("DIFF：%1  ").arg(last.dif, 0, 'f', 2));
        p.drawText(QPointF(170, 14), QStringLiteral("DEA：%1  ").arg(last.dea, 0, 'f', 2));
        p.setFont(labelFont);
        const QString dateFormat = QStringLiteral("yyyy/MM/dd HH:mm");
        p.drawText(QPointF(12, q + 33),
                   QDateTime::fromMSecsSinceEpoch(bars[w.start].time).toString(dateFormat));
        p.drawText(QPointF(plot - 110, q + 33),
                   QDateTime::fromMSecsSinceEpoch(bars[w.start + w.count - 1].time)
                       .toString(dateFormat));
        p.translate(0, 20);
        frameAndGrid(p, q, false);
        p.translate(0, -20);
        const double zero = iy(0);
        p.drawLine(QLineF(10, zero, plot + 10, zero));
        QList<QLineF> rising, falling;
        for (int i = 0; i < w.count; ++i) {
            const double macd = bars[w.start + i].macd;
            (macd > 0 ? rising : falling).append(QLineF(w.centre(i), iy(macd), w.centre(i), zero));
        }
        p.setPen(QPen(up, 1));
        p.drawLines(rising);
        p.setPen(QPen(down, 1));
        p.drawLines(falling);
        p.setRenderHint(QPainter::Antialiasing, true);
        line(p, &KLineInfo::dif, iy, lineColors[0], false);
        line(p, &KLineInfo::dea, iy, lineColors[1], false);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(labelColor);
        p.drawText(QPointF(plot + 15, 33), QString::number(hi, 'f', 2));
        p.drawText(QPointF(plot + 15, q + 16), QString::number(lo, 'f', 2));
    }
}

void setScale(ZkKLineChart *chart, double scale)
{
    QWidget *pane = chart->candlePane();
    while (std::abs(chart->scale() - scale) > 1e-9) {
        const QPointF at(100, 50);
        QWheelEvent event(at, at, QPoint(), QPoint(0, chart->scale() < scale ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane, &event);
    }
}

void send(QWidget *pane, QEvent::Type type, double x, Qt::MouseButtons buttons,
          Qt::MouseButton button = Qt::NoButton)
{
    const QPointF at(x, 50);
    QMouseEvent event(type, at, pane->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pane, &event);
}

// One drag step of one slot, back and forth, each moving the window, then the repaint.
void BM_DragPaint(benchmark::State &state)
{
    Chart c(int(state.range(1)));
    const double scale = state.range(0) / 10.0;
    setScale(c.chart.get(), scale);
    QWidget *pane = c.chart->candlePane();
    const double slot = 10 * scale;
    send(pane, QEvent::MouseButtonPress, 500, Qt::LeftButton, Qt::LeftButton);
    send(pane, QEvent::MouseMove, 500 + 2 * slot + 20, Qt::LeftButton);
    c.paint();
    double x = 500 + 2 * slot + 20;
    int step = 0;
    for (auto _ : state) {
        x += (step++ % 2 == 0) ? slot : -slot;
        send(pane, QEvent::MouseMove, x, Qt::LeftButton);
        c.paint();
    }
    send(pane, QEvent::MouseButtonRelease, x, Qt::NoButton, Qt::LeftButton);
}

// One wheel step in and out around the scale, then the repaint.
void BM_WheelPaint(benchmark::State &state)
{
    Chart c(int(state.range(1)));
    const double scale = state.range(0) / 10.0;
    setScale(c.chart.get(), scale);
    QWidget *pane = c.chart->candlePane();
    const int first = scale >= 2.2 ? -120 : 120;
    int step = 0;
    c.paint();
    for (auto _ : state) {
        const QPointF at(300, 50);
        QWheelEvent event(at, at, QPoint(), QPoint(0, (step++ % 2 == 0) ? first : -first),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane, &event);
        c.paint();
    }
}

// A hover move between two bars, then the repaint over the cached layers.
void BM_HoverPaint(benchmark::State &state)
{
    Chart c(int(state.range(1)));
    setScale(c.chart.get(), state.range(0) / 10.0);
    QWidget *pane = c.chart->candlePane();
    QEnterEvent enter(QPointF(600, 50), QPointF(600, 50), QPointF(600, 50));
    QApplication::sendEvent(pane, &enter);
    c.paint();
    int step = 0;
    for (auto _ : state) {
        send(pane, QEvent::MouseMove, (step++ % 2 == 0) ? 640 : 600, Qt::NoButton);
        c.paint();
    }
}

// The same hover frame painted in full by the three painters, without the cached layers.
void BM_HoverFullRepaint(benchmark::State &state)
{
    const auto info = paramInfo(int(state.range(0)));
    QImage image = frame();
    const double candleHeight = kHeight - 270;
    const QBrush background = QApplication::palette().window();
    int step = 0;
    for (auto _ : state) {
        const double crossX = (step++ % 2 == 0) ? 640 : 600;
        QPainter painter(&image);
        // The window background, as the chart's render fills it first.
        painter.fillRect(image.rect(), background);
        ZkKLinePainter candles(info.get(), true, 1, 0, crossX, 0.08);
        candles.paint(painter, QSizeF(kWidth, candleHeight));
        painter.translate(0, candleHeight);
        ZkKLineVolPainter volume(info.get(), true, 1, 0, crossX - 10);
        volume.paint(painter, QSizeF(kWidth, 120));
        painter.translate(0, 120);
        ZkKLineIndexPainter index(info.get(), true, 1, 0, crossX - 10, ZkKLineVolType::MACD);
        index.paint(painter, QSizeF(kWidth, 150));
    }
}

// At scale 0.5 a 1,920-px pane holds 370 bars: 200 bars do not fill it (the window cannot
// move, a drag repaints the same 200 bars), so 1,000 bars, which fill it like 50,000, are the
// like-for-like reference there.
void eventArgs(benchmark::internal::Benchmark *b)
{
    for (int scale : { 5, 10, 22 }) {
        for (int bars : { 200, 50000 })
            b->Args({ scale, bars });
        if (scale == 5)
            b->Args({ scale, 1000 });
    }
}

} // namespace

BENCHMARK(BM_Parse)->Arg(200)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculate)->Arg(200)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaint)->Arg(200)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)->Arg(200)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragPaint)->Apply(eventArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelPaint)->Apply(eventArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverPaint)->Apply(eventArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverFullRepaint)->Arg(200)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedPrefs::useMemoryStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
