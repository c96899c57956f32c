/*
 * Keeps one logged-in TCP connection for order traffic and pairs each answer with the request that
 * waits for it. An attempt socket becomes m_socket once it connects; the login frame goes out
 * first, and the SYS_OP_INIT frame that comes back starts the heartbeat. Received bytes pass
 * through m_buffer, are cut into frames and go to a waiting request's callback or to the push
 * handler, which asks for list refreshes. A request that ends without a clear answer is reported
 * as unknown, never as failed, and the lists are reloaded. Status, retry count, epoch and pending
 * list are shared by all these paths, so the order of their updates matters.
 */
#include "utils/socket/socket_manager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <QDebug>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include "kit/clock.h"
#include "kit/overlay.h"
#include "kit/router.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/crc32.h"
#include "utils/socket/login_send_data.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/pulse_data.h"

namespace {

const QString kNetworkFailure = QStringLiteral("服务请求失败（网络异常）");
const QString kServiceFailure = QStringLiteral("服务请求出错（请求委托/撤单服务异常）");
// A plain C string, because it is translated when it is shown, in reportUnknownOutcome.
const char *const kUnknownOutcome = "委托结果未知，请核对当日委托后再操作";
// Requests that ended unknown and whose answers are still recognised on one connection.
constexpr std::size_t kExpiredKept = 256;

void console(const QString &line) { qInfo().noquote() << line; }

// Total size of the frame that starts at header, payload and header together; a negative payload
// length gives -1 instead of a size.
qint64 tradeFrameLength(const char *header)
{
    const qint16 length = ByteUtils::tradePayloadLength(header);
    if (length < 0)
        return -1;
    return qint64(length) + ByteUtils::kTradeHeaderSize;
}

// A frame that is all header gives an empty payload.
QByteArray payloadOf(const QByteArray &frame) { return frame.mid(ByteUtils::kTradeHeaderSize); }

// The CRC-32 in the header matches the payload. Received frames are read whatever their CRC
// (a server may leave it 0 or compute it otherwise); a mismatch is only noted on the console.
bool payloadIntact(const QByteArray &frame)
{
    // The checksum is the big-endian word in header bytes 12 to 15. The frame must hold a full
    // header, since neither this read nor sliced checks the size.
    const quint32 carried = qFromBigEndian<quint32>(frame.constData() + 12);
    return carried == CRC32::compute(QByteArrayView(frame).sliced(ByteUtils::kTradeHeaderSize));
}

// Only these two types are paired with a waiting request; an error status on any other type ends
// no request.
bool isRequestReply(quint8 type)
{
    return type == OmsTradeApi::ST_OP_ORDER || type == OmsTradeApi::ST_OP_CANCEL;
}

// The msgId an order or cancel answer repeats; nothing when the answer cannot be read (a
// damaged or empty payload, or one that is not an OrderResp). An absent msgId reads as 0.
std::optional<qint64> answeredMsgId(const QByteArray &frame)
{
    const QByteArray payload = payloadOf(frame);
    if (payload.isEmpty())
        return std::nullopt;
    OmsTradeApi::OrderResp resp;
    if (!resp.ParseFromArray(payload.constData(), int(payload.size())))
        return std::nullopt;
    return resp.msgid();
}

SocketManager::Hooks defaultHooks()
{
    SocketManager::Hooks hooks;
    hooks.dismissLoading = [] {
        // The overlay and the router may not exist, so each hook looks them up when it runs and
        // does nothing without them.
        if (auto *overlay = kit::Overlay::instance())
            overlay->dismissLoading();
    };
    hooks.toast = [](const QString &text) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->toast(text);
    };
    hooks.disconnectQuotes = [] { MQSocketManager::instance()->endSession(); };
    hooks.leaveSession = [] {
        if (auto *overlay = kit::Overlay::instance()) {
            // Closes at most two dialogs, counting again before each, so that none of them stays
            // above the login page.
            for (int i = 0; i < 2 && overlay->dialogCount() > 0; ++i)
                overlay->closeTop();
        }
        if (auto *router = kit::Router::instance())
            router->replace(QStringLiteral("/login"));
    };
    return hooks;
}

} // namespace

