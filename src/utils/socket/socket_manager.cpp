#include "utils/socket/socket_manager.h"

#include <QDateTime>
#include <algorithm>
#include <QDebug>
#include <QTcpSocket>
#include <QTimer>

#include "kit/clock.h"
#include "kit/overlay.h"
#include "kit/router.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/login_send_data.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/pulse_data.h"

namespace {

const QString kNetworkFailure = QStringLiteral("服务请求失败（网络异常）");
const QString kServiceFailure = QStringLiteral("服务请求出错（请求委托/撤单服务异常）");

void console(const QString &line) { qInfo().noquote() << line; }

qint64 tradeFrameLength(const char *header)
{
    const qint16 length = ByteUtils::tradePayloadLength(header);
    if (length < 0)
        return -1;
    return qint64(length) + ByteUtils::kTradeHeaderSize;
}

QByteArray payloadOf(const QByteArray &frame) { return frame.mid(ByteUtils::kTradeHeaderSize); }

SocketManager::Hooks defaultHooks()
{
    SocketManager::Hooks hooks;
    hooks.dismissLoading = [] {
        if (auto *overlay = kit::Overlay::instance())
            overlay->dismissLoading();
    };
    hooks.toast = [](const QString &text) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->toast(text);
    };
    hooks.disconnectQuotes = [] { MQSocketManager::instance()->disconnect(); };
    hooks.leaveSession = [] {
        if (auto *overlay = kit::Overlay::instance()) {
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
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    QObject::connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        connect();
        if (m_attempt)
            m_attemptCounted = true;
    });
}

SocketManager::~SocketManager()
{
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
    static auto *manager = new SocketManager;
    return manager;
}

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

void SocketManager::setAddress(const QString &host, quint16 port)
{
    m_host = host;
    m_port = port;
}

bool SocketManager::isConnected() const
{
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
    if (m_attempt)
        return;
    auto *attempt = new QTcpSocket(this);
    m_attempt = attempt;
    m_attemptCounted = false;
    m_attemptTimer = new QTimer(this);
    m_attemptTimer->setSingleShot(true);
    QObject::connect(m_attemptTimer, &QTimer::timeout, this,
                     [this, attempt] { onAttemptFailed(attempt, QStringLiteral("time-out")); });
    QObject::connect(attempt, &QTcpSocket::connected, this,
                     [this, attempt] { onAttemptConnected(attempt); });
    QObject::connect(attempt, &QTcpSocket::errorOccurred, this,
                     [this, attempt] { onAttemptFailed(attempt, attempt->errorString()); });
    m_attemptTimer->start(m_timing.connectTimeoutMs);
    attempt->connectToHost(m_host, m_port);
}

void SocketManager::dropAttempt()
{
    if (m_attemptTimer) {
        m_attemptTimer->stop();
        m_attemptTimer->deleteLater();
        m_attemptTimer = nullptr;
    }
    if (m_attempt) {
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
    m_attempt = nullptr;
    m_attemptCounted = false;
    m_attemptTimer->stop();
    m_attemptTimer->deleteLater();
    m_attemptTimer = nullptr;
    attempt->disconnect(this);

    if (m_socket) {
        // The old connection is replaced; its requests can no longer be answered.
        releaseSocket();
        failPending();
        m_refreshOnLogin = true;
    }
    m_buffer.clear();
    m_socket = attempt;
    ++m_epoch;
    console(QStringLiteral("socket连接成功"));
    m_status = SocketStatus::SocketStatusConnected;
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
    sendMessage(login);
    emit connectionChanged();
}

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
    ++m_epoch;
}

void SocketManager::socketOnError(QTcpSocket *socket, const QString &reason)
{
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
    closeSocket();
    m_refreshOnLogin = true;
    // The server ended the session's connection (a restart, say): the counted reconnection
    // brings it back. Only a close of our own (logout, lost network) leaves it closed.
    reconnect();
}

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

void SocketManager::reconnect()
{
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
        // Replies pair by msgId: one already waiting is drawn again (a few tries suffice,
        // the source rarely repeats).
        for (int tries = 0; reply && !frame.isEmpty() && data.msgId()
             && msgIdPending(*data.msgId()) && tries < 16; ++tries)
            frame = data.parse();
        if (frame.isEmpty()) {
            failureReport(nullptr);
            if (failed)
                failed();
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
            const quint64 id = pending.id;
            QObject::connect(pending.timer, &QTimer::timeout, this, [this, id] {
                auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                       [id](const Pending &p) { return p.id == id; });
                if (it == m_pending.end())
                    return;
                it->timer->deleteLater();
                FailureCallback failedCallback = std::move(it->failed);
                m_pending.erase(it);
                console(QStringLiteral("socket请求超时"));
                failureReport(nullptr);
                if (failedCallback)
                    failedCallback();
            });
            pending.timer->start(m_timing.requestTimeoutMs);
            m_pending.push_back(std::move(pending));
        }
        return;
    }
    if (m_status == SocketStatus::SocketStatusFailed)
        console(QStringLiteral("socket连接失败，尝试重连"));
    else
        console(QStringLiteral("socket断开连接，重连中"));
    failureReport(nullptr);
    if (failed)
        failed();
    connect();
}

bool SocketManager::msgIdPending(qint64 msgId) const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [msgId](const Pending &p) { return p.msgId && *p.msgId == msgId; });
}

// --- receiving --------------------------------------------------------------------------

