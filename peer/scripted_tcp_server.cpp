/*
 * Runs a TCP server whose delivery can be shaped: replies cut into timed pieces, input left
 * unread, a constant flood of bytes, or connections refused or reset. Received bytes go from
 * readyRead to onClientBytes, and replies go through writeTo, which either writes at once or
 * queues them for flush. Each accepted socket has a Client record holding its queue and timer, and
 * the socket's disconnected signal removes that record.
 */
#include "scripted_tcp_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <sys/socket.h>

ScriptedTcpServer::ScriptedTcpServer(QObject *parent)
    : QObject(parent)
{
    QObject::connect(&m_server, &QTcpServer::newConnection, this,
                     &ScriptedTcpServer::onNewConnection);
}

ScriptedTcpServer::~ScriptedTcpServer()
{
    for (Client *client : std::as_const(m_clients)) {
        if (client->socket) {
            // Signals are cut first because abort() emits disconnected, whose handler would call
            // remove() and delete this record during the loop.
            client->socket->disconnect(this);
            client->socket->abort();
        }
        delete client;
    }
}

bool ScriptedTcpServer::listen(quint16 port, const QHostAddress &address)
{
    return m_server.listen(address, port);
}

void ScriptedTcpServer::stopListening() { m_server.close(); }

bool ScriptedTcpServer::isListening() const { return m_server.isListening(); }

quint16 ScriptedTcpServer::port() const { return m_server.serverPort(); }

QString ScriptedTcpServer::host() const { return m_server.serverAddress().toString(); }

int ScriptedTcpServer::clientCount() const { return int(m_clients.size()); }

QList<QTcpSocket *> ScriptedTcpServer::clients() const
{
    QList<QTcpSocket *> list;
    for (Client *client : m_clients) {
        if (client->socket)
            list.append(client->socket);
    }
    return list;
}

void ScriptedTcpServer::setChunking(int chunkSize, int gapMs)
{
    // A chunk size of 0 turns splitting off; bytes already queued then leave in one piece at the
    // next flush.
    m_chunkSize = qMax(0, chunkSize);
    m_gapMs = qMax(0, gapMs);
}

void ScriptedTcpServer::setReading(bool reading)
{
    m_reading = reading;
    for (Client *client : std::as_const(m_clients)) {
        if (!client->socket)
            continue;
        // A tiny read buffer that is never emptied makes the kernel buffers fill up.
        client->socket->setReadBufferSize(reading ? 0 : 1);
        // Bytes that arrived during the pause may bring no further readyRead, so they are handed
        // over here.
        if (reading && client->socket->bytesAvailable() > 0)
            onClientBytes(client->socket, client->socket->readAll());
    }
}

void ScriptedTcpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_accepted;
        // A refused connection still counts in m_accepted, but it gets no Client record, hook call
        // or signal.
        if (m_refuse) {
            socket->disconnectFromHost();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        auto *client = new Client;
        client->socket = socket;
        client->timer = new QTimer(socket);
        client->timer->setSingleShot(true);
        // The timer belongs to the socket, which outlives the Client record until deleteLater
        // takes effect. Looking the record up again keeps a late timeout from using a deleted one.
        QObject::connect(client->timer, &QTimer::timeout, this, [this, socket] {
            if (Client *c = find(socket))
                flush(c);
        });
        m_clients.append(client);
        if (!m_reading)
            socket->setReadBufferSize(1);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (m_reading)
                onClientBytes(socket, socket->readAll());
        });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The hook runs while the client is still listed; the signal comes after removal, so
            // clientCount() no longer includes it.
            onClientGone(socket);
            remove(socket);
            emit clientDisconnected();
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, this,
                         [this, socket] { feedFlood(socket); });
        // The record is already listed, so the hook can call writeTo, and what that writes at once
        // goes ahead of the flood.
        onClientConnected(socket);
        emit clientConnected();
        feedFlood(socket);
    }
}

void ScriptedTcpServer::setFlood(const QByteArray &block)
{
    m_flood = block;
    for (QTcpSocket *socket : clients())
        feedFlood(socket);
}

void ScriptedTcpServer::feedFlood(QTcpSocket *socket)
{
    // A closing socket gets no more flood, so its pending bytes can drain and the close can
    // finish.
    if (m_flood.isEmpty() || socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Tops up to at least two blocks pending, and bytesWritten calls this again as they drain.
    // With a 1000-byte block and 500 bytes pending, two writes bring it to 2500. m_floodWritten
    // counts bytes handed to the socket, not bytes received by the peer.
    while (socket->bytesToWrite() < 2 * m_flood.size()) {
        socket->write(m_flood);
        m_floodWritten += m_flood.size();
    }
}

void ScriptedTcpServer::onClientConnected(QTcpSocket *) { }

void ScriptedTcpServer::onClientGone(QTcpSocket *) { }

ScriptedTcpServer::Client *ScriptedTcpServer::find(QTcpSocket *socket)
{
    for (Client *client : std::as_const(m_clients)) {
        if (client->socket == socket)
            return client;
    }
    return nullptr;
}

void ScriptedTcpServer::remove(QTcpSocket *socket)
{
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        if (m_clients[i]->socket == socket) {
            delete m_clients.takeAt(i);
            break;
        }
    }
    // Deletion is deferred because this runs inside the socket's own disconnected signal.
    socket->deleteLater();
}

void ScriptedTcpServer::writeTo(QTcpSocket *socket, const QByteArray &bytes)
{
    Client *client = find(socket);
    if (!client || bytes.isEmpty())
        return;
    // Writing directly is allowed only with an empty queue; otherwise new bytes would overtake
    // older ones.
    if (m_chunkSize <= 0 && client->outgoing.isEmpty()) {
        socket->write(bytes);
        return;
    }
    client->outgoing.append(bytes);
    // A running timer means the gap after the last piece is not over, so the new bytes wait for
    // it.
    if (!client->timer->isActive())
        flush(client);
}

void ScriptedTcpServer::flush(Client *client)
{
    if (!client->socket)
        return;
    // With a chunk size of 4 and 10 bytes queued, successive calls send 4, 4 and 2 bytes, with
    // m_gapMs between them.
    const qsizetype size = m_chunkSize > 0 ? qMin<qsizetype>(m_chunkSize, client->outgoing.size())
                                           : client->outgoing.size();
    if (size > 0) {
        client->socket->write(client->outgoing.left(size));
        client->socket->flush();
        client->outgoing.remove(0, size);
    }
    if (!client->outgoing.isEmpty()) {
        client->timer->start(m_gapMs);
        return;
    }
    if (client->closeWhenFlushed)
        client->socket->disconnectFromHost();
}

void ScriptedTcpServer::sendRaw(const QByteArray &bytes)
{
    for (QTcpSocket *socket : clients())
        writeTo(socket, bytes);
}

void ScriptedTcpServer::closeClients()
{
    for (Client *client : std::as_const(m_clients)) {
        if (!client->socket)
            continue;
        // Queued pieces are still delivered: flush() closes the connection once the queue is
        // empty.
        if (client->outgoing.isEmpty())
            client->socket->disconnectFromHost();
        else
            client->closeWhenFlushed = true;
    }
}

void ScriptedTcpServer::resetClients()
{
    // abort() emits disconnected, which removes the client from m_clients, so the loop runs over a
    // separate list.
    const auto list = clients();
    for (QTcpSocket *socket : list) {
        // Linger 0: close() sends a reset instead of an orderly end of stream.
        struct linger lingerOption = { 1, 0 };
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &lingerOption,
                     sizeof(lingerOption));
        socket->abort();
    }
}
