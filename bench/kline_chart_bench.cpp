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
#include <cmath>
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

// Bar records as the server sends them, newest first.
const QStringList &barTexts(int count)
{
    static std::map<int, QStringList> cache;
    auto found = cache.find(count);
    if (found != cache.end())
        return found->second;
    QStringList texts;
    texts.reserve(count);
    const QDateTime first(QDate(2020, 1, 2), QTime(10, 0));
    double close = 20;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        close = std::max(1.0, close + std::sin(i * 0.37) * 0.3 + std::sin(i * 0.011) * 0.05);
        const double high = std::max(open, close) + 0.12;
        const double low = std::min(open, close) - 0.09;
        texts.prepend(
            QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                .arg(close, 0, 'f', 3)
                .arg(high, 0, 'f', 3)
                .arg(low, 0, 'f', 3)
                .arg(open, 0, 'f', 3)
                .arg(100000 + (i * 7919) % 900000)
                .arg(first.addSecs(300LL * i).toString(QStringLiteral("yyyyMMddHHmmss"))));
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

// A new chart on the bars, laid out and painted once (every layer drawn).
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
        state.ResumeTiming();
        chart->render(&image);
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
    }
}

// The same visible candles, wicks and volume bars with nothing but QPainter.
void BM_BareLoop(benchmark::State &state)
{
    const auto info = paramInfo(int(state.range(0)));
    const QList<KLineInfo> &bars = info->kLineList;
    const double candleHeight = kHeight - 270;
    const KLineGeometry::Window w = KLineGeometry::visibleWindow(int(bars.size()), kWidth, 1, 0);
    QImage image = frame();
    for (auto _ : state) {
        QPainter painter(&image);
        double max = 0, min = 1e18, maxVol = 0;
        for (int i = w.start; i < w.start + w.count; ++i) {
            max = std::max(max, bars[i].high);
            min = std::min(min, bars[i].low);
            maxVol = std::max(maxVol, double(bars[i].volume));
        }
        auto y = [&](double v) { return candleHeight * (1 - (v - min) / (max - min)); };
        for (int i = 0; i < w.count; ++i) {
            const KLineInfo &bar = bars[w.start + i];
            const QColor color = bar.close >= bar.open ? Qt::red : Qt::green;
            const double x = w.centre(i);
            painter.fillRect(QRectF(x - 4.25, std::min(y(bar.open), y(bar.close)), 8.5,
                                    std::abs(y(bar.open) - y(bar.close)) + 1),
                             color);
            painter.fillRect(QRectF(x - 0.75, y(bar.high), 1.5, y(bar.low) - y(bar.high) + 1),
                             color);
            const double top = 100 * (1 - bar.volume / maxVol);
            painter.fillRect(QRectF(10 + i * 10, candleHeight + 20 + top, 9, 100 - top), color);
        }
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
    int step = 0;
    for (auto _ : state) {
        const double crossX = (step++ % 2 == 0) ? 640 : 600;
        QPainter painter(&image);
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

void eventArgs(benchmark::internal::Benchmark *b)
{
    for (int scale : { 5, 10, 22 })
        for (int bars : { 200, 50000 })
            b->Args({ scale, bars });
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