SocketManager::SocketManager(QObject *parent)
    : SocketManager(Timing(), parent)
{ }

SocketManager::SocketManager(const Timing &timing, QObject *parent)
    : QObject(parent)
    , m_timing(timing)
    , m_hooks(defaultHooks())
    , m_buffer(ByteUtils::kTradeHeaderSize, tradeFrameLength)
{
    // Parent of the refresh delay timers: deleting this one object drops all delays at once, as
    // endSession does.
    m_refreshes = new QObject(this);
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    QObject::connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        // A connection made meanwhile stays: replacing it would lose its requests' answers.
        if (isConnected() && !m_sessionRefused)
            return;
        connect();
        // If connect() found an attempt already running, that attempt takes over the counted role,
        // so its failure continues the retry chain.
        if (m_attempt)
            m_attemptCounted = true;
    });
}

SocketManager::~SocketManager()
{
    // Signals are cut before the sockets are aborted, so no handler runs on an object that is
    // being destroyed. Waiting requests are dropped here without calling their failure callbacks.
    dropAttempt();
    for (auto &pending : m_pending)
        delete pending.timer;
    m_pending.clear();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket.data();
    }
}

SocketManager *SocketManager::instance()
{
    // Created on first use and not owned by a static object, so its destructor does not run during
    // static teardown.
    static auto *manager = new SocketManager;
    return manager;
}

// Hooks left empty get their default, so the callers can invoke all four without a check; calling
// an empty std::function would throw.
void SocketManager::setHooks(Hooks hooks)
{
    const Hooks defaults = defaultHooks();
    m_hooks = std::move(hooks);
    if (!m_hooks.dismissLoading)
        m_hooks.dismissLoading = defaults.dismissLoading;
    if (!m_hooks.toast)
        m_hooks.toast = defaults.toast;
    if (!m_hooks.disconnectQuotes)
        m_hooks.disconnectQuotes = defaults.disconnectQuotes;
    if (!m_hooks.leaveSession)
        m_hooks.leaveSession = defaults.leaveSession;
}

// Only stores the address. A live connection or a running attempt keeps the one it started with;
// the next connect() uses the new one.
void SocketManager::setAddress(const QString &host, quint16 port)
{
    m_host = host;
    m_port = port;
}

bool SocketManager::isConnected() const
{
    // Both parts are needed: releaseSocket clears the socket but leaves the status to its caller.
    return !m_socket.isNull() && m_status == SocketStatus::SocketStatusConnected;
}

bool SocketManager::reconnectPending() const { return m_reconnectTimer->isActive(); }

bool SocketManager::heartbeatRunning() const
{
    return m_heartbeatTimer && m_heartbeatTimer->isActive();
}

// --- connection -------------------------------------------------------------------------

void SocketManager::connect(const QString &host, quint16 port)
{
    setAddress(host, port);
    connect();
}

void SocketManager::connect()
{
    // One attempt at a time. An existing m_socket is left in use until the new socket has
    // connected, and is replaced only then.
    if (m_attempt)
        return;
    auto *attempt = new QTcpSocket(this);
    m_attempt = attempt;
    m_attemptCounted = false;
    m_attemptTimer = new QTimer(this);
    m_attemptTimer->setSingleShot(true);
    // The handlers carry the attempt they belong to, so an event of an attempt dropped earlier is
    // recognised and ignored.
    QObject::connect(m_attemptTimer, &QTimer::timeout, this,
                     [this, attempt] { onAttemptFailed(attempt, QStringLiteral("time-out")); });
    QObject::connect(attempt, &QTcpSocket::connected, this,
                     [this, attempt] { onAttemptConnected(attempt); });
    QObject::connect(attempt, &QTcpSocket::errorOccurred, this,
                     [this, attempt] { onAttemptFailed(attempt, attempt->errorString()); });
    // Started before connectToHost: if that reported a failure at once, dropAttempt would already
    // have cleared m_attemptTimer.
    m_attemptTimer->start(m_timing.connectTimeoutMs);
    attempt->connectToHost(m_host, m_port);
}

