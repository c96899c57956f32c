#include "utils/socket/mq_socket_manager.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTimer>

#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/mq_subscribe.h"

namespace {

qint64 quoteFrameLength(const char *header)
{
    const qint32 length = ByteUtils::quotePayloadLength(header);
    if (length < 0 || length > MQSocketManager::kMaxPayload)
        return -1;
    return qint64(length) + ByteUtils::kQuoteHeaderSize;
}

} // namespace

MQSocketManager::MQSocketManager(QObject *parent)
    : MQSocketManager(Timing(), parent)
{ }

MQSocketManager::MQSocketManager(const Timing &timing, QObject *parent)
    : QObject(parent)
    , m_timing(timing)
    , m_buffer(ByteUtils::kQuoteHeaderSize, quoteFrameLength)
    , m_baseRoutingKeys { QStringLiteral("000001_XSHG"), QStringLiteral("399001_XSHE"),
                          QStringLiteral("000300_XSHG") }
{
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    QObject::connect(m_reconnectTimer, &QTimer::timeout, this, [this] { connect(); });
    m_continueTimer = new QTimer(this);
    m_continueTimer->setSingleShot(true);
    QObject::connect(m_continueTimer, &QTimer::timeout, this, &MQSocketManager::handleFrames);
}

MQSocketManager::~MQSocketManager()
{
    dropAttempt();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket.data();
    }
}

MQSocketManager *MQSocketManager::instance()
{
    static auto *manager = new MQSocketManager;
    return manager;
}

void MQSocketManager::setAddress(const QString &host, quint16 port)
{
    m_host = host;
    m_port = port;
}

// --- connection -------------------------------------------------------------------------

void MQSocketManager::connect(const QString &host, quint16 port)
{
    setAddress(host, port);
    connect();
}

void MQSocketManager::connect()
{
    if (m_status != ConnectStatusEnum::close || m_attempt)
        return;
    m_reconnectTimer->stop();
    auto *attempt = new QTcpSocket(this);
    m_attempt = attempt;
    QObject::connect(attempt, &QTcpSocket::errorOccurred, this, [this, attempt] {
        if (attempt != m_attempt)
            return;
        qInfo().noquote() << QStringLiteral("行情socket连接失败：") + attempt->errorString();
        dropAttempt();
    });
    QObject::connect(attempt, &QTcpSocket::connected, this, [this, attempt] {
        if (attempt != m_attempt)
            return;
        m_attempt = nullptr;
        attempt->disconnect(this);
        m_socket = attempt;
        ++m_epoch;
        m_buffer.clear();
        m_gotFrame = false;
        m_status = ConnectStatusEnum::connect;
        QObject::connect(attempt, &QTcpSocket::readyRead, this, [this, attempt] {
            if (attempt == m_socket)
                socketOnMessage(attempt->readAll());
        });
        // The end of the stream and a stream error both reconnect; a closed stream reports
        // an error and then disconnected(), the first of them wins.
        QObject::connect(attempt, &QTcpSocket::errorOccurred, this, [this, attempt] {
            if (attempt == m_socket)
                onStreamEnded();
        });
        QObject::connect(attempt, &QTcpSocket::disconnected, this, [this, attempt] {
            if (attempt == m_socket)
                onStreamEnded();
        });
        bindAllRoutingKeys();
        emit connected();
    });
    attempt->connectToHost(m_host, m_port);
}

void MQSocketManager::dropAttempt()
{
    if (!m_attempt)
        return;
    m_attempt->disconnect(this);
    m_attempt->abort();
    m_attempt->deleteLater();
    m_attempt = nullptr;
}

void MQSocketManager::closeConnection()
{
    if (m_status != ConnectStatusEnum::connect)
        return;
    m_status = ConnectStatusEnum::closing;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    ++m_epoch;
    m_buffer.clear();
    m_continueTimer->stop();
    m_status = ConnectStatusEnum::close;
    emit closed();
}

void MQSocketManager::disconnect()
{
    m_reconnectTimer->stop();
    dropAttempt();
    closeConnection();
}

void MQSocketManager::reconnect()
{
    disconnect();
    connect();
}

void MQSocketManager::onStreamEnded()
{
    // A server that accepts and closes at once must not make us spin: the wait grows while
    // connections end before any quote arrived.
    if (m_gotFrame || m_backoffMs == 0)
        m_backoffMs = m_timing.backoffStartMs;
    else
        m_backoffMs = qMin(m_backoffMs * 2, m_timing.backoffMaxMs);
    closeConnection();
    scheduleReconnect();
}

