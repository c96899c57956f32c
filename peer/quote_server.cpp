#include "quote_server.h"

#include <cmath>

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include "services/protobuf/hq_msg.pb.h"

namespace {
constexpr int kHeader = 8;
constexpr qint64 kMaxPayload = 1 << 20;
} // namespace

QuoteServer::QuoteServer(QObject *parent)
    : ScriptedTcpServer(parent)
{
    m_timer = new QTimer(this);
    QObject::connect(m_timer, &QTimer::timeout, this, &QuoteServer::tick);
}

QuoteServer::~QuoteServer() = default;

QByteArray QuoteServer::frame(const QByteArray &payload)
{
    QByteArray bytes(kHeader, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), bytes.data() + 4);
    return bytes + payload;
}

QByteArray QuoteServer::quoteFrame(const YsHqInfo &info)
{
    HqMsgReq message;
    *message.mutable_yshqinfo() = info;
    return frame(QByteArray::fromStdString(message.SerializeAsString()));
}

void QuoteServer::sendQuote(const YsHqInfo &info) { sendRaw(quoteFrame(info)); }

void QuoteServer::onClientGone(QTcpSocket *client) { m_buffers.remove(client); }

void QuoteServer::onClientBytes(QTcpSocket *client, const QByteArray &bytes)
{
    QByteArray &buffer = m_buffers[client];
    buffer.append(bytes);
    qsizetype offset = 0;
    while (buffer.size() - offset >= kHeader) {
        const qint64 length = qFromBigEndian<qint32>(buffer.constData() + offset + 4);
        if (length < 0 || length > kMaxPayload) {
            // Not our protocol: drop the connection.
            m_buffers.remove(client);
            client->abort();
            return;
        }
        if (buffer.size() - offset < kHeader + length)
            break;
        SubscribeHqReq request;
        Subscription record;
        record.decoded = request.ParseFromArray(buffer.constData() + offset + kHeader, int(length));
        for (const auto &code : request.stockcode())
            record.stockCode.append(QString::fromStdString(code));
        record.hasControl = request.has_control();
        record.hasRealtime = request.has_realtime();
        record.control = request.control();
        record.realtime = request.realtime();
        offset += kHeader + length;
        m_subscriptions.append(record);
        if (record.decoded) {
            for (const QString &code : std::as_const(record.stockCode)) {
                if (record.control == 1 && !m_subscribed.contains(code))
                    m_subscribed.append(code);
                else if (record.control == 0)
                    m_subscribed.removeAll(code);
            }
        }
        emit subscriptionReceived();
    }
    buffer.remove(0, offset);
}

void QuoteServer::startStreaming(int perSecond)
{
    if (perSecond <= 0) {
        stopStreaming();
        return;
    }
    const int intervalMs = qMax(1, 1000 / perSecond);
    m_perTick = qMax(1, perSecond * intervalMs / 1000);
    m_timer->start(intervalMs);
}

void QuoteServer::stopStreaming() { m_timer->stop(); }

std::optional<double> QuoteServer::streamedPrice(const QString &code) const
{
    const auto it = m_days.constFind(code);
    if (it == m_days.constEnd() || it->price <= 0)
        return std::nullopt;
    return it->price;
}

std::optional<std::pair<double, double>> QuoteServer::streamedBook(const QString &code) const
{
    const auto it = m_days.constFind(code);
    if (it == m_days.constEnd() || it->price <= 0)
        return std::nullopt;
    return std::make_pair(it->bid, it->ask);
}

YsHqInfo QuoteServer::nextQuote(const QString &code)
{
    Day &day = m_days[code];
    if (day.price <= 0) {
        // The first quote of an instrument: its day starts from the reference, asked once.
        const Reference known
            = (reference ? reference(code) : std::nullopt).value_or(Reference {});
        day.preClose = known.preClose > 0 ? known.preClose : 50;
        day.price = known.lastPrice > 0 ? known.lastPrice : 10 + m_random.bounded(90);
        day.high = qMax(day.price, day.preClose);
        day.low = qMin(day.price, day.preClose);
        day.totalQty = known.totalQty > 0 ? known.totalQty
                                          : qint64(m_random.bounded(2000, 10000)) * 100;
        day.limitUp = known.limitUp;
        day.limitDown = known.limitDown;
    }
    const double preClose = day.preClose;
    // Prices move on a cent tick and rates come with two decimals, as the exchange feed sends.
    double &price = day.price;
    price = qMax(0.01, std::round(price * (1 + (m_random.generateDouble() - 0.5) * 0.002) * 100)
                           / 100);
    if (day.limitUp > 0)
        price = qMin(price, day.limitUp);
    if (day.limitDown > 0)
        price = qMax(price, day.limitDown);
    // Each quote is one more trade of the day: its high and low take it in, its volume grows.
    const qint64 lastQty = qint64(m_random.bounded(1, 50)) * 100;
    day.high = qMax(day.high, price);
    day.low = qMin(day.low, price);
    day.totalQty += lastQty;
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    constexpr qint64 kMinuteMs = 60 * 1000;
    const qint64 minuteEnd
        = now.toMSecsSinceEpoch() - now.toMSecsSinceEpoch() % kMinuteMs + kMinuteMs;
    m_tape[code][minuteEnd] += lastQty;
    YsHqInfo info;
    info.set_contractno1(code.toStdString());
    info.set_tapidtstamp(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString());
    info.set_qlastprice(price);
    info.set_qopeningprice(preClose);
    info.set_qhighprice(day.high);
    info.set_qlowprice(day.low);
    info.set_qpreclosingprice(preClose);
    info.set_qchangevalue(price - preClose);
    info.set_qchangerate(std::round((price - preClose) / preClose * 10000) / 100);
    info.set_qtotalqty(day.totalQty);
    info.set_qlastqty(double(lastQty));
    if (day.limitUp > 0) {
        info.set_qlimitupprice(day.limitUp);
        info.set_qlimitdownprice(day.limitDown);
    }
    day.bid = std::round((price - 0.01) * 100) / 100;
    day.ask = std::round((price + 0.01) * 100) / 100;
    for (int level = 1; level <= 5; ++level) {
        info.add_qbidprice(price - 0.01 * level);
        info.add_qbidqty(qint64(m_random.bounded(1, 100) * 100));
        info.add_qaskprice(price + 0.01 * level);
        info.add_qaskqty(qint64(m_random.bounded(1, 100) * 100));
    }
    return info;
}

void QuoteServer::tick()
{
    if (m_subscribed.isEmpty() || clientCount() == 0)
        return;
    QByteArray bytes;
    for (int i = 0; i < m_perTick; ++i) {
        // The next code whose market trades; none while every market is closed.
        QString code;
        for (qsizetype tries = 0; tries < m_subscribed.size() && code.isEmpty(); ++tries) {
            const QString &next = m_subscribed.at(m_cursor++ % m_subscribed.size());
            if (!trading || trading(next))
                code = next;
        }
        if (code.isEmpty())
            break;
        bytes += quoteFrame(nextQuote(code));
        ++m_sent;
    }
    if (!bytes.isEmpty())
        sendRaw(bytes);
}
