/*
 * Bodies are built in memory, and whole or broken HTTP replies are written straight to a socket,
 * which the writers also close. slowDrip and streamed return at once and go on from the event
 * loop, driven by a timer or by the socket's bytesWritten signal, with their progress in shared
 * counters that the callbacks hold. How far a stream has come is also kept in two process-wide
 * atomics that other threads may read. The three compressors share one zlib helper, and shaped
 * picks among them.
 */
#include "peer_body_faults.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <memory>
#include <zlib.h>

// The envelope takes 38 bytes and the rest is filled exactly. For 60 bytes there is room for 22:
// "entry-0" takes 9 with its quotes, the next 10 with its comma, and the 3 left become a comma and
// an empty text. For 59 the 2 left become blanks, which JSON allows before the closing bracket.
// Anything below 38 yields the bare envelope.
QByteArray PeerBodyFaults::sizedBody(qint64 bytes)
{
    const QByteArray head = R"({"code":"0","msg":"success","data":[)";
    const QByteArray tail = "]}";
    const qint64 room = bytes - head.size() - tail.size();
    QByteArray body;
    body.reserve(qsizetype(std::max<qint64>(bytes, head.size() + tail.size())));
    body += head;
    // Entries "entry-<n>" while they fit (written in place: millions of them for a
    // broker-sized reply), then one entry or blanks padding to the exact size.
    qint64 used = 0;
    qint64 n = 0;
    char entry[40];
    for (;; ++n) {
        const int length = std::snprintf(entry, sizeof entry, "%s\"entry-%lld\"", n > 0 ? "," : "",
                                         static_cast<long long>(n));
        if (used + length > room)
            break;
        body.append(entry, length);
        used += length;
    }
    const qint64 left = room - used;
    // Negative when not even an empty text fits; blanks then fill what is left.
    const qint64 padding = left - (n > 0 ? 3 : 2); // separator and quotes
    if (padding >= 0)
        body += (n > 0 ? QByteArray(",\"") : QByteArray("\"")) + QByteArray(qsizetype(padding), 'x')
            + '"';
    else if (left > 0)
        body += QByteArray(qsizetype(left), ' ');
    body += tail;
    return body;
}

// Depth 2 gives [[1]] as the data and depth 0 a bare 1. The text is made without recursion, so a
// great depth costs the peer only memory.
QByteArray PeerBodyFaults::nestedBody(int depth)
{
    QByteArray body = R"({"code":"0","msg":"success","data":)";
    body += QByteArray(depth, '[');
    body += '1';
    body += QByteArray(depth, ']');
    body += '}';
    return body;
}

