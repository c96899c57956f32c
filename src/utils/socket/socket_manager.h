#pragma once
// The trading socket: one TCP connection to the trading server that logs the trade session
// in, keeps it alive with a heartbeat, sends orders and cancels with their reply callbacks,
// and turns the server's pushes into events on the global bus.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/debounce.h"
#include "utils/socket/frame_reassembler.h"
#include "utils/socket/socket_status.h"

class QTcpSocket;
class QTimer;
class ISendable;

class SocketManager : public QObject
{
    Q_OBJECT
public:
    // Durations in milliseconds.
    struct Timing
    {
        int heartbeatMs = 30000;
        int reconnectDelayMs = 10000;
        int connectTimeoutMs = 5000;
        int debounceMs = 500;
        int refreshDelayMs = 500;
        // An order or cancel whose reply does not come within this time ends as an unknown
        // outcome.
        int requestTimeoutMs = 30000;
        int maxRetries = 5;
    };

    // What the socket does outside itself. The defaults use the window's overlay, the
    // router and the quote socket; tests replace them to observe.
    struct Hooks
    {
        std::function<void()> dismissLoading;
        std::function<void(const QString &)> toast;
        std::function<void()> disconnectQuotes;
        // Closes open dialogs (at most two) and shows "/login".
        std::function<void()> leaveSession;
    };

    // How a request ended without an answer of its own.
    enum class Unanswered {
        // Nothing was written: not connected, or the frame could not be built.
        NotSent,
        // The server answered it with an error status.
        Refused,
        // Written, but its answer did not come in time, could not be read or was lost with
        // its connection: the server may have carried it out.
        Unknown,
    };

    // Receives the whole reply frame, header included: a frame whose CRC matches and whose
    // OrderResp repeats the request's msgId.
    using ReplyCallback = std::function<void(const QByteArray &frame)>;
    // Called at most once, instead of the reply callback, when a request ends unanswered. The
    // socket has already told the user: the failure toast, or for an unknown outcome the
    // unknown-outcome toast with today's orders, the positions and the assets reloaded.
    using FailureCallback = std::function<void(Unanswered)>;

    explicit SocketManager(QObject *parent = nullptr);
    explicit SocketManager(const Timing &timing, QObject *parent = nullptr);
    ~SocketManager() override;

    // The process-wide instance, created on first use.
    static SocketManager *instance();

    void setHooks(Hooks hooks);
    // Durations of later waits and requests; a running heartbeat keeps its interval.
    void setTiming(const Timing &timing) { m_timing = timing; }
    void setAddress(const QString &host, quint16 port);
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }

    // Starts a connection attempt and returns at once. While an attempt runs, another call
    // does nothing.
    void connect();
    void connect(const QString &host, quint16 port);
    // A delayed connection attempt, at most maxRetries in a row since the last success. An
    // attempt it starts that fails counts as the next one.
    void reconnect();
    // Writes the frame when connected; otherwise reports the failure and connects. A request
    // answered by a reply never shares its msgId with another one still waiting.
    void sendMessage(ISendable &data, ReplyCallback reply = nullptr,
                     FailureCallback failed = nullptr);
    void closeSocket();
    // The end of a session (a log-out, an expired session): closes the connection and drops
    // the order, position and asset refreshes still waiting, so that none of them reaches the
    // next session.
    void endSession();
    // True while a refresh event waits for its debounce or its delay.
    bool refreshPending() const;

    // Tells the user that the outcome of an order, cancel or close-out is unknown and reloads
    // today's orders, the positions and the assets. For answers a caller cannot read.
    void reportUnknownOutcome();

    std::optional<SocketStatus> status() const { return m_status; }
    int retryCount() const { return m_retryCount; }
    int pendingCount() const { return int(m_pending.size()); }
    bool heartbeatRunning() const;
    bool isConnecting() const { return m_attempt != nullptr; }
    bool isConnected() const;
    // True while a request with this msgId waits for its reply.
    bool msgIdPending(qint64 msgId) const;
    // True while the answer of a request that ended as an unknown outcome may still come on
    // this connection.
    bool msgIdExpired(qint64 msgId) const;
    // True while a counted reconnection waits for its attempt.
    bool reconnectPending() const;
    // Bytes received and not yet taken as a frame.
    qsizetype bufferedBytes() const { return m_buffer.pending(); }

    // Feeds received bytes as if they came from the connection.
    void socketOnMessage(QByteArrayView bytes);

