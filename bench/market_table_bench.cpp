// Market quote table: pushed quotes through the controller, the model and the painted table
// to painted cells, with the page offscreen at 1920 × 1080. Reports quotes a second, the cost
// per quote for tables of 200, 5,000 and 20,000 rows, and repaints per frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <vector>

#include "kit/registry.h"
#include "pages/market/market_page.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/painted_table.h"

namespace {

// A reference store of `rows` A-shares.
std::unique_ptr<SplashState> storeOf(int rows)
{
    auto store = std::make_unique<SplashState>();
    for (int i = 0; i < rows; ++i) {
        auto s = std::make_shared<StockInfo>();
        s->code = QString::number(600000 + i);
        s->innerCode = s->code + QStringLiteral("_XSHG");
        s->name = QStringLiteral("测试%1").arg(i);
        s->marketNo = QStringLiteral("101");
        s->type = 3;
        s->lastPrice = 10;
        s->preClosingPrice = 10;
        store->hsStockListMaps.insert(s->innerCode, s);
    }
    return store;
}

std::shared_ptr<const YsHqInfo> quoteFor(const QString &code, int n)
{
    auto info = std::make_shared<YsHqInfo>();
    const double price = 10 + (n % 200) / 100.0;
    info->set_contractno1(code.toStdString());
    info->set_tapidtstamp("2026-12-14 10:15:30.123");
    info->set_qlastprice(price);
    info->set_qpreclosingprice(10);
    info->set_qchangevalue(price - 10);
    info->set_qchangerate((price - 10) * 10);
    info->set_qopeningprice(10);
    info->set_qhighprice(std::max(price, 10.0));
    info->set_qlowprice(std::min(price, 10.0));
    info->set_qtotalqty(100000 + n);
    for (int level = 1; level <= 5; ++level) {
        info->add_qbidprice(price - 0.01 * level);
        info->add_qbidqty(100 * level + n % 7);
        info->add_qaskprice(price + 0.01 * level);
        info->add_qaskqty(100 * level + n % 5);
    }
    return info;
}

struct Bench
{
    std::unique_ptr<SplashState> store;
    MarketLogic *logic = nullptr;
    std::unique_ptr<MarketPage> page;

    explicit Bench(int rows) : store(storeOf(rows))
    {
        kit::Registry::instance().clear();
        auto owned = std::make_unique<MarketLogic>();
        owned->setSplashState(store.get());
        logic = kit::Registry::instance().put<MarketLogic>(std::move(owned));
        page = std::make_unique<MarketPage>();
        page->resize(1920, 1080);
        page->show();
        QCoreApplication::processEvents();
    }
    ~Bench()
    {
        page.reset();
        kit::Registry::instance().clear();
        QCoreApplication::processEvents();
    }
    // Delivers the events as the quote socket does (one batch), then lets the table read and
    // paint what changed, as one frame would.
    void frame(std::vector<EventMarket> events)
    {
        eventbus().fireAll(std::move(events));
        QCoreApplication::sendPostedEvents();
        logic->flushUpdates();
        page->table()->flushChanges();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
};

// Quotes for the rows on screen (all flashing), `batch` quotes a frame.
void BM_VisibleRows(benchmark::State &state)
{
    Bench bench(5000);
    const int batch = int(state.range(0));
    QStringList codes;
    const auto [first, last] = bench.page->table()->visibleRows();
    for (qint64 i = first; i < last; ++i)
        codes << bench.logic->state().stockListMaps.at(i).first;
    const qint64 paintsBefore = bench.page->table()->paintCount();
    int n = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        std::vector<EventMarket> events;
        events.reserve(batch);
        for (int i = 0; i < batch; ++i, ++n)
            events.push_back({ quoteFor(codes[n % codes.size()], n) });
        bench.frame(std::move(events));
        ++frames;
    }
    state.SetItemsProcessed(qint64(state.iterations()) * batch);
    state.counters["rows_on_screen"] = double(codes.size());
    state.counters["repaints_per_frame"]
        = double(bench.page->table()->paintCount() - paintsBefore) / double(frames);
}

// Cost per quote by table size: quotes spread over the window of 60 subscribed rows.
void BM_TableSize(benchmark::State &state)
{
    Bench bench(int(state.range(0)));
    const qint64 window = std::min<qint64>(60, bench.logic->state().rowCount);
    QStringList codes;
    for (qint64 i = 0; i < window; ++i)
        codes << bench.logic->state().stockListMaps.at(i).first;
    int n = 0;
    for (auto _ : state) {
        std::vector<EventMarket> events;
        events.reserve(200);
        for (int i = 0; i < 200; ++i, ++n)
            events.push_back({ quoteFor(codes[n % codes.size()], n) });
        bench.frame(std::move(events));
    }
    state.SetItemsProcessed(qint64(state.iterations()) * 200);
}

// A burst for every one of 5,000 codes (most of them off screen), in one frame.
void BM_BurstAllCodes(benchmark::State &state)
{
    Bench bench(5000);
    std::vector<std::shared_ptr<const YsHqInfo>> quotes;
    for (qint64 i = 0; i < 5000; ++i)
        quotes.push_back(quoteFor(bench.logic->state().stockListMaps.at(i).first, int(i)));
    for (auto _ : state) {
        std::vector<EventMarket> events;
        events.reserve(quotes.size());
        for (const auto &q : quotes)
            events.push_back({ q });
        bench.frame(std::move(events));
    }
    state.SetItemsProcessed(qint64(state.iterations()) * 5000);
}

} // namespace

BENCHMARK(BM_VisibleRows)->Arg(1)->Arg(60)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableSize)->Arg(200)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BurstAllCodes)->Unit(benchmark::kMillisecond);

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
