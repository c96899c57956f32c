#pragma once
// The test peer's trading server. It checks every frame it receives (CRC, zero bytes,
// status), answers the login with a chosen status, answers heartbeats and records their
// times, answers orders and cancels (at once, late, out of order or never) and can follow
// an accepted order with the pushes a real server sends. Pushes and raw bytes can be
// scripted; the transport faults come from ScriptedTcpServer.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <functional>

#include "scripted_tcp_server.h"

class TradeServer : public ScriptedTcpServer
{
    Q_OBJECT
public:
    struct Frame
    {
        quint8 type = 0;
        quint8 status = 0;
        QByteArray payload;
        bool crcOk = false;
        bool reservedZero = false;
        bool decoded = true; // the payload decoded as the message of its type
        qint64 atMs = 0; // since the server started
    };

    enum class ReplyMode { Answer, Never, Reverse };

    explicit TradeServer(QObject *parent = nullptr);

    // Status of the answer to a login (0 accepted; 1, 2, 4 refused; 3 session expired).
    int loginStatus = 0;
    // When set, a login whose token and client id it refuses is answered with status 3.
    std::function<bool(const QString &token, qint64 clientId)> acceptLogin;
    bool answerHeartbeats = true;
    // Answer: reply to each request (after replyDelayMs). Never: no reply. Reverse: hold
    // the replies until reverseBatch requests came, then answer them last first.
    ReplyMode replyMode = ReplyMode::Answer;
    int replyDelayMs = 0;
    int reverseBatch = 2;
    int replyStatus = 0;
    int errorCode = 0;
    QString errorMsg;
    // After an accepted order: order state, order, position and asset pushes.
    bool pushesAfterOrder = false;

    // Everything received, in order.
    const QList<Frame> &frames() const { return m_frames; }
    QList<Frame> framesOfType(quint8 type) const;
    // Gaps between consecutive heartbeats, in milliseconds.
    QList<qint64> heartbeatIntervals() const;
    void clearRecords() { m_frames.clear(); }

    // One frame to every connection.
    void sendFrame(quint8 type, quint8 status, const QByteArray &payload = QByteArray());
    static QByteArray frame(quint8 type, quint8 status, const QByteArray &payload = QByteArray());

signals:
    void frameReceived(quint8 type);

protected:
    void onClientBytes(QTcpSocket *client, const QByteArray &bytes) override;
    void onClientGone(QTcpSocket *client) override;

private:
    void handle(QTcpSocket *client, const Frame &frame);
    void answer(QTcpSocket *client, quint8 type, const QByteArray &requestPayload);
    QByteArray reply(quint8 type, const QByteArray &requestPayload);
    void pushAfterOrder(QTcpSocket *client, const QByteArray &requestPayload);

    QElapsedTimer m_clock;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPair<quint8, QByteArray>> m_held;
    QList<Frame> m_frames;
    qint64 m_nextOrderId = 1000;
};