// Ends the running attempt without reporting anything; with none running it only resets the
// counted flag. The timer and the socket go through deleteLater because this can run inside one of
// their own signals.
void SocketManager::dropAttempt()
{
    if (m_attemptTimer) {
        m_attemptTimer->stop();
        m_attemptTimer->deleteLater();
        m_attemptTimer = nullptr;
    }
    if (m_attempt) {
        // Disconnected first, or abort could report back into the handlers of the attempt being
        // dropped.
        m_attempt->disconnect(this);
        m_attempt->abort();
        m_attempt->deleteLater();
        m_attempt = nullptr;
    }
    m_attemptCounted = false;
}

void SocketManager::onAttemptFailed(QTcpSocket *attempt, const QString &reason)
{
    if (attempt != m_attempt)
        return;
    console(QStringLiteral("socket连接失败：") + reason);
    // Read before dropAttempt, which resets it. An attempt started by a direct connect() or by a
    // failed send is not counted and is not retried from here.
    const bool counted = m_attemptCounted;
    dropAttempt();
    // While the server restarts, the counted reconnection keeps trying.
    if (counted)
        reconnect();
    emit connectionChanged();
}

void SocketManager::onAttemptConnected(QTcpSocket *attempt)
{
    if (attempt != m_attempt)
        return;
    // The socket stops being an attempt before anything else happens, so dropAttempt can no longer
    // abort it. Its attempt handlers are removed as well; the ones for a live connection are
    // attached below.
    m_attempt = nullptr;
    m_attemptCounted = false;
    m_attemptTimer->stop();
    m_attemptTimer->deleteLater();
    m_attemptTimer = nullptr;
    attempt->disconnect(this);
    // The new connection is what a waiting reconnection was for.
    m_reconnectTimer->stop();

    if (m_socket) {
        // The old connection is replaced; its requests can no longer be answered.
        releaseSocket();
        failPending();
        m_refreshOnLogin = true;
    }
    m_buffer.clear();
    m_expired.clear();
    m_sessionRefused = false;
    m_socket = attempt;
    // Marks a new connection for socketOnMessage. Replacing a live one moves the epoch twice, say
    // from 4 to 5 in releaseSocket and to 6 here.
    ++m_epoch;
    console(QStringLiteral("socket连接成功"));
    m_status = SocketStatus::SocketStatusConnected;
    // A successful connection gives the next outage the full number of retries again.
    m_retryCount = 0;

    QObject::connect(attempt, &QTcpSocket::readyRead, this, [this, attempt] {
        if (attempt != m_socket)
            return;
        socketOnMessage(attempt->readAll());
    });
    QObject::connect(attempt, &QTcpSocket::errorOccurred, this,
                     [this, attempt](QAbstractSocket::SocketError error) {
                         // A closed stream is reported as an error first; disconnected()
                         // follows and tells it apart.
                         if (error == QAbstractSocket::RemoteHostClosedError)
                             return;
                         socketOnError(attempt, attempt->errorString());
                     });
    QObject::connect(attempt, &QTcpSocket::disconnected, this,
                     [this, attempt] { socketOnDone(attempt); });

    LoginSendData login(SharedPrefs::getString(PrefKeys::token),
                        SharedPrefs::get(PrefKeys::userId, 0).toLongLong());
    // Sent before connectionChanged, so whatever a listener sends in response follows the login
    // frame. No reply callback is given, so the login does not wait in m_pending.
    sendMessage(login);
    emit connectionChanged();
}

// Detaches and discards the live socket with all state tied to it. It touches neither m_status nor
// m_pending: callers set the status and call failPending after it.
void SocketManager::releaseSocket()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    m_socket = nullptr;
    m_buffer.clear();
    // Answers of the old connection can no longer come.
    m_expired.clear();
    m_sessionRefused = false;
    ++m_epoch;
}

void SocketManager::socketOnError(QTcpSocket *socket, const QString &reason)
{
    // Only the first error of the current connection counts; later ones find another socket or a
    // status that is no longer connected.
    if (socket != m_socket || m_status != SocketStatus::SocketStatusConnected)
        return;
    m_status = SocketStatus::SocketStatusFailed;
    console(QStringLiteral("socket连接失败，重连次数") + QString::number(m_retryCount)
            + QStringLiteral("：") + reason);
    // The connection is gone: its later events are ignored and its requests end.
    releaseSocket();
    failPending();
    m_refreshOnLogin = true;
    reconnect();
    emit connectionChanged();
}