void MQSocketManager::onProtocolError()
{
    qWarning().noquote() << QStringLiteral("行情socket数据格式错误，断开重连");
    if (m_status != ConnectStatusEnum::connect)
        return;
    m_gotFrame = false;
    onStreamEnded();
}

void MQSocketManager::scheduleReconnect() { m_reconnectTimer->start(m_backoffMs); }

// --- routing keys -----------------------------------------------------------------------

QStringList MQSocketManager::addNew(QStringList &list, const QStringList &codes)
{
    QStringList added;
    for (const QString &code : codes) {
        if (list.contains(code))
            continue;
        list.append(code);
        added.append(code);
    }
    return added;
}

void MQSocketManager::bindAllRoutingKeys()
{
    if (m_status != ConnectStatusEnum::connect)
        return;
    deleteAllRoutingKeys();
    subscribeStock(m_baseRoutingKeys, 1);
    if (!m_screenRoutingKeys.isEmpty())
        subscribeStock(m_screenRoutingKeys, 1);
    if (!m_positionRoutingKeys.isEmpty())
        subscribeStock(m_positionRoutingKeys, 1);
}

void MQSocketManager::deleteAllRoutingKeys()
{
    subscribeStock(m_baseRoutingKeys + m_screenRoutingKeys + m_positionRoutingKeys, 0);
}

void MQSocketManager::addRoutingKey(const QStringList &codes)
{
    if (m_status != ConnectStatusEnum::connect)
        return;
    const QStringList added = addNew(m_screenRoutingKeys, codes);
    if (!added.isEmpty())
        subscribeStock(added, 1);
}

void MQSocketManager::deleteRoutingKey()
{
    if (m_status != ConnectStatusEnum::connect)
        return;
    QStringList removed;
    for (const QString &code : std::as_const(m_screenRoutingKeys)) {
        if (!m_positionRoutingKeys.contains(code))
            removed.append(code);
    }
    if (!removed.isEmpty())
        subscribeStock(removed, 0);
    m_screenRoutingKeys.clear();
}

void MQSocketManager::addPositionRoutingKey(const QStringList &codes)
{
    if (m_status != ConnectStatusEnum::connect)
        return;
    const QStringList added = addNew(m_positionRoutingKeys, codes);
    if (!added.isEmpty())
        subscribeStock(added, 1);
}

void MQSocketManager::deleteAllPositionRoutingKeys()
{
    if (m_status != ConnectStatusEnum::connect)
        return;
    QStringList removed;
    for (const QString &code : std::as_const(m_positionRoutingKeys)) {
        if (!m_screenRoutingKeys.contains(code))
            removed.append(code);
    }
    if (!removed.isEmpty())
        subscribeStock(removed, 0);
    m_positionRoutingKeys.clear();
}

void MQSocketManager::subscribeStock(const QStringList &codes, int control)
{
    const bool delayed = SharedPrefs::getBool(PrefKeys::isDelayMarket, true);
    MQSubscribe message(codes, control, delayed ? 0 : 1);
    sendMessage(message);
}

void MQSocketManager::sendMessage(MQSubscribe &message)
{
    if (!m_socket) {
        // The bind that follows the new connection sends the lists again.
        reconnect();
        return;
    }
    if (m_status == ConnectStatusEnum::connect)
        m_socket->write(message.parse());
}

// --- receiving --------------------------------------------------------------------------

void MQSocketManager::socketOnMessage(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    if (!m_continueTimer->isActive())
        handleFrames();
}

void MQSocketManager::handleFrames()
{
    const quint64 epoch = m_epoch;
    std::vector<EventMarket> events;
    HqMsgReq message;
    bool more = false;
    while (true) {
        if (int(events.size()) >= m_timing.framesPerStep) {
            more = true;
            break;
        }
        const auto frame = m_buffer.next();
        if (!frame)
            break;
        const auto payload = frame->sliced(ByteUtils::kQuoteHeaderSize);
        message.Clear();
        if (!message.ParseFromArray(payload.data(), int(payload.size()))) {
            qWarning().noquote() << QStringLiteral("行情数据无法解析，已丢弃");
            continue;
        }
        auto info = std::make_shared<YsHqInfo>();
        if (message.has_yshqinfo())
            info->Swap(message.mutable_yshqinfo());
        events.push_back(EventMarket { std::move(info) });
    }
    if (!events.empty()) {
        m_gotFrame = true;
        eventbus().fireAll(std::move(events));
    }
    if (more) {
        m_continueTimer->start(0);
        return;
    }
    if (m_buffer.hasError() && epoch == m_epoch) {
        m_buffer.clear();
        onProtocolError();
    }
}
