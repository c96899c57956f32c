#include "peer_body_faults.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>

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
    const qint64 padding = left - (n > 0 ? 3 : 2); // separator and quotes
    if (padding >= 0)
        body += (n > 0 ? QByteArray(",\"") : QByteArray("\"")) + QByteArray(qsizetype(padding), 'x')
            + '"';
    else if (left > 0)
        body += QByteArray(qsizetype(left), ' ');
    body += tail;
    return body;
}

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
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, response, sent] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        socket->write(response.mid(*sent, 1));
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
    const qsizetype bodyStart = headerEnd < 0 ? response.size() : headerEnd + 4;
    socket->write(response.left(bodyStart + qsizetype(bytesKept)));
    socket->disconnectFromHost();
}