void SocketManager::socketOnDone(QTcpSocket *socket)
{
    if (socket != m_socket)
        return;
    // closeSocket resets m_refreshOnLogin, so the flag has to be set after it, not before.
    closeSocket();
    m_refreshOnLogin = true;
    // The server ended the session's connection (a restart, say): the counted reconnection
    // brings it back. Only a close of our own (logout, lost network) leaves it closed.
    reconnect();
}

// Once the buffer reports an error the start of the next frame is unknown, so the connection is
// given up and a fresh one is made instead of searching for the next header.
void SocketManager::onProtocolError()
{
    console(QStringLiteral("socket数据格式错误，断开重连"));
    if (!m_socket) {
        m_buffer.clear();
        return;
    }
    m_status = SocketStatus::SocketStatusFailed;
    releaseSocket();
    failPending();
    m_refreshOnLogin = true;
    reconnect();
    emit connectionChanged();
}

// Closes the connection for good and drops both stages of waiting refreshes: those held by
// m_debounce and the delay timers under m_refreshes. The close comes first because it can itself
// ask for new ones.
void SocketManager::endSession()
{
    closeSocket();
    // Closing may just have reported unknown outcomes and asked for reloads: the session they
    // belong to is over, so they go with every other refresh still waiting.
    m_debounce.cancelAll();
    delete m_refreshes;
    m_refreshes = new QObject(this);
}

bool SocketManager::refreshPending() const
{
    // A delay timer that has fired lives on until its deleteLater is handled, so only active ones
    // count as pending.
    const auto delays = m_refreshes->findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    return std::any_of(delays.begin(), delays.end(), [](QTimer *t) { return t->isActive(); })
        || m_debounce.isPending(QStringLiteral("fireOrderEvent"))
        || m_debounce.isPending(QStringLiteral("firePositionEvent"))
        || m_debounce.isPending(QStringLiteral("fireAssetEvent"));
}

void SocketManager::reconnect()
{
    // A connection whose session the server has not refused is kept.
    if (isConnected() && !m_sessionRefused)
        return;
    // With maxRetries at 3, counts 0, 1 and 2 go on and 3 stops. The count returns to 0 only in
    // onAttemptConnected.
    if (m_retryCount > m_timing.maxRetries - 1) {
        console(QStringLiteral("重连次数超过最大次数"));
        return;
    }
    ++m_retryCount;
    // Calls during a wait share its attempt.
    if (!m_reconnectTimer->isActive())
        m_reconnectTimer->start(m_timing.reconnectDelayMs);
}

void SocketManager::closeSocket()
{
    // A logout must not be undone by a wait or an attempt started before it.
    m_reconnectTimer->stop();
    dropAttempt();
    m_refreshOnLogin = false;
    if (!m_socket)
        return;
    console(QStringLiteral("socket连接关闭"));
    releaseSocket();
    destroyHeartBeat();
    m_status = SocketStatus::SocketStatusClosed;
    failPending();
    emit connectionChanged();
}

// --- sending ----------------------------------------------------------------------------

