// Minute chart, offscreen at 1920 × 1080: the paint of the three panes per hover move, a host
// rebuild (ranges and pointer lookup) and a rebuild with its first paint, for days of 242,
// 391 and 1,440 slots full of points.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>

#include "kline_chart/zk_chart_pane.h"
#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// Times a minute chart widget drawn into an image. fullDay() makes the input for a slot count and
// caches it, Chart shows a widget over that data and holds the target image, and each benchmark
// repeats one step: a pointer move and a paint, a data handover, or a handover and a paint. The
// day and the widget are built before the timed loop. main() has to set the platform, application
// and time zone first, because the widgets and the local timestamps depend on them.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Both ends of a session count as slots: 09:30-11:30 and 13:00-15:00 give 121 + 121 = 242, and
// 21:30-23:59 with 00:00-04:00 gives 150 + 241 = 391. A number without a case gets the
// 1,440-minute day.
QString sessionsFor(int slotCount)
{
    switch (slotCount) {
    case 242:
        return QStringLiteral("09:30-11:30|13:00-15:00");
    case 391:
        return QStringLiteral("21:30-23:59|00:00-04:00");
    default:
        return QStringLiteral("00:00-23:59");
    }
}

// A day with one point in every slot.
std::shared_ptr<const MinuteChartParamInfo> fullDay(int slotCount)
{
    static std::map<int, std::shared_ptr<const MinuteChartParamInfo>> cache;
    if (auto found = cache.find(slotCount); found != cache.end())
        return found->second;
    auto info = std::make_shared<MinuteChartParamInfo>();
    info->tradeTime = sessionsFor(slotCount);
    info->minuteMap = ZkDataUtil::buildMinuteMap(info->tradeTime);
    info->totalMinutes = info->minuteMap->slotCount();
    info->preClose = 20;
    QDate day(2024, 1, 5);
    int previous = -1;
    double sum = 0;
    qint64 volumes = 0;
    for (const auto &[minute, slot] : info->minuteMap->entries()) {
        // A minute smaller than the one before means midnight has passed: in the 391-slot day
        // 00:00 (0) follows 23:59 (1439), so the rest is dated 6 January.
        if (minute < previous)
            day = day.addDays(1);
        previous = minute;
        const int i = int(info->minuteList.size());
        MinuteInfo p;
        p.time = QDateTime(day, QTime(minute / 60, minute % 60)).toMSecsSinceEpoch();
        p.price = 20 + std::sin(i * 0.03) + 0.2 * std::sin(i * 0.7);
        p.volume = 10000 + (qint64(i) * 7919) % 500000;
        sum += p.price * p.volume;
        volumes += p.volume;
        // Running volume-weighted mean; each volume is at least 10,000, so the divisor is not zero
        // even at the first point.
        p.avgPrice = sum / volumes;
        p.change = p.price - 20;
        p.changePercent = p.change / 20 * 100;
        info->minuteList.append(p);
    }
    ZkDataUtil::calcMinuteRSI(info->minuteList);
    return cache.emplace(slotCount, info).first->second;
}

struct Chart
{
    std::unique_ptr<ZkMinuteLineChart> chart;
    QImage image { kWidth, kHeight, QImage::Format_ARGB32_Premultiplied };

    explicit Chart(int slotCount)
    {
        image.fill(Qt::black);
        chart
            = std::make_unique<ZkMinuteLineChart>(fullDay(slotCount), ZkMinuteLineChart::Options());
        chart->resize(kWidth, kHeight);
        chart->show();
        // Delivers the events queued by showing and resizing, so that they do not land in the
        // timed loop.
        QApplication::processEvents();
    }
    void paint() { chart->render(&image); }
};

void moveTo(QWidget *pane, double x)
{
    const QPointF at(x, 50);
    QMouseEvent event(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &event);
}

void BM_HoverRepaint(benchmark::State &state)
{
    Chart c(int(state.range(0)));
    QWidget *pane = c.chart->pricePane();
    QEnterEvent enter(QPointF(900, 50), QPointF(900, 50), QPointF(900, 50));
    QApplication::sendEvent(pane, &enter);
    c.paint();
    int step = 0;
    for (auto _ : state) {
        // The pointer entered at 900, so starting with 940 makes the first move change the
        // position, as the later ones do.
        moveTo(pane, (step++ % 2 == 0) ? 940 : 900);
        c.paint();
    }
}

void BM_HostRebuild(benchmark::State &state)
{
    Chart c(int(state.range(0)));
    const auto info = fullDay(int(state.range(0)));
    for (auto _ : state)
        c.chart->setParamInfo(info);
}

void BM_RebuildAndFirstPaint(benchmark::State &state)
{
    Chart c(int(state.range(0)));
    const auto info = fullDay(int(state.range(0)));
    for (auto _ : state) {
        c.chart->setParamInfo(info);
        c.paint();
    }
}

} // namespace

BENCHMARK(BM_HoverRepaint)->Arg(242)->Arg(391)->Arg(1440)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostRebuild)->Arg(242)->Arg(391)->Arg(1440)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildAndFirstPaint)->Arg(242)->Arg(391)->Arg(1440)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so this must come earlier; a value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedPrefs::useMemoryStore();
    // The sample days are Hong Kong wall-clock times.
    qputenv("TZ", "HKT-8");
    // POSIX counts the offset westward, so -8 means eight hours ahead of UTC; fullDay() converts
    // its local times after this.
    tzset();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
