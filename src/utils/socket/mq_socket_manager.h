#pragma once
// The quote socket: one TCP connection over which live quotes arrive. It keeps the
// instrument codes (routing keys) the terminal wants quotes for, in three lists (the fixed
// index codes, the keys of the screen on show, the keys of the positions), sends
// subscription messages for additions and removals, and fires one EventMarket on the global
// bus for every quote frame, its impossible figures marked unknown (quote_scrub.h). What it holds
// of the stream is bounded: a server sending faster than the terminal decodes is slowed down by the
// connection, and dropped when it keeps on.

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/connect_status_enum.h"
#include "utils/socket/frame_reassembler.h"

class QTcpSocket;
class QTimer;
class MQSubscribe;
class HqMsgReq;
class YsHqInfo;

class MQSocketManager : public QObject
{
    Q_OBJECT
public:
    // A quote frame whose length field is negative or above this is a protocol error.
    static constexpr qint32 kMaxPayload = 1 << 20;

    // Waits before reconnecting after the server ended the stream or an attempt failed: the
    // first wait, doubled after each failed attempt and each end that came before any quote
    // arrived, up to the last value.
    struct Timing
    {
        int backoffStartMs = 100;
        int backoffMaxMs = 5000;
        // Frames handled in one step of the event loop; the rest of a burst follows in the
        // next steps, so a large read never stalls the window.
        int framesPerStep = 500;
        // Received bytes not yet decoded are held up to this many (at least one frame of
        // kMaxPayload): past it the connection is read no further until the steps have
        // decoded part of them, and the server, whose sending then stalls, waits. The socket
        // itself holds up to a quarter as much again.
        qint64 maxBacklogBytes = 4 * 1024 * 1024;
        // A server that keeps the backlog at that bound this long sends more than the
        // terminal can show: the connection is dropped, the network button says so, and it
        // is made again (with the growing wait) and subscribed again as after any drop.
        int floodLimitMs = 5000;
    };

    explicit MQSocketManager(QObject *parent = nullptr);
    explicit MQSocketManager(const Timing &timing, QObject *parent = nullptr);
    ~MQSocketManager() override;

    // The process-wide instance, created on first use.
    static MQSocketManager *instance();

    void setAddress(const QString &host, quint16 port);
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }

    // Starts a connection attempt and returns at once; does nothing while connected or
    // while an attempt runs.
    void connect();
    void connect(const QString &host, quint16 port);
    // Closes the connection (when connected) and drops an attempt or a reconnection wait. The
    // keys stay: a reconnection subscribes them again.
    void disconnect();
    // The end of a session (a log-out, an expired session): disconnects and forgets the
    // screen's and the positions' keys, so that nothing of this session is subscribed when the
    // next one connects. Only the fixed index codes stay.
    void endSession();
    void reconnect();

    void bindAllRoutingKeys();
    void deleteAllRoutingKeys();
    void addRoutingKey(const QStringList &codes);
    void deleteRoutingKey();
    void addPositionRoutingKey(const QStringList &codes);
    void deleteAllPositionRoutingKeys();
    void subscribeStock(const QStringList &codes, int control);
    void sendMessage(MQSubscribe &message);

    // Consumes received bytes as if they came from the connection. The frames become events
    // in a later step of the event loop.
    void socketOnMessage(QByteArrayView bytes);
    // True while received bytes wait for their step of the event loop.
    bool stepPending() const { return m_stepPending; }

    ConnectStatusEnum status() const { return m_status; }
    const QStringList &baseRoutingKeys() const { return m_baseRoutingKeys; }
    const QStringList &screenRoutingKeys() const { return m_screenRoutingKeys; }
    const QStringList &positionRoutingKeys() const { return m_positionRoutingKeys; }
    qsizetype bufferedBytes() const { return m_buffer.pending(); }
    bool isConnecting() const { return m_attempt != nullptr; }
    // True while a reconnection waits for its attempt.
    bool reconnectPending() const;
    // Connections dropped because the server kept the backlog at its bound.
    int floodDrops() const { return m_floodDrops; }

signals:
    // The connection is open and the routing keys were sent.
    void connected();
    void closed();
    // The connection came up or went away, or an attempt failed.
    void connectionChanged();

protected:
    void customEvent(QEvent *event) override;

private:
    void closeConnection();
    void dropAttempt();
    void onStreamEnded();
    void onProtocolError();
    // Reads what the connection has, up to the backlog's bound, and notes a flood.
    void pull();
    void growBackoff();
    void scheduleReconnect();
    void postStep();
    // One step: decodes up to framesPerStep frames and hands their events to the bus.
    void handleFrames();
    // Quote objects no listener kept go back to the spares.
    void recycleBatch();
    // Appends the codes not yet in `list`; returns the new ones in order.
    static QStringList addNew(QStringList &list, const QStringList &codes);

    Timing m_timing;
    QString m_host;
    quint16 m_port = 0;
    ConnectStatusEnum m_status = ConnectStatusEnum::close;
    QPointer<QTcpSocket> m_socket;
    QTcpSocket *m_attempt = nullptr;
    QTimer *m_reconnectTimer = nullptr;
    bool m_stepPending = false;
    int m_backoffMs = 0;
    bool m_gotFrame = false;
    quint64 m_epoch = 0;
    FrameReassembler m_buffer;
    // Running while the backlog has been at its bound without draining below half of it.
    QElapsedTimer m_floodClock;
    int m_floodDrops = 0;
    // Kept between steps so that a steady stream allocates nothing: the message decoded into,
    // the events of one step and the quote objects ready for reuse.
    std::unique_ptr<HqMsgReq> m_message;
    std::vector<EventMarket> m_batch;
    std::vector<std::shared_ptr<YsHqInfo>> m_spares;
    const QStringList m_baseRoutingKeys;
    QStringList m_screenRoutingKeys;
    QStringList m_positionRoutingKeys;
};
