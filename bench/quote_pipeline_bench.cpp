// Quote pipeline: from received bytes to delivered EventMarket, beside the raw protobuf parse
// of the same frames and the check of impossible figures alone, and the longest event-loop
// stall while a burst is handled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>
#include <QtEndian>

#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/quote_scrub.h"

namespace {

constexpr int kFrames = 10000;

struct Stream
{
    QByteArray bytes;
    QList<QByteArray> payloads;
};

// Quotes as the server sends them: five-level books, a time stamp, prices and volumes.
const Stream &stream()
{
    static const Stream s = [] {
        Stream out;
        QRandomGenerator random(7);
        for (int i = 0; i < kFrames; ++i) {
            HqMsgReq message;
            YsHqInfo *info = message.mutable_yshqinfo();
            const double price = 10 + random.bounded(90.0);
            info->set_contractno1(
                QStringLiteral("%1_XHKG").arg(i % 500, 5, 10, QChar('0')).toStdString());
            info->set_tapidtstamp("2026-12-14 10:15:30.123");
            info->set_qlastprice(price);
            info->set_qopeningprice(price * 0.99);
            info->set_qhighprice(price * 1.02);
            info->set_qlowprice(price * 0.98);
            info->set_qpreclosingprice(price * 0.995);
            info->set_qchangevalue(price * 0.005);
            info->set_qchangerate(0.5);
            info->set_qtotalqty(qint64(random.bounded(10000000)));
            info->set_qtotalturnover(price * 1e6);
            info->set_qlastqty(300);
            for (int level = 1; level <= 5; ++level) {
                info->add_qbidprice(price - 0.01 * level);
                info->add_qbidqty(qint64(random.bounded(1, 100)) * 100);
                info->add_qaskprice(price + 0.01 * level);
                info->add_qaskqty(qint64(random.bounded(1, 100)) * 100);
            }
            const QByteArray payload = QByteArray::fromStdString(message.SerializeAsString());
            out.payloads.append(payload);
            out.bytes += ByteUtils::packageRaw2(payload);
        }
        return out;
    }();
    return s;
}

void drainUntil(const int &delivered, int wanted)
{
    while (delivered < wanted)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void BM_RawParse(benchmark::State &state)
{
    const auto &payloads = stream().payloads;
    for (auto _ : state) {
        for (const QByteArray &payload : payloads) {
            HqMsgReq message;
            message.ParseFromArray(payload.constData(), int(payload.size()));
            benchmark::DoNotOptimize(message);
        }
    }
    state.SetItemsProcessed(state.iterations() * payloads.size());
}

// The check of impossible figures alone, over quotes just decoded (all sound, as nearly every
// quote of a feed is). The socket checks a quote right after decoding it, while it is in the
// cache: a few hundred quotes are checked over and over, not ten thousand from memory.
void BM_Scrub(benchmark::State &state)
{
    constexpr qsizetype kHot = 256;
    std::vector<YsHqInfo> quotes;
    for (const QByteArray &payload : stream().payloads.first(kHot)) {
        HqMsgReq message;
        message.ParseFromArray(payload.constData(), int(payload.size()));
        quotes.push_back(message.yshqinfo());
    }
    for (auto _ : state) {
        for (YsHqInfo &quote : quotes) {
            scrubQuote(quote);
            benchmark::DoNotOptimize(quote);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(quotes.size()));
}

void BM_Pipeline(benchmark::State &state)
{
    const QByteArray &bytes = stream().bytes;
    const qsizetype chunk = state.range(0);
    MQSocketManager manager;
    int delivered = 0;
    auto sub = eventbus().on<EventMarket>([&](const EventMarket &e) {
        benchmark::DoNotOptimize(e.info->qlastprice());
        ++delivered;
    });
    for (auto _ : state) {
        delivered = 0;
        for (qsizetype at = 0; at < bytes.size(); at += chunk)
            manager.socketOnMessage(
                QByteArrayView(bytes).sliced(at, qMin(chunk, bytes.size() - at)));
        drainUntil(delivered, kFrames);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// One read holding the whole burst, handled while a 1 ms timer measures the event loop.
void BM_BurstStall(benchmark::State &state)
{
    const QByteArray &bytes = stream().bytes;
    MQSocketManager manager;
    int delivered = 0;
    auto sub = eventbus().on<EventMarket>([&](const EventMarket &) { ++delivered; });
    std::vector<double> stalls;
    for (auto _ : state) {
        delivered = 0;
        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longest = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = qMax(longest, now - lastTick);
            lastTick = now;
        });
        ticker.start(1);
        clock.start();
        QTimer::singleShot(0, [&] { manager.socketOnMessage(bytes); });
        drainUntil(delivered, kFrames);
        // One more tick closes the last gap.
        const qint64 before = lastTick;
        while (lastTick == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        ticker.stop();
        stalls.push_back(double(longest) / 1e6);
    }
    // The median run shows the pipeline; the worst run adds what the machine's scheduler did.
    std::sort(stalls.begin(), stalls.end());
    state.counters["stall_ms_median"] = stalls[stalls.size() / 2];
    state.counters["stall_ms_worst"] = stalls.back();
    state.SetItemsProcessed(state.iterations() * kFrames);
}

} // namespace

BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scrub)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Pipeline)->Arg(1)->Arg(1460)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstStall)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SharedPrefs::useMemoryStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