void SocketManager::sendMessage(ISendable &data, ReplyCallback reply, FailureCallback failed)
{
    if (m_status == SocketStatus::SocketStatusConnected && m_socket) {
        console(QStringLiteral("发送数据：") + data.toString());
        QByteArray frame = data.parse();
        // Replies pair by msgId: one already waiting, or whose late answer may still come, is
        // drawn again (a few tries suffice, the source rarely repeats).
        for (int tries = 0;
             reply && !frame.isEmpty() && data.msgId() && msgIdInUse(*data.msgId()) && tries < 16;
             ++tries)
            frame = data.parse();
        // An empty frame means the message could not be built. Nothing has been written, so the
        // outcome is NotSent and not Unknown.
        if (frame.isEmpty()) {
            failureReport(nullptr);
            if (failed)
                failed(Unanswered::NotSent);
            return;
        }
        m_socket->write(frame);
        if (reply) {
            Pending pending;
            pending.id = m_nextPendingId++;
            pending.type = data.type();
            pending.msgId = data.msgId();
            pending.callback = std::move(reply);
            pending.failed = std::move(failed);
            pending.timer = new QTimer(this);
            pending.timer->setSingleShot(true);
            // The timer finds its request by this id, because entries move within the vector and a
            // pointer or iterator would go stale.
            const quint64 id = pending.id;
            QObject::connect(pending.timer, &QTimer::timeout, this, [this, id] {
                auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                       [id](const Pending &p) { return p.id == id; });
                if (it == m_pending.end())
                    return;
                console(QStringLiteral("socket请求超时，结果未知"));
                // Taken out of m_pending before it is reported, so a failure callback can send a
                // new request without disturbing this entry.
                std::vector<Pending> ended;
                ended.push_back(std::move(*it));
                m_pending.erase(it);
                endUnknown(std::move(ended));
            });
            // Started before the move below, which leaves the local pending without its contents.
            pending.timer->start(m_timing.requestTimeoutMs);
            m_pending.push_back(std::move(pending));
        }
        return;
    }
    if (m_status == SocketStatus::SocketStatusFailed)
        console(QStringLiteral("socket连接失败，尝试重连"));
    else
        console(QStringLiteral("socket断开连接，重连中"));
    // The message is not queued for the new connection: the caller hears NotSent and has to send
    // again, while connect() brings the socket back.
    failureReport(nullptr);
    if (failed)
        failed(Unanswered::NotSent);
    connect();
}

bool SocketManager::msgIdPending(qint64 msgId) const
{
    // A request without a msgId matches no id here, and neither does such an entry in
    // msgIdExpired.
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [msgId](const Pending &p) { return p.msgId && *p.msgId == msgId; });
}

bool SocketManager::msgIdExpired(qint64 msgId) const
{
    return std::any_of(m_expired.begin(), m_expired.end(),
                       [msgId](const Expired &e) { return e.msgId && *e.msgId == msgId; });
}

bool SocketManager::msgIdInUse(qint64 msgId) const
{
    return msgIdPending(msgId) || msgIdExpired(msgId);
}

// --- receiving --------------------------------------------------------------------------

void SocketManager::socketOnMessage(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    const quint64 epoch = m_epoch;
    // One read may hold several frames or only part of one; an incomplete rest stays in the buffer
    // for the next read. The loop ends when a frame's handling changes the connection, since the
    // buffer then no longer belongs to these bytes.
    while (epoch == m_epoch) {
        const auto view = m_buffer.next();
        if (!view) {
            if (m_buffer.hasError())
                onProtocolError();
            return;
        }
        // A copy: handling a frame may close the connection and clear the buffer.
        dispatchFrame(view->toByteArray());
    }
}

void SocketManager::dispatchFrame(const QByteArray &frame)
{
    // Header byte 2 is the frame type and byte 3 the status, where 0 means success.
    const quint8 type = quint8(frame.at(2));
    const quint8 status = quint8(frame.at(3));
    if (!payloadIntact(frame))
        console(QStringLiteral("socket数据校验失败，类型") + QString::number(type));

    if (status != 0) {
        // The request an error status answers: the one whose msgId it repeats or, when it
        // repeats none, the only one of its type that can be waiting for an answer. Otherwise
        // each request it may answer has an unknown outcome.
        std::optional<Pending> refused;
        std::vector<Pending> unknown;
        if (isRequestReply(type)) {
            if (const auto msgId = answeredMsgId(frame)) {
                refused = takePending(type, *msgId);
                if (!refused)
                    unpairedAnswer(type, *msgId);
            } else {
                const auto waiting
                    = std::count_if(m_pending.begin(), m_pending.end(),
                                    [type](const Pending &p) { return p.type == type; });
                const auto late
                    = std::count_if(m_expired.begin(), m_expired.end(),
                                    [type](const Expired &e) { return e.type == type; });
                unknown = takeAllOfType(type);
                // One order waiting and none expired: the refusal can only be for that one. With
                // two waiting, or one waiting and one expired, it could be for either, so all
                // waiting ones end as unknown.
                if (waiting == 1 && late == 0) {
                    refused = std::move(unknown.front());
                    unknown.clear();
                } else if (unknown.empty()) {
                    // Perhaps the answer of a request that ended unknown.
                    reloadLists();
                }
            }
        }
        switch (status) {
        case 1:
        case 2:
        case 4:
            console(QStringLiteral("验证错误，重新登录"));
            failureReport(&frame);
            // Set before reconnect(), which otherwise keeps a connection that is still up.
            m_sessionRefused = true;
            reconnect();
            break;
        case 3:
            console(QStringLiteral("验证失败，登录过期"));
            sessionExpired();
            break;
        default:
            console(QStringLiteral("请求失败，错误码：") + QString::number(status));
            failureReport(&frame);
            break;
        }
        // The callbacks run after the status has been handled, so the connection state they see is
        // already updated.
        if (refused && refused->failed)
            refused->failed(Unanswered::Refused);
        endUnknown(std::move(unknown));
        return;
    }

    switch (type) {
    case OmsTradeApi::SYS_OP_INIT:
        startHeartbeat();
        // A request lost with the old connection had an unknown outcome: the order and
        // position lists are read again.
        if (m_refreshOnLogin) {
            m_refreshOnLogin = false;
            fireOrderEvent();
            firePositionEvent();
        }
        break;
    case OmsTradeApi::ST_OP_ORDER:
    case OmsTradeApi::ST_OP_CANCEL:
        console(type == OmsTradeApi::ST_OP_ORDER ? QStringLiteral("SOCKET：委托下单回调")
                                                 : QStringLiteral("SOCKET：委托撤单回调"));
        handleAnswer(type, frame);
        break;
    default:
        handlePush(type, frame);
        break;
    }
}

