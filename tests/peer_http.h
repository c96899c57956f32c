#pragma once
// One HTTP request to the in-process test peer over a loopback socket, as bytes on the wire,
// and the JSON body of its answer, read to the length its header gives.

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include "peer_server.h"
#include "test_support.h"

namespace testsupport {

// The JSON body of the peer's answer to `request` (empty when none came whole).
inline QJsonObject peerAnswer(PeerServer &peer, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, peer.httpPort());
    if (!socket.waitForConnected(scaledMs(2000)))
        return {};
    socket.write(request);
    QByteArray reply;
    qsizetype bodyAt = -1;
    const bool whole = waitUntil([&] {
        reply += socket.readAll();
        const qsizetype head = reply.indexOf("\r\n\r\n");
        if (head < 0)
            return false;
        bodyAt = head + 4;
        for (const QByteArray &line : reply.left(head).split('\n')) {
            if (line.trimmed().toLower().startsWith("content-length:"))
                return reply.size() - bodyAt >= line.mid(15).trimmed().toLongLong();
        }
        return false;
    });
    return whole ? QJsonDocument::fromJson(reply.mid(bodyAt)).object() : QJsonObject();
}

// The JSON body of a GET of `pathAndQuery` (no leading "/").
inline QJsonObject peerGet(PeerServer &peer, const QByteArray &pathAndQuery)
{
    return peerAnswer(peer, "GET /" + pathAndQuery + " HTTP/1.1\r\nHost: x\r\n\r\n");
}

// The JSON body of a POST of `body` to `path` (no leading "/").
inline QJsonObject peerPost(PeerServer &peer, const QByteArray &path, const QJsonObject &body)
{
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return peerAnswer(peer,
                      "POST /" + path
                          + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                            "Content-Length: "
                          + QByteArray::number(json.size()) + "\r\n\r\n" + json);
}

} // namespace testsupport
