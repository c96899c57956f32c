// The stock page's tick list offscreen with the list visible: the cost of one new trade at
// the front of a list of 100, 10,000 and 100,000 trades (model insert and view layout, then
// the frame that paints it), and the paint of the visible rows alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>

#include "pages/stock/qx_stock_detail_view.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

constexpr int kDecimals = 2;
constexpr double kPreClose = 10;
// The list is cut back to its size (outside the timing) after 1 % of its size in new trades,
// and at least every 20.
int trimEvery(int size) { return std::max(20, size / 100); }

StockDetailInfo tick(int n)
{
    return { QStringLiteral("2026-12-14 10:%1:%2")
                 .arg((n / 60) % 60, 2, 10, QLatin1Char('0'))
                 .arg(n % 60, 2, 10, QLatin1Char('0')),
             double(100 * (1 + n % 9)), kPreClose + (n % 21 - 10) / 100.0 };
}

struct TickList
{
    QList<StockDetailInfo> ticks;
    QxStockDetailView view;

    explicit TickList(int size)
    {
        fill(size);
        view.resize(320, 600);
        view.show();
        view.build(&ticks, kDecimals, kPreClose);
        QCoreApplication::processEvents();
    }
    void fill(int size)
    {
        ticks.clear();
        ticks.reserve(size + trimEvery(size));
        for (int i = 0; i < size; ++i)
            ticks.append(tick(i));
    }
    // The view reads the list afresh (a reset, as for another instrument).
    void rebuild(int size)
    {
        view.build(nullptr, kDecimals, kPreClose);
        fill(size);
        view.build(&ticks, kDecimals, kPreClose);
        QCoreApplication::processEvents();
    }
    // What the page does for one pushed trade: the controller prepends, the view is told.
    void add(int n)
    {
        ticks.prepend(tick(n));
        view.build(&ticks, kDecimals, kPreClose);
    }
    // The next frame: the view's deferred layout (a zero timer) and the paint it asks for.
    void frame()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
};

void BM_AddTick(benchmark::State &state)
{
    const int size = int(state.range(0));
    TickList list(size);
    int n = size;
    int sinceTrim = 0;
    for (auto _ : state) {
        list.add(n++);
        list.frame();
        if (++sinceTrim == trimEvery(size)) {
            state.PauseTiming();
            list.rebuild(size);
            sinceTrim = 0;
            state.ResumeTiming();
        }
    }
    state.counters["rows"] = double(list.view.model()->rowCount());
}

void BM_PaintVisibleRows(benchmark::State &state)
{
    TickList list(int(state.range(0)));
    QWidget *viewport = list.view.listView()->viewport();
    for (auto _ : state)
        viewport->repaint();
    const auto [first, last] = list.view.listView()->visibleRows();
    state.counters["visible_rows"] = double(last - first);
}

} // namespace

BENCHMARK(BM_AddTick)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintVisibleRows)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedPrefs::useMemoryStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