void SocketManager::handleAnswer(quint8 type, const QByteArray &frame)
{
    const auto msgId = answeredMsgId(frame);
    if (!msgId) {
        // Neither whose answer it is nor what it says can be told: each request it may
        // answer has an unknown outcome.
        console(QStringLiteral("SOCKET：回复无法读取，结果未知"));
        std::vector<Pending> ended = takeAllOfType(type);
        // Reloads here only when no request was taken; otherwise endUnknown does it as part of its
        // report.
        if (ended.empty())
            reloadLists();
        endUnknown(std::move(ended));
        return;
    }
    auto pending = takePending(type, *msgId);
    if (!pending) {
        unpairedAnswer(type, *msgId);
        return;
    }
    // The request has already left m_pending, so the callback may send another one. It receives
    // the whole frame, header included, and its failure callback is not called.
    if (pending->callback)
        pending->callback(frame);
}

void SocketManager::handlePush(quint8 type, const QByteArray &frame)
{
    switch (type) {
    case OmsTradeApi::ST_MSG_STATE:
        console(QStringLiteral("SOCKET：订单状态消息"));
        fireOrderEvent();
        break;
    case OmsTradeApi::ST_MSG_ORDER: {
        console(QStringLiteral("SOCKET：刷新委托消息"));
        // The refresh is asked for before the payload is read, so an unreadable message still
        // updates the list and loses only its toast.
        fireOrderEvent();
        const QByteArray payload = payloadOf(frame);
        OmsTradeApi::OrderInfo info;
        if (!info.ParseFromArray(payload.constData(), int(payload.size())))
            break;
        QString text;
        // Status 5 is tested first: an order with status 5 and type 7 shows its memo, not the text
        // for type 7.
        if (info.orderstatus() == 5)
            text = QString::fromStdString(info.ordermemo());
        else if (info.ordertype() == 7)
            text = QStringLiteral("持仓已被管理员平仓");
        else if (info.ordertype() == 10)
            text = QStringLiteral("[") + QString::fromStdString(info.stockcode())
                + QStringLiteral("]持仓已被管理员平仓");
        else if (info.ordertype() == 4)
            text = QStringLiteral("持仓已被系统风控平仓");
        // A null text means that none of the cases above applied, so nothing is shown.
        if (!text.isNull())
            m_hooks.toast(text);
        break;
    }
    case OmsTradeApi::ST_MSG_ASSET:
        console(kit::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                + QStringLiteral("SOCKET：资产信息，需要刷新资产"));
        fireAssetEvent();
        break;
    case OmsTradeApi::ST_MSG_POSITION:
        console(QStringLiteral("SOCKET：刷新持仓消息"));
        firePositionEvent();
        break;
    case OmsTradeApi::ST_MSG_MARGINRATE:
        console(QStringLiteral("SOCKET：持仓比例变动"));
        // Fired at once, unlike the asset refresh after it, which goes through debounced().
        eventbus().fire(EventPositionRefreshRate {});
        fireAssetEvent();
        break;
    case OmsTradeApi::ST_MSG_RQ_CHANGE: {
        console(QStringLiteral("SOCKET：融券改变"));
        eventbus().fire(EventRQChange {});
        const QByteArray payload = payloadOf(frame);
        OmsTradeApi::RqChangeMsg message;
        if (!message.ParseFromArray(payload.constData(), int(payload.size())))
            break;
        if (message.rqstate() == 3)
            m_hooks.toast(QStringLiteral("您的") + QString::fromStdString(message.stockname())
                          + QStringLiteral("(") + QString::fromStdString(message.stockcode())
                          + QStringLiteral(")融券额度已失效"));
        break;
    }
    case OmsTradeApi::SYS_HEART_BEAT:
        console(QStringLiteral("SOCKET：心跳检测"));
        break;
    case OmsTradeApi::SYS_SETTLE_NOTIC:
        console(QStringLiteral("SOCKET：结算交收，刷新资产，持仓"));
        fireOrderEvent();
        firePositionEvent();
        fireAssetEvent();
        break;
    case OmsTradeApi::SYS_MSG_NOTIC:
        console(QStringLiteral("SOCKET：公告/通知，弹出消息"));
        eventbus().fire(EventMessageRefresh {});
        break;
    default:
        break;
    }
}

