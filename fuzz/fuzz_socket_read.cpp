// libFuzzer target: the read path of both sockets. The input reaches a socket as a server would
// send it: over a loopback TCP connection, in writes of fuzzed sizes, each one read by the
// socket's own readyRead handler into its frame reassembler before the next is written.
//
// Input: a selector byte (even: the trading socket, odd: the quote socket), then a seed byte for
// the sizes of the writes (see fuzz_input.h), then the stream.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "fuzz_input.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

namespace {

QTcpServer *g_server = nullptr;
double g_sink = 0;

constexpr int kWaitMs = 2000;

// Runs the event loop until `done` holds; false after kWaitMs.
bool pumpUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Connects `manager` to the loopback server; returns the server's end and sets `client` to the
// manager's socket, or returns null when the connection did not come up.
template <class Manager>
QTcpSocket *connectToServer(Manager &manager, const std::function<bool()> &connected,
                            QPointer<QTcpSocket> &client)
{
    manager.connect(QStringLiteral("127.0.0.1"), g_server->serverPort());
    QTcpSocket *server = nullptr;
    pumpUntil([&] {
        if (!server && g_server->hasPendingConnections())
            server = g_server->nextPendingConnection();
        return server && connected();
    });
    if (!server)
        return nullptr;
    for (QTcpSocket *socket : manager.template findChildren<QTcpSocket *>()) {
        if (socket->state() == QAbstractSocket::ConnectedState)
            client = socket;
    }
    return server;
}

// Writes the stream from the server's end in the fuzzed pieces. Each piece is read by the
// client's readyRead handler (waitForReadyRead emits it) before the next one is written, so the
// handler sees the stream cut where the input says. Stops once the socket dropped the
// connection (a broken stream).
void send(QTcpSocket *server, const QPointer<QTcpSocket> &client, const uint8_t *data, size_t size)
{
    feedInChunks(data, size, [&](QByteArrayView piece) {
        if (!client || client->state() != QAbstractSocket::ConnectedState)
            return;
        server->write(piece.data(), piece.size());
        server->flush();
        client->waitForReadyRead(kWaitMs);
    });
    // A large piece may still sit in the server's buffer: let it all arrive.
    pumpUntil([&] {
        return !client || client->state() != QAbstractSocket::ConnectedState
            || (server->bytesToWrite() == 0 && client->bytesAvailable() == 0);
    });
}

void tradeInput(const uint8_t *data, size_t size)
{
    SocketManager::Timing timing;
    timing.debounceMs = 0;
    timing.refreshDelayMs = 0;
    SocketManager manager(timing);
    SocketManager::Hooks hooks;
    hooks.dismissLoading = [] {};
    hooks.toast = [](const QString &text) { g_sink += double(text.size()); };
    hooks.disconnectQuotes = [] {};
    hooks.leaveSession = [] {};
    manager.setHooks(hooks);
    SharedPrefs::set(PrefKeys::emailLogin, size % 2 == 0);
    QPointer<QTcpSocket> client;
    QTcpSocket *server = connectToServer(
        manager, [&] { return manager.isConnected(); }, client);
    if (!server)
        return;
    send(server, client, data, size);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    server->abort();
    delete server;
}

void quoteInput(const uint8_t *data, size_t size)
{
    MQSocketManager::Timing timing;
    timing.framesPerStep = 8;
    MQSocketManager manager(timing);
    QPointer<QTcpSocket> client;
    QTcpSocket *server = connectToServer(
        manager, [&] { return manager.status() == ConnectStatusEnum::connect; }, client);
    if (!server)
        return;
    send(server, client, data, size);
    // Each turn runs one step of at most eight frames; a burst takes several.
    while (manager.stepPending())
        QCoreApplication::sendPostedEvents(&manager);
    server->abort();
    delete server;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.warning=false;*.info=false");
    SharedPrefs::useMemoryStore();
    static auto sub = eventbus().on<EventMarket>([](const EventMarket &e) {
        g_sink += e.info->qlastprice() + double(e.info->contractno1().size());
    });
    g_server = new QTcpServer(&app);
    if (!g_server->listen(QHostAddress::LocalHost, 0))
        qFatal("fuzz_socket_read: cannot listen on the loopback address");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // A connection left over from an earlier input is not this input's.
    while (g_server->hasPendingConnections())
        delete g_server->nextPendingConnection();
    if (data[0] % 2 == 0)
        tradeInput(data + 1, size - 1);
    else
        quoteInput(data + 1, size - 1);
    // Everything the input left posted goes now (objects released with deleteLater() among
    // it), so every input ends balanced.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
