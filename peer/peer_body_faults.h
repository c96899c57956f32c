#pragma once
// The bodies and the pacing a broken or hostile server answers with: a body of a chosen size
// or nesting depth, a reply trickled one byte at a time, a reply cut off after part of its
// announced length, and the reply shapes without an announced body length.

#include <QByteArray>

#include "peer_fault.h"

class QTcpSocket;

class PeerBodyFaults
{
public:
    // {"code":"0","msg":"success","data":[...]} of exactly `bytes` bytes (at least the
    // envelope itself), with the list filled by numbered text entries.
    static QByteArray sizedBody(qint64 bytes);
    // {"code":"0","msg":"success","data":[[[...]]]} with lists nested `depth` deep.
    static QByteArray nestedBody(int depth);

    // Writes `response` (a whole HTTP reply) one byte every `intervalMs` and closes the
    // connection after the last; stops when the client goes away.
    static void slowDrip(QTcpSocket *socket, const QByteArray &response, int intervalMs);
    // Writes `response` up to `bytesKept` bytes of its body and closes the connection.
    static void truncated(QTcpSocket *socket, const QByteArray &response, qint64 bytesKept);
    // Writes a 200 reply carrying the JSON `body` in the shape `kind` names (ChunkedBody,
    // CloseDelimitedBody, GzipBody, DeflateBody or RawDeflateBody) and closes the connection.
    static void shaped(QTcpSocket *socket, PeerFault::Kind kind, const QByteArray &body);
    // Writes a 200 chunked reply whose body, a JSON list opened and never closed, is `bytes`
    // long, made a chunk at a time as the connection drains, and closes the connection after
    // it; stops as soon as the client goes away.
    static void streamed(QTcpSocket *socket, qint64 bytes);
    // The body bytes the last streamed reply has written so far, and whether it has ended (its
    // connection closed by either side); readable from any thread.
    static qint64 streamedBytes();
    static bool streamEnded();
    // `data` as one gzip member, as a zlib stream, and as bare deflate data.
    static QByteArray gzip(const QByteArray &data);
    static QByteArray zlib(const QByteArray &data);
    static QByteArray rawDeflate(const QByteArray &data);
};