void PeerBodyFaults::slowDrip(QTcpSocket *socket, const QByteArray &response, int intervalMs)
{
    // A child of the socket, so the timer goes when the socket is deleted and can't fire on a dead
    // one.
    auto *timer = new QTimer(socket);
    // The position lives outside the lambda, whose own captures are const.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, response, sent] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        socket->write(response.mid(*sent, 1));
        // The first byte leaves after one interval, so 100 bytes at 50 ms take 5 seconds. An empty
        // response closes on the first tick.
        if (++*sent >= response.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(intervalMs);
}

void PeerBodyFaults::truncated(QTcpSocket *socket, const QByteArray &response, qint64 bytesKept)
{
    const qsizetype headerEnd = response.indexOf("\r\n\r\n");
    // The body starts after the blank line. With 80 bytes of headers and 10 kept, 90 bytes go out
    // while Content-Length still names the full body. A response without a blank line counts as
    // headers only and is sent whole.
    const qsizetype bodyStart = headerEnd < 0 ? response.size() : headerEnd + 4;
    socket->write(response.left(bodyStart + qsizetype(bytesKept)));
    socket->disconnectFromHost();
}

namespace {
// Reset when a stream starts, so the figures describe one streamed reply at a time. Atomic because
// the socket's thread writes them while another may poll.
std::atomic<qint64> g_streamedBytes { 0 };
std::atomic<bool> g_streamEnded { false };
// 256 KiB a chunk; with four of them as the mark, topping up stops once 1 MiB or more is queued,
// which bounds the memory whatever the length asked for.
constexpr qsizetype kStreamChunk = 256 * 1024;
// What is queued in the socket is topped up to a few chunks whenever it drains.
constexpr qint64 kStreamQueued = 4 * kStreamChunk;
} // namespace

qint64 PeerBodyFaults::streamedBytes() { return g_streamedBytes.load(); }

bool PeerBodyFaults::streamEnded() { return g_streamEnded.load(); }

void PeerBodyFaults::streamed(QTcpSocket *socket, qint64 bytes)
{
    g_streamedBytes = 0;
    g_streamEnded = false;
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [] { g_streamEnded = true; });
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=utf-8\r\n"
                  "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    const QByteArray head = R"({"code":"0","msg":"success","data":[)";
    const QByteArray blanks(kStreamChunk, ' ');
    QByteArray first = blanks;
    // Written over the leading blanks, so the first chunk keeps its full size and the count of
    // body bytes stays exact.
    first.replace(0, head.size(), head);
    // Shared because the connection below holds its own copy of topUp; both copies must count down
    // the same number.
    auto left = std::make_shared<qint64>(bytes);
    const auto topUp = [socket, left, first, blanks] {
        // Also met after the peer's own disconnectFromHost, while the last bytes drain.
        if (socket->state() != QAbstractSocket::ConnectedState) {
            g_streamEnded = true;
            return;
        }
        // 600 KiB go out as chunks of 256, 256 and 88 KiB. When the queue is full the loop ends,
        // and the next bytesWritten enters it again.
        while (*left > 0 && socket->bytesToWrite() < kStreamQueued) {
            const qsizetype n = qsizetype(qMin<qint64>(kStreamChunk, *left));
            // The first chunk opens the envelope, the rest are blanks.
            const QByteArray &piece = g_streamedBytes.load() == 0 ? first : blanks;
            socket->write(QByteArray::number(n, 16) + "\r\n");
            socket->write(piece.constData(), n);
            socket->write("\r\n");
            *left -= n;
            g_streamedBytes += n;
        }
        // Reached once: -1 then marks the closing chunk as sent, as 0 would match again. A stream
        // of 0 bytes comes straight here.
        if (*left == 0) {
            *left = -1;
            socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    // The first fill is made by hand; later ones follow as the socket drains.
    topUp();
}

namespace {

// `data` compressed at once; the window bits choose the wrapping (see deflateInit2).
QByteArray deflateWrapped(const QByteArray &data, int windowBits)
{
    // Zeroed, which makes zlib use its own default allocator.
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. A buffer of that size lets the single Z_FINISH
    // call below complete without a loop.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    // zlib counts input in 32 bits, so `data` must stay below 4 GiB.
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

// 15 window bits plus 16: a gzip header and trailer around the deflate stream; 15 alone: a
// zlib header and check sum; -15: the deflate stream bare.
QByteArray PeerBodyFaults::gzip(const QByteArray &data) { return deflateWrapped(data, 15 + 16); }

QByteArray PeerBodyFaults::zlib(const QByteArray &data) { return deflateWrapped(data, 15); }

QByteArray PeerBodyFaults::rawDeflate(const QByteArray &data) { return deflateWrapped(data, -15); }

void PeerBodyFaults::shaped(QTcpSocket *socket, PeerFault::Kind kind, const QByteArray &body)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=utf-8\r\n";
    QByteArray out;
    switch (kind) {
    case PeerFault::Kind::ChunkedBody: {
        head += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        out.reserve(head.size() + body.size() + body.size() / 8 + 64);
        out += head;
        constexpr qsizetype chunk = 64 * 1024;
        // A body of 150000 bytes goes out as 10000, 10000 and 49f0 (hex). An empty body skips the
        // loop, since a chunk of size 0 is what ends the body.
        for (qsizetype at = 0; at < body.size(); at += chunk) {
            const qsizetype n = qMin(chunk, body.size() - at);
            out += QByteArray::number(n, 16) + "\r\n";
            out += QByteArrayView(body).sliced(at, n);
            out += "\r\n";
        }
        out += "0\r\n\r\n";
        break;
    }
    case PeerFault::Kind::GzipBody:
    case PeerFault::Kind::DeflateBody:
    case PeerFault::Kind::RawDeflateBody: {
        const bool gzipped = kind == PeerFault::Kind::GzipBody;
        const QByteArray packed = gzipped          ? gzip(body)
            : kind == PeerFault::Kind::DeflateBody ? zlib(body)
                                                   : rawDeflate(body);
        // The length is that of the packed bytes, as the client counts what arrives on the wire
        // before it unpacks.
        out = head + "Content-Encoding: " + (gzipped ? "gzip" : "deflate") + "\r\nContent-Length: "
            + QByteArray::number(packed.size()) + "\r\nConnection: close\r\n\r\n" + packed;
        break;
    }
    default: // close-delimited
        out = head + "Connection: close\r\n\r\n" + body;
        break;
    }
    // disconnectFromHost lets the queued bytes leave before it closes, so the reply isn't cut.
    socket->write(out);
    socket->disconnectFromHost();
}
