// Reading bar records and computing every indicator, beside the tail recomputation that a
// live quote folded into the last bar needs.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_indicator_tail.h"

namespace {

// Bar records newest first, as the server lists them.
QStringList records(int count)
{
    // The fixed seed gives the same bars on every run, so timings stay comparable.
    QRandomGenerator random(7);
    QStringList list;
    double close = 20;
    QDateTime time(QDate(2024, 1, 5), QTime(9, 30));
    for (int i = 0; i < count; ++i) {
        // bounded(200) yields 0 to 199, a step of -0.100 to +0.099: a draw of 150 moves 20 to
        // 20.05. The floor of 1.0 keeps prices positive.
        close = std::max(1.0, close + (random.bounded(200) - 100) / 1000.0);
        const double high = close + random.bounded(50) / 1000.0;
        const double low = close - random.bounded(50) / 1000.0;
        // Time runs forward through the loop, so prepending leaves the latest bar first.
        list.prepend(QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                         .arg(close, 0, 'f', 3)
                         .arg(high, 0, 'f', 3)
                         .arg(low, 0, 'f', 3)
                         .arg(close, 0, 'f', 3)
                         .arg(random.bounded(100000))
                         .arg(time.toString(QStringLiteral("yyyyMMddHHmmss"))));
        time = time.addSecs(60);
    }
    return list;
}

void BM_ParseAndCalculate(benchmark::State &state)
{
    const QStringList reply = records(int(state.range(0)));
    for (auto _ : state) {
        // Parsing anew in each pass puts both the parsing and the calculation inside the timing.
        std::optional<QList<KLineInfo>> bars = ZkDataUtil::parseKLineList(reply);
        ZkDataUtil::calculate(*bars);
        benchmark::DoNotOptimize(bars->data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Calculate(benchmark::State &state)
{
    // Parsed once, ahead of the loop, so only the calculation is timed.
    QList<KLineInfo> bars = *ZkDataUtil::parseKLineList(records(int(state.range(0))));
    for (auto _ : state) {
        ZkDataUtil::calculate(bars);
        benchmark::DoNotOptimize(bars.data());
    }
}

void BM_TailAfterOneQuote(benchmark::State &state)
{
    QList<KLineInfo> bars = *ZkDataUtil::parseKLineList(records(int(state.range(0))));
    ZkIndicatorTail tail;
    // The untimed full pass fills the indicators once; the loop then pays only for the tail.
    tail.calculate(bars);
    double price = bars.last().close;
    for (auto _ : state) {
        // The price rises on every pass, so the last bar really changes; raising the high with it
        // keeps high at or above close, and the low needs no update.
        price += 0.001;
        KLineInfo &last = bars.last();
        last.close = price;
        last.high = std::max(last.high, price);
        // Starts at the last index, 199 for 200 bars, because no earlier bar changed.
        tail.recalculateFrom(bars, bars.size() - 1);
        benchmark::DoNotOptimize(bars.data());
    }
}

} // namespace

BENCHMARK(BM_ParseAndCalculate)->Arg(200)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calculate)->Arg(200)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
// Same bar counts as the full calculation, for comparison at equal length, but reported in
// nanoseconds rather than microseconds.
BENCHMARK(BM_TailAfterOneQuote)->Arg(200)->Arg(10000)->Arg(50000)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
