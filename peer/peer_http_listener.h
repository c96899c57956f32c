#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the test peer: one request per connection, read
// whole (Content-Length), handed to the owner, answered or left open as the owner decides.

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "peer_reply.h"
#include "peer_request.h"

class PeerHttpListener : public QObject
{
    Q_OBJECT
public:
    using Dispatch = std::function<void(const PeerRequest &request, QTcpSocket *socket)>;

    PeerHttpListener(const QString &name, Dispatch dispatch, QObject *parent = nullptr);

    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString name() const { return m_name; }

    // Writes the reply and closes the connection.
    static void write(QTcpSocket *socket, const PeerReply &reply);
    // The reply as it goes on the wire: status line, headers, body.
    static QByteArray serialize(const PeerReply &reply);

private:
    void onReadyRead(QTcpSocket *socket);

    QString m_name;
    Dispatch m_dispatch;
    QTcpServer m_server;
};