// Removes and returns the matching request with its timeout stopped, or nothing when none matches.
// The type must agree too: an order answer does not end a cancel request that has the same id.
std::optional<SocketManager::Pending> SocketManager::takePending(quint8 type, qint64 msgId)
{
    // Only the request whose msgId the answer repeats: an answer never goes to another one.
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending &p) {
        return p.type == type && p.msgId && *p.msgId == msgId;
    });
    if (it == m_pending.end())
        return std::nullopt;
    Pending pending = std::move(*it);
    m_pending.erase(it);
    pending.timer->stop();
    pending.timer->deleteLater();
    pending.timer = nullptr;
    return pending;
}

// Splits m_pending in two, keeping the order in each part, and leaves the requests of other types
// waiting.
std::vector<SocketManager::Pending> SocketManager::takeAllOfType(quint8 type)
{
    std::vector<Pending> taken;
    std::vector<Pending> kept;
    for (auto &pending : m_pending)
        (pending.type == type ? taken : kept).push_back(std::move(pending));
    m_pending.swap(kept);
    return taken;
}

void SocketManager::unpairedAnswer(quint8 type, qint64 msgId)
{
    auto it = std::find_if(m_expired.begin(), m_expired.end(), [&](const Expired &e) {
        return e.type == type && e.msgId && *e.msgId == msgId;
    });
    if (it != m_expired.end()) {
        // Its answer has come, so the entry goes and the id may be drawn again.
        m_expired.erase(it);
        console(QStringLiteral("SOCKET：结果未知的请求迟到的回复，msgId ")
                + QString::number(msgId));
    } else {
        console(QStringLiteral("SOCKET：回复不属于任何请求，msgId ") + QString::number(msgId));
    }
    // Whatever it said has happened on the server: the lists show it.
    reloadLists();
}

void SocketManager::failPending()
{
    // Taken first: a failure callback may send again.
    std::vector<Pending> ended;
    ended.swap(m_pending);
    endUnknown(std::move(ended));
}

// Ends requests whose result cannot be known. It owns the list, so callbacks that send again
// change m_pending and not what is being walked here. An empty list reports nothing.
void SocketManager::endUnknown(std::vector<Pending> ended)
{
    if (ended.empty())
        return;
    for (auto &pending : ended) {
        if (pending.timer) {
            pending.timer->stop();
            pending.timer->deleteLater();
            pending.timer = nullptr;
        }
        // Its answer may still come on this connection.
        if (m_socket)
            m_expired.push_back({ pending.type, pending.msgId });
    }
    // Drops the oldest entries first: with 258 kept, the first 2 go and 256 remain. A late answer
    // to a dropped one is then logged as belonging to no request, but still reloads the lists.
    if (m_expired.size() > kExpiredKept)
        m_expired.erase(m_expired.begin(),
                        m_expired.begin() + std::ptrdiff_t(m_expired.size() - kExpiredKept));
    // One report for the whole batch: three requests lost with a connection give one toast, then
    // three failure callbacks.
    reportUnknownOutcome();
    for (auto &pending : ended)
        if (pending.failed)
            pending.failed(Unanswered::Unknown);
}

