#include "quote_server.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include "market_series.h"
#include "price_steps.h"
#include "services/protobuf/hq_msg.pb.h"

namespace {
constexpr int kHeader = 8;
constexpr qint64 kMaxPayload = 1 << 20;

// How far the stream's walk moves in a minute of trading, as a standard deviation of its log:
// the history's minute moves (kMinuteMove / sqrt(6)), so that a day of quotes ranges about as far
// as the history's days.
constexpr double kQuoteMinuteMove = peer::kMinuteMove / 2.449489742783178;

// A small generator per instrument and day (splitmix64): an instrument's quotes are the same
// whichever other codes stream beside it.
double quoteUniform(quint64 &state)
{
    state += 0x9E3779B97F4A7C15ull;
    quint64 z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) / double(1ull << 53);
}

// A whole number from `from` up to `to`, `to` excluded.
qint64 quoteBounded(quint64 &state, qint64 from, qint64 to)
{
    return std::min(to - 1, from + qint64(quoteUniform(state) * double(to - from)));
}

// A standard normal number (Box-Muller).
double quoteGaussian(quint64 &state)
{
    const double u = std::max(quoteUniform(state), 1e-300);
    const double v = quoteUniform(state);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

quint64 quoteSeed(const QString &code, const QDate &day)
{
    quint64 h = 1469598103934665603ull;
    for (const QChar c : code)
        h = (h ^ c.unicode()) * 1099511628211ull;
    return h ^ (quint64(day.isValid() ? day.toJulianDay() : 0) << 17);
}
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

const QuoteServer::Day *QuoteServer::currentDay(const QString &code) const
{
    const auto it = m_days.constFind(code);
    if (it == m_days.constEnd() || it->price <= 0)
        return nullptr;
    if (tradingDay && it->day != tradingDay(code))
        return nullptr;
    return &*it;
}

std::optional<double> QuoteServer::streamedPrice(const QString &code) const
{
    const Day *day = currentDay(code);
    return day ? std::optional<double>(day->price) : std::nullopt;
}

std::optional<std::pair<double, double>> QuoteServer::streamedBook(const QString &code) const
{
    const Day *day = currentDay(code);
    return day && !day->index ? std::optional(std::make_pair(day->bid, day->ask)) : std::nullopt;
}

std::optional<QuoteServer::State> QuoteServer::streamedState(const QString &code) const
{
    const Day *day = currentDay(code);
    return day ? std::optional<State>(static_cast<const State &>(*day)) : std::nullopt;
}

YsHqInfo QuoteServer::nextQuote(const QString &code)
{
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    Day &day = m_days[code];
    const QDate tradingDate = tradingDay ? tradingDay(code) : QDate();
    // A new trading day starts from the last price of the one before.
    const double lastClose = day.price;
    if (day.price > 0 && day.day != tradingDate)
        day = Day {};
    const bool first = day.price <= 0;
    if (first) {
        // The first quote of an instrument's day: it starts from the reference, asked once.
        const Reference known = (reference ? reference(code) : std::nullopt).value_or(Reference {});
        day.day = tradingDate;
        day.random = quoteSeed(code, tradingDate);
        day.marketType = known.marketType;
        day.index = known.index;
        day.preClose = known.preClose > 0 ? known.preClose : (lastClose > 0 ? lastClose : 50);
        day.price = known.lastPrice > 0
            ? known.lastPrice
            : (lastClose > 0 ? lastClose : 10 + quoteBounded(day.random, 0, 90));
        // The day's open, high and low so far: what the day traded before the stream took over.
        day.open = known.open > 0 ? known.open : day.preClose;
        day.high = known.high > 0 ? known.high : day.preClose;
        day.low = known.low > 0 ? known.low : day.preClose;
        if (day.marketType > 0) {
            for (double *figure : { &day.preClose, &day.price, &day.open, &day.high, &day.low })
                *figure = peer::onStep(day.marketType, *figure);
        }
        day.high = qMax(day.high, day.price);
        day.low = qMin(day.low, day.price);
        day.totalQty = known.totalQty > 0 ? known.totalQty
                                          : qint64(quoteBounded(day.random, 2000, 10000)) * 100;
        day.turnover = known.turnover > 0 ? known.turnover
                                          : double(day.totalQty) * (day.price + day.preClose) / 2;
        day.minuteVolume = known.minuteVolume;
        day.limitUp = known.limitUp;
        day.limitDown = known.limitDown;
        day.time = now;
        day.level = day.price;
    }
    const double preClose = day.preClose;
    double &price = day.price;
    // The time since the code's last quote, up to a minute (a break or a pause in the stream
    // does not count as trading time).
    const double elapsed = double(std::clamp<qint64>(day.time.msecsTo(now), 0, 60000)) / 60000.0;
    // Where the market stands walks on with the time passed, as the history's minutes do; the
    // trade is at the bid or at the ask a step above it, on the market's steps (a cent for an
    // index or an unknown code), so quotes move however little time passed.
    day.level *= std::exp(kQuoteMinuteMove * std::sqrt(elapsed) * quoteGaussian(day.random));
    if (day.limitUp > 0)
        day.level = qMin(day.level, day.limitUp);
    if (day.limitDown > 0)
        day.level = qMax(day.level, day.limitDown);
    const int steps = day.marketType > 0 ? day.marketType : 3;
    const double below = peer::stepAtOrBelow(steps, day.level);
    price = quoteUniform(day.random) < 0.5 ? below : peer::nextStep(steps, below, true);
    if (day.limitUp > 0)
        price = qMin(price, day.limitUp);
    if (day.limitDown > 0)
        price = qMax(price, day.limitDown);
    // Each quote is one more trade of the day: its high and low take it in, its volume grows
    // at the pace of a usual minute over the time since the last quote.
    qint64 lots = quoteBounded(day.random, 1, 50);
    if (day.minuteVolume > 0) {
        lots = qMax<qint64>(1,
                            qRound64(double(day.minuteVolume) * elapsed
                                     * (0.5 + quoteUniform(day.random)) / 100.0));
    }
    const qint64 lastQty = lots * 100;
    day.high = qMax(day.high, price);
    day.low = qMin(day.low, price);
    day.totalQty += lastQty;
    day.turnover += price * double(lastQty);
    day.time = now;
    constexpr qint64 kMinuteMs = 60 * 1000;
    const qint64 minuteEnd
        = now.toMSecsSinceEpoch() - now.toMSecsSinceEpoch() % kMinuteMs + kMinuteMs;
    m_tape[code][minuteEnd] += lastQty;
    QMap<qint64, Minute> &minutes = m_minutes[code];
    if (!minutes.contains(minuteEnd)) {
        // A minute opens at the price the one before closed at.
        const double open = minutes.isEmpty() || first ? price : minutes.last().close;
        minutes.insert(minuteEnd,
                       Minute { open, qMax(open, price), qMin(open, price), price, 0, 0 });
    }
    Minute &minute = minutes[minuteEnd];
    minute.high = qMax(minute.high, price);
    minute.low = qMin(minute.low, price);
    minute.close = price;
    minute.volume += lastQty;
    minute.amount += price * double(lastQty);
    YsHqInfo info;
    info.set_contractno1(code.toStdString());
    info.set_tapidtstamp(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString());
    info.set_qlastprice(price);
    info.set_qopeningprice(day.open);
    info.set_qhighprice(day.high);
    info.set_qlowprice(day.low);
    info.set_qpreclosingprice(preClose);
    info.set_qchangevalue(price - preClose);
    info.set_qchangerate(std::round((price - preClose) / preClose * 10000) / 100);
    info.set_qtotalqty(day.totalQty);
    // An index's volume grows with its constituents' trades, but it has no trade of its own.
    if (!day.index)
        info.set_qlastqty(double(lastQty));
    info.set_qaverageprice(day.turnover / double(day.totalQty));
    info.set_qtotalturnover(day.index ? peer::constituentsTurnover(day.turnover) : day.turnover);
    if (day.limitUp > 0) {
        info.set_qlimitupprice(day.limitUp);
        info.set_qlimitdownprice(day.limitDown);
    }
    // Five levels a step apart on each side of the last price; an index has no book.
    const int type = day.marketType > 0 ? day.marketType : 3;
    double bid = price, ask = price;
    for (int level = 0; level < 5 && !day.index; ++level) {
        bid = qMax(0.001, peer::nextStep(type, bid, false));
        ask = peer::nextStep(type, ask, true);
        day.bidPrice[level] = bid;
        day.askPrice[level] = ask;
        day.bidQty[level] = quoteBounded(day.random, 1, 100) * 100;
        day.askQty[level] = quoteBounded(day.random, 1, 100) * 100;
        info.add_qbidprice(bid);
        info.add_qbidqty(day.bidQty[level]);
        info.add_qaskprice(ask);
        info.add_qaskqty(day.askQty[level]);
    }
    day.bid = day.bidPrice[0];
    day.ask = day.askPrice[0];
    if (figures)
        figures(code, day, info);
    if (quoted)
        quoted(code);
    return info;
}

void QuoteServer::tick()
{
    // The subscribed codes (while a client listens) and the codes that move unwatched, each
    // taking its turn at the stream's pace.
    QStringList codes;
    if (clientCount() > 0)
        codes = m_subscribed;
    if (moving) {
        for (const QString &code : moving()) {
            if (!codes.contains(code))
                codes.append(code);
        }
    }
    if (codes.isEmpty())
        return;
    QByteArray bytes;
    for (int i = 0; i < m_perTick; ++i) {
        // The next code whose market trades; none while every market is closed.
        QString code;
        for (qsizetype tries = 0; tries < codes.size() && code.isEmpty(); ++tries) {
            const QString &next = codes.at(m_cursor++ % codes.size());
            if (!trading || trading(next))
                code = next;
        }
        if (code.isEmpty())
            break;
        const YsHqInfo quote = nextQuote(code);
        if (clientCount() > 0 && m_subscribed.contains(code)) {
            bytes += quoteFrame(quote);
            ++m_sent;
        }
    }
    if (!bytes.isEmpty())
        sendRaw(bytes);
}
