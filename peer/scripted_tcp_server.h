#pragma once
// A TCP server of the test peer whose transport misbehaves on request: it writes its bytes
// in pieces of any size with a gap between them, floods, accepts and closes at once, stops
// reading, closes its connections gracefully or resets them. The trading and the quote server build
// on it.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;
class QTimer;

class ScriptedTcpServer : public QObject
{
    Q_OBJECT
public:
    explicit ScriptedTcpServer(QObject *parent = nullptr);
    ~ScriptedTcpServer() override;

    // Port 0 picks a free port.
    bool listen(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    void stopListening();
    bool isListening() const;
    quint16 port() const;
    QString host() const;

    int clientCount() const;
    int acceptedCount() const { return m_accepted; }

    // Outgoing bytes go out in pieces of `chunkSize` bytes (0: whole writes), `gapMs` apart.
    void setChunking(int chunkSize, int gapMs = 2);
    // Accepted connections are closed at once.
    void setRefuse(bool refuse) { m_refuse = refuse; }
    // Stops (false) or resumes (true) reading from the connections.
    void setReading(bool reading);
    // Closes every connection after its pending bytes went out.
    void closeClients();
    // Resets every connection (RST), dropping pending bytes.
    void resetClients();

    // Writes bytes to every connection, in one write unless chunking is on.
    void sendRaw(const QByteArray &bytes);
    // Floods every connection, present and future, with `block` written again and again as
    // fast as the connection takes it; an empty block stops. Chunking does not apply.
    void setFlood(const QByteArray &block);
    qint64 floodBytesWritten() const { return m_floodWritten; }

signals:
    void clientConnected();
    void clientDisconnected();

protected:
    virtual void onClientConnected(QTcpSocket *client);
    virtual void onClientBytes(QTcpSocket *client, const QByteArray &bytes) = 0;
    virtual void onClientGone(QTcpSocket *client);
    void writeTo(QTcpSocket *client, const QByteArray &bytes);
    QList<QTcpSocket *> clients() const;

private:
    struct Client
    {
        QPointer<QTcpSocket> socket;
        QByteArray outgoing;
        QTimer *timer = nullptr;
        bool closeWhenFlushed = false;
    };
    void onNewConnection();
    // Tops a connection's unsent bytes up to two flood blocks.
    void feedFlood(QTcpSocket *socket);
    void flush(Client *client);
    Client *find(QTcpSocket *socket);
    void remove(QTcpSocket *socket);

    QTcpServer m_server;
    QList<Client *> m_clients;
    int m_chunkSize = 0;
    int m_gapMs = 2;
    bool m_refuse = false;
    bool m_reading = true;
    int m_accepted = 0;
    QByteArray m_flood;
    qint64 m_floodWritten = 0;
};