void SocketManager::reportUnknownOutcome()
{
    m_hooks.dismissLoading();
    m_hooks.toast(QCoreApplication::translate("Quorvex", kUnknownOutcome));
    reloadLists();
}

void SocketManager::reloadLists()
{
    fireOrderEvent();
    firePositionEvent();
    fireAssetEvent();
}

void SocketManager::failureReport(const QByteArray *frame)
{
    m_hooks.dismissLoading();
    // A null frame means the failure arose on this side, without an answer. Only status 7 selects
    // the service text; other codes get the network one.
    const bool serviceError = frame && frame->size() > 3 && quint8(frame->at(3)) == 7;
    m_hooks.toast(serviceError ? kServiceFailure : kNetworkFailure);
}

void SocketManager::sessionExpired()
{
    m_hooks.dismissLoading();
    m_hooks.toast(QStringLiteral("登录过期，请重新登录"));
    // The flag lets the logout run once: it is cleared before anything is closed, so a further
    // expiry frame shows only the toast.
    if (!SharedPrefs::getBool(PrefKeys::emailLogin, false))
        return;
    SharedPrefs::set(PrefKeys::emailLogin, false);
    // Both connections are closed before the logout event and the change of page, so no traffic of
    // the old session reaches what follows.
    endSession();
    m_hooks.disconnectQuotes();
    eventbus().fire(EventLoginOutRefresh {});
    m_hooks.leaveSession();
}

// --- heartbeat and refresh events -------------------------------------------------------

void SocketManager::startHeartbeat()
{
    // Removes an earlier timer first, so a second SYS_OP_INIT does not lead to two heartbeats side
    // by side.
    destroyHeartBeat();
    m_heartbeatTimer = new QTimer(this);
    QObject::connect(m_heartbeatTimer, &QTimer::timeout, this, [this] { sentHeart(); });
    m_heartbeatTimer->start(m_timing.heartbeatMs);
}

void SocketManager::sentHeart()
{
    PulseData pulse;
    // Sent without callbacks, so no timeout watches for its answer. On a lost connection the beat
    // takes sendMessage's failure branch, which starts a new attempt.
    sendMessage(pulse);
}

void SocketManager::destroyHeartBeat()
{
    if (!m_heartbeatTimer)
        return;
    m_heartbeatTimer->stop();
    m_heartbeatTimer->deleteLater();
    m_heartbeatTimer = nullptr;
}

// Delays a refresh in two stages: m_debounce holds it under its key, then a single-shot timer
// waits refreshDelayMs before fire runs. The separate keys keep order, position and asset
// refreshes from replacing one another, and refreshPending has to name the same keys.
void SocketManager::debounced(const QString &key, std::function<void()> fire)
{
    m_debounce.call(key, m_timing.debounceMs, [this, fire = std::move(fire)] {
        // A child of m_refreshes and not of this object, so that endSession can cancel it after
        // the debounce stage has passed.
        auto *delay = new QTimer(m_refreshes);
        delay->setSingleShot(true);
        QObject::connect(delay, &QTimer::timeout, this, [delay, fire] {
            delay->deleteLater();
            fire();
        });
        delay->start(m_timing.refreshDelayMs);
    });
}

void SocketManager::fireOrderEvent()
{
    debounced(QStringLiteral("fireOrderEvent"), [] { eventbus().fire(EventOrderRefresh {}); });
}

void SocketManager::firePositionEvent()
{
    debounced(QStringLiteral("firePositionEvent"),
              [] { eventbus().fire(EventPositionRefresh {}); });
}

void SocketManager::fireAssetEvent()
{
    debounced(QStringLiteral("fireAssetEvent"), [] { eventbus().fire(EventAssetRefresh {}); });
}