signals:
    // The connection came up or went away (isConnected() tells which), or an attempt failed.
    void connectionChanged();

private:
    struct Pending
    {
        quint64 id = 0;
        quint8 type = 0;
        std::optional<qint64> msgId;
        ReplyCallback callback;
        FailureCallback failed;
        QTimer *timer = nullptr;
    };

    void onAttemptConnected(QTcpSocket *attempt);
    void onAttemptFailed(QTcpSocket *attempt, const QString &reason);
    void dropAttempt();
    void socketOnError(QTcpSocket *socket, const QString &reason);
    void socketOnDone(QTcpSocket *socket);
    void onProtocolError();
    void releaseSocket();

    // A request of `type` that ended unknown; its late answer is recognised.
    struct Expired
    {
        quint8 type = 0;
        std::optional<qint64> msgId;
    };

    void dispatchFrame(const QByteArray &frame);
    void handlePush(quint8 type, const QByteArray &frame);
    // A status-0 answer to an order or cancel.
    void handleAnswer(quint8 type, const QByteArray &frame);
    // Removes and returns the pending request of `type` with `msgId`.
    std::optional<Pending> takePending(quint8 type, qint64 msgId);
    // Removes and returns every pending request of `type`.
    std::vector<Pending> takeAllOfType(quint8 type);
    // An answer that is no pending request's: late (its request ended unknown) or stray.
    void unpairedAnswer(quint8 type, qint64 msgId);
    bool msgIdInUse(qint64 msgId) const;
    // Ends the requests whose connection went away: unknown outcomes.
    void failPending();
    // Ends `ended` as unknown outcomes: one report, then each failure callback.
    void endUnknown(std::vector<Pending> ended);
    // Today's orders, the positions and the assets are read again (debounced).
    void reloadLists();
    void failureReport(const QByteArray *frame);
    void sessionExpired();

    void startHeartbeat();
    void sentHeart();
    void destroyHeartBeat();
    void fireOrderEvent();
    void firePositionEvent();
    void fireAssetEvent();
    void debounced(const QString &key, std::function<void()> fire);

    Timing m_timing;
    Hooks m_hooks;
    QString m_host;
    quint16 m_port = 0;
    std::optional<SocketStatus> m_status;
    QPointer<QTcpSocket> m_socket;
    QTcpSocket *m_attempt = nullptr;
    QTimer *m_attemptTimer = nullptr;
    QTimer *m_heartbeatTimer = nullptr;
    // The wait of a counted reconnection; owned, so it ends with the manager.
    QTimer *m_reconnectTimer = nullptr;
    // The running attempt was started by a counted reconnection: its failure counts.
    bool m_attemptCounted = false;
    // The server refused the session of the current connection (status 1, 2 or 4): the
    // counted reconnection replaces it. Any other connection is never replaced by one.
    bool m_sessionRefused = false;
    FrameReassembler m_buffer;
    int m_retryCount = 0;
    // The connection was lost (not closed by us): the next accepted login refreshes the
    // order and position lists.
    bool m_refreshOnLogin = false;
    // Raised when the connection is replaced or released: the rest of a read of the old
    // connection is dropped.
    quint64 m_epoch = 0;
    quint64 m_nextPendingId = 1;
    std::vector<Pending> m_pending;
    // Requests of the current connection that ended unknown, oldest first, bounded.
    std::vector<Expired> m_expired;
    kit::Debounce m_debounce;
    // The context of the refreshes in their delay after the debounce: deleting it drops them.
    QObject *m_refreshes = nullptr;
};
