// The quote socket under a flood: a loopback server in its own thread writes valid quote
// frames as fast as the connection takes them, the socket decodes them into events as the
// screens get them. Counters: the process's peak and final resident memory, the largest
// backlog seen, the decode rate in the first and in the slowest later second, and the number
// of connections the server saw. Beside it, the frame reassembler alone at a steady backlog of
// several sizes: what one more read costs when that much is already waiting.
//
// The bound: the socket holds at most 4 MiB undecoded (its default maxBacklogBytes) plus 1 MiB
// in Qt's read buffer, in storage below 16 MiB, so the process's peak stays within 32 MiB of
// where it started, however long the flood lasts; the decode rate of a later second is not
// below half of the first one's (the machine's other load aside).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/frame_reassembler.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

// One quote frame of 142 bytes: a code, a time stamp, five prices and two volumes.
QByteArray quoteFrame(int i)
{
    HqMsgReq message;
    YsHqInfo *info = message.mutable_yshqinfo();
    info->set_contractno1(QStringLiteral("%1_XHKG").arg(i % 500, 5, 10, QChar('0')).toStdString());
    info->set_tapidtstamp("2026-12-14 10:15:30.123");
    const double price = 10 + (i % 97) * 0.37;
    info->set_qlastprice(price);
    info->set_qopeningprice(price * 0.99);
    info->set_qhighprice(price * 1.02);
    info->set_qlowprice(price * 0.98);
    info->set_qpreclosingprice(price * 0.995);
    info->set_qtotalqty(12345678 + i);
    info->set_qlastqty(300);
    info->set_exchangeid("XHKG-MAIN-BOARD-SEHK");
    info->set_currencyno("HKD");
    return ByteUtils::packageRaw2(QByteArray::fromStdString(message.SerializeAsString()));
}

// About 64 KiB of whole frames.
const QByteArray &frameBlock()
{
    static const QByteArray block = [] {
        QByteArray out;
        for (int i = 0; out.size() < 64 * 1024; ++i)
            out += quoteFrame(i);
        return out;
    }();
    return block;
}

qint64 procStatusKiB(const char *key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Accepts connections one after another on 127.0.0.1 and writes frames to each as fast as it
// takes them, until stopped; a connection the client drops is followed by the next one.
class FloodServer
{
public:
    FloodServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~FloodServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }
    int connections() const { return m_connections; }
    qint64 bytesSent() const { return m_sent; }

private:
    void run()
    {
        const QByteArray &block = frameBlock();
        while (!m_stop) {
            pollfd wait { m_listener, POLLIN, 0 };
            if (::poll(&wait, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_connections;
            qsizetype at = 0;
            while (!m_stop) {
                pollfd out { client, POLLOUT, 0 };
                if (::poll(&out, 1, 50) <= 0)
                    continue;
                const ssize_t n = ::send(client, block.constData() + at, size_t(block.size() - at),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (n <= 0)
                    break; // the client went away
                m_sent += n;
                at = (at + n) % block.size();
            }
            ::close(client);
        }
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::atomic<qint64> m_sent { 0 };
};

void BM_QuoteFlood(benchmark::State &state)
{
    const int seconds = int(state.range(0));
    const qint64 rssBefore = procStatusKiB("VmRSS");
    double firstRate = 0;
    double slowestLaterRate = 0;
    qint64 maxBacklog = 0;
    int connections = 0;
    qint64 total = 0;
    for (auto _ : state) {
        FloodServer server;
        MQSocketManager manager;
        manager.setAddress(QStringLiteral("127.0.0.1"), server.port());
        qint64 decoded = 0;
        auto sub = eventbus().on<EventMarket>([&](const EventMarket &e) {
            benchmark::DoNotOptimize(e.info->qlastprice());
            ++decoded;
        });
        manager.connect();
        std::fprintf(stderr, "  s  backlog MB  RSS MB  frames/s\n");
        QElapsedTimer clock;
        clock.start();
        QTimer sampler;
        qint64 lastDecoded = 0;
        int second = 0;
        slowestLaterRate = 0;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            ++second;
            const double rate = double(decoded - lastDecoded);
            lastDecoded = decoded;
            if (second == 1)
                firstRate = rate;
            else if (slowestLaterRate == 0 || rate < slowestLaterRate)
                slowestLaterRate = rate;
            std::fprintf(stderr, "%3d  %10.1f  %6lld  %8.0f\n", second,
                         double(manager.bufferedBytes()) / (1 << 20), procStatusKiB("VmRSS") / 1024,
                         rate);
        });
        sampler.start(1000);
        while (clock.elapsed() < seconds * 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            maxBacklog = qMax<qint64>(maxBacklog, manager.bufferedBytes());
        }
        sampler.stop();
        total = decoded;
        connections = server.connections();
        manager.disconnect();
    }
    state.counters["rss_before_MB"] = double(rssBefore) / 1024;
    state.counters["rss_peak_MB"] = double(procStatusKiB("VmHWM")) / 1024;
    state.counters["backlog_max_MB"] = double(maxBacklog) / (1 << 20);
    state.counters["frames_per_s_first"] = firstRate;
    state.counters["frames_per_s_slowest_later"] = slowestLaterRate;
    state.counters["connections"] = connections;
    state.SetItemsProcessed(total);
}

// A steady backlog of `range(0)` bytes: each iteration appends one 64 KiB read and takes as
// many frames as it held, so the backlog neither grows nor shrinks.
void BM_ReassemblerAtBacklog(benchmark::State &state)
{
    const QByteArray &block = frameBlock();
    const qsizetype frameSize = quoteFrame(0).size();
    const qsizetype framesPerBlock = block.size() / frameSize;
    FrameReassembler reassembler(ByteUtils::kQuoteHeaderSize, [](const char *header) {
        return qint64(ByteUtils::quotePayloadLength(header)) + ByteUtils::kQuoteHeaderSize;
    });
    while (reassembler.pending() < state.range(0))
        reassembler.append(block);
    for (auto _ : state) {
        reassembler.append(block);
        for (qsizetype i = 0; i < framesPerBlock; ++i)
            benchmark::DoNotOptimize(reassembler.next());
    }
    state.counters["backlog_MB"] = double(reassembler.pending()) / (1 << 20);
    state.SetItemsProcessed(state.iterations() * framesPerBlock);
}

} // namespace

BENCHMARK(BM_QuoteFlood)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReassemblerAtBacklog)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Arg(128 << 20)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SharedPrefs::useMemoryStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
