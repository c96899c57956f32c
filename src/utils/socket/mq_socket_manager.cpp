#include "utils/socket/mq_socket_manager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QTcpSocket>
#include <QTimer>

#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/mq_subscribe.h"
#include "utils/socket/quote_scrub.h"

namespace {

const QEvent::Type kStepEvent = QEvent::Type(QEvent::registerEventType());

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
    , m_message(std::make_unique<HqMsgReq>())
    , m_baseRoutingKeys { QStringLiteral("000001_XSHG"), QStringLiteral("399001_XSHE"),
                          QStringLiteral("000300_XSHG") }
{
    m_timing.maxBacklogBytes
        = qMax<qint64>(m_timing.maxBacklogBytes, kMaxPayload + ByteUtils::kQuoteHeaderSize);
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    QObject::connect(m_reconnectTimer, &QTimer::timeout, this, [this] { connect(); });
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
        // A server that is down (restarting, say) is tried again with the growing wait,
        // until it answers or the session ends (disconnect()).
        growBackoff();
        scheduleReconnect();
        emit connectionChanged();
    });
    QObject::connect(attempt, &QTcpSocket::connected, this, [this, attempt] {
        if (attempt != m_attempt)
            return;
        m_attempt = nullptr;
        attempt->disconnect(this);
        m_socket = attempt;
        ++m_epoch;
        m_buffer.clear();
        m_floodClock.invalidate();
        m_gotFrame = false;
        m_status = ConnectStatusEnum::connect;
        // Qt stops reading from the system once this much waits, and the server's sending
        // stalls; pull() empties it as the backlog drains.
        attempt->setReadBufferSize(m_timing.maxBacklogBytes / 4);
        QObject::connect(attempt, &QTcpSocket::readyRead, this, [this, attempt] {
            if (attempt == m_socket)
                pull();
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
        emit connectionChanged();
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
    m_status = ConnectStatusEnum::close;
    emit closed();
    emit connectionChanged();
}

void MQSocketManager::disconnect()
{
    m_reconnectTimer->stop();
    m_backoffMs = 0;
    dropAttempt();
    closeConnection();
}

void MQSocketManager::endSession()
{
    disconnect();
    m_screenRoutingKeys.clear();
    m_positionRoutingKeys.clear();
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
    if (m_gotFrame)
        m_backoffMs = 0;
    growBackoff();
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

void MQSocketManager::pull()
{
    if (!m_socket || m_status != ConnectStatusEnum::connect)
        return;
    const qint64 room = m_timing.maxBacklogBytes - m_buffer.pending();
    if (room > 0 && m_buffer.appendFrom(m_socket, room) > 0)
        postStep();
    if (m_buffer.pending() >= m_timing.maxBacklogBytes) {
        if (!m_floodClock.isValid())
            m_floodClock.start();
    } else if (m_buffer.pending() < m_timing.maxBacklogBytes / 2) {
        m_floodClock.invalidate();
    }
    if (m_floodClock.isValid() && m_floodClock.elapsed() >= m_timing.floodLimitMs) {
        // The quotes already delivered stay on the screens; the backlog goes with the
        // connection. A server that floods every connection is tried with growing waits.
        qWarning().noquote() << QStringLiteral("行情socket数据过多，断开重连");
        ++m_floodDrops;
        m_floodClock.invalidate();
        m_gotFrame = false;
        onStreamEnded();
    }
}

void MQSocketManager::growBackoff()
{
    m_backoffMs = m_backoffMs == 0 ? m_timing.backoffStartMs
                                   : qMin(m_backoffMs * 2, m_timing.backoffMaxMs);
}

bool MQSocketManager::reconnectPending() const { return m_reconnectTimer->isActive(); }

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
    // A code another list still holds (a position, the bottom bar's indexes) keeps streaming.
    QStringList removed;
    for (const QString &code : std::as_const(m_screenRoutingKeys)) {
        if (!m_positionRoutingKeys.contains(code) && !m_baseRoutingKeys.contains(code))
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
        if (!m_screenRoutingKeys.contains(code) && !m_baseRoutingKeys.contains(code))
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
    postStep();
}

void MQSocketManager::postStep()
{
    // Everything received before the step runs is handled by it: one wake-up per step.
    if (m_stepPending)
        return;
    m_stepPending = true;
    QCoreApplication::postEvent(this, new QEvent(kStepEvent));
}

void MQSocketManager::customEvent(QEvent *event)
{
    if (event->type() != kStepEvent) {
        QObject::customEvent(event);
        return;
    }
    m_stepPending = false;
    handleFrames();
}

void MQSocketManager::handleFrames()
{
    const quint64 epoch = m_epoch;
    bool more = false;
    while (true) {
        if (int(m_batch.size()) >= qMax(1, m_timing.framesPerStep)) {
            more = true;
            break;
        }
        const auto frame = m_buffer.next();
        if (!frame)
            break;
        const auto payload = frame->sliced(ByteUtils::kQuoteHeaderSize);
        if (!m_message->ParseFromArray(payload.data(), int(payload.size()))) {
            qWarning().noquote() << QStringLiteral("行情数据无法解析，已丢弃");
            continue;
        }
        std::shared_ptr<YsHqInfo> info;
        if (m_spares.empty()) {
            info = std::make_shared<YsHqInfo>();
        } else {
            info = std::move(m_spares.back());
            m_spares.pop_back();
        }
        // The decoded quote trades places with the spare's old content, which the next
        // decode clears and writes over in its existing storage.
        if (m_message->has_yshqinfo())
            info->Swap(m_message->mutable_yshqinfo());
        else
            info->Clear();
        // A figure no instrument can have reaches no screen as a number.
        scrubQuote(*info);
        m_batch.push_back(EventMarket { std::move(info) });
    }
    if (!m_batch.empty()) {
        m_gotFrame = true;
        eventbus().deliverNow(m_batch.data(), m_batch.size());
        recycleBatch();
    }
    // A listener may have closed or replaced the connection; its bytes are gone then.
    if (epoch != m_epoch)
        return;
    if (m_buffer.hasError()) {
        m_buffer.clear();
        onProtocolError();
        return;
    }
    if (more)
        postStep();
    // The backlog has room again: what the connection held back comes in.
    pull();
}

void MQSocketManager::recycleBatch()
{
    for (EventMarket &event : m_batch) {
        // Only objects nobody else holds are reused; a listener may keep its quote.
        if (event.info.use_count() == 1 && m_spares.size() < size_t(m_timing.framesPerStep))
            m_spares.push_back(std::const_pointer_cast<YsHqInfo>(std::move(event.info)));
    }
    m_batch.clear();
}