void SocketManager::socketOnMessage(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    const quint64 epoch = m_epoch;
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
    const quint8 type = quint8(frame.at(2));
    const quint8 status = quint8(frame.at(3));

    switch (status) {
    case 0:
        break;
    case 1:
    case 2:
    case 4:
        console(QStringLiteral("验证错误，重新登录"));
        {
            auto pending = takePending(type, frame);
            failureReport(&frame);
            reconnect();
            if (pending && pending->failed)
                pending->failed();
        }
        return;
    case 3:
        console(QStringLiteral("验证失败，登录过期"));
        {
            auto pending = takePending(type, frame);
            sessionExpired();
            if (pending && pending->failed)
                pending->failed();
        }
        return;
    default:
        console(QStringLiteral("请求失败，错误码：") + QString::number(status));
        {
            auto pending = takePending(type, frame);
            failureReport(&frame);
            if (pending && pending->failed)
                pending->failed();
        }
        return;
    }

    switch (type) {
    case OmsTradeApi::SYS_OP_INIT:
        startHeartbeat();
        // A request lost with the old connection was reported as failed, yet the server
        // may have carried it out: the order and position lists are read again.
        if (m_refreshOnLogin) {
            m_refreshOnLogin = false;
            fireOrderEvent();
            firePositionEvent();
        }
        break;
    case OmsTradeApi::ST_OP_ORDER:
    case OmsTradeApi::ST_OP_CANCEL: {
        console(type == OmsTradeApi::ST_OP_ORDER ? QStringLiteral("SOCKET：委托下单回调")
                                                 : QStringLiteral("SOCKET：委托撤单回调"));
        auto pending = takePending(type, frame);
        if (pending && pending->callback)
            pending->callback(frame);
        break;
    }
    default:
        handlePush(type, frame);
        break;
    }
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
        fireOrderEvent();
        const QByteArray payload = payloadOf(frame);
        OmsTradeApi::OrderInfo info;
        if (!info.ParseFromArray(payload.constData(), int(payload.size())))
            break;
        QString text;
        if (info.orderstatus() == 5)
            text = QString::fromStdString(info.ordermemo());
        else if (info.ordertype() == 7)
            text = QStringLiteral("持仓已被管理员平仓");
        else if (info.ordertype() == 10)
            text = QStringLiteral("[") + QString::fromStdString(info.stockcode())
                + QStringLiteral("]持仓已被管理员平仓");
        else if (info.ordertype() == 4)
            text = QStringLiteral("持仓已被系统风控平仓");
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

std::optional<SocketManager::Pending> SocketManager::takePending(quint8 type,
                                                                 const QByteArray &frame)
{
    if (type != OmsTradeApi::ST_OP_ORDER && type != OmsTradeApi::ST_OP_CANCEL)
        return std::nullopt;
    // Pair by the msgId the reply repeats; a reply without one answers the oldest request
    // of its kind (requests are answered in the order they were written).
    auto it = m_pending.end();
    const QByteArray payload = payloadOf(frame);
    OmsTradeApi::OrderResp resp;
    if (!payload.isEmpty() && resp.ParseFromArray(payload.constData(), int(payload.size()))
        && resp.has_msgid()) {
        it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending &p) {
            return p.type == type && p.msgId && *p.msgId == resp.msgid();
        });
    }
    if (it == m_pending.end())
        it = std::find_if(m_pending.begin(), m_pending.end(),
                          [type](const Pending &p) { return p.type == type; });
    if (it == m_pending.end())
        return std::nullopt;
    Pending pending = std::move(*it);
    m_pending.erase(it);
    pending.timer->stop();
    pending.timer->deleteLater();
    pending.timer = nullptr;
    return pending;
}

void SocketManager::failPending()
{
    if (m_pending.empty())
        return;
    // Taken first: a failure callback may send again.
    std::vector<Pending> ended;
    ended.swap(m_pending);
    for (auto &pending : ended) {
        pending.timer->stop();
        pending.timer->deleteLater();
    }
    failureReport(nullptr);
    for (auto &pending : ended)
        if (pending.failed)
            pending.failed();
}

void SocketManager::failureReport(const QByteArray *frame)
{
    m_hooks.dismissLoading();
    const bool serviceError = frame && frame->size() > 3 && quint8(frame->at(3)) == 7;
    m_hooks.toast(serviceError ? kServiceFailure : kNetworkFailure);
}

void SocketManager::sessionExpired()
{
    m_hooks.dismissLoading();
    m_hooks.toast(QStringLiteral("登录过期，请重新登录"));
    if (!SharedPrefs::getBool(PrefKeys::emailLogin, false))
        return;
    SharedPrefs::set(PrefKeys::emailLogin, false);
    closeSocket();
    m_hooks.disconnectQuotes();
    eventbus().fire(EventLoginOutRefresh {});
    m_hooks.leaveSession();
}

// --- heartbeat and refresh events -------------------------------------------------------

void SocketManager::startHeartbeat()
{
    destroyHeartBeat();
    m_heartbeatTimer = new QTimer(this);
    QObject::connect(m_heartbeatTimer, &QTimer::timeout, this, [this] { sentHeart(); });
    m_heartbeatTimer->start(m_timing.heartbeatMs);
}

void SocketManager::sentHeart()
{
    PulseData pulse;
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

void SocketManager::debounced(const QString &key, std::function<void()> fire)
{
    m_debounce.call(key, m_timing.debounceMs, [this, fire = std::move(fire)] {
        QTimer::singleShot(m_timing.refreshDelayMs, this, fire);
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
