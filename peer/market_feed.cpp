#include "market_feed.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/clock.h"
#include "ledger.h"
#include "peer_server.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

std::function<std::optional<QuoteServer::Reference>(const QString &code)>
quoteReferences(PeerServer &peer)
{
    return [&peer](const QString &code) -> std::optional<QuoteServer::Reference> {
        const StateA &state = peer.state<StateA>();
        std::optional<QuoteServer::Reference> r;
        if (const QJsonObject *stock = state.instrumentByInnerCode(code)) {
            // The day so far as the market history has it: the stream takes over from where it
            // stands, and trades at the pace of its minutes.
            r = QuoteServer::Reference {};
            r->preClose = stock->value("closePrice").toDouble();
            r->marketType = state.stepType(code);
            if (const std::optional<MarketSeries> series = state.seriesOf(code)) {
                const MarketSeries::Standing s = series->standing();
                r->preClose = series->preClose();
                r->lastPrice = r->marketType > 0 ? onStep(r->marketType, s.last) : s.last;
                r->totalQty = s.volume;
                r->turnover = s.amount;
                r->minuteVolume = s.minuteVolume;
            } else {
                r->lastPrice = stock->value("lastPrice").toDouble();
            }
        } else if (const auto held = StateB::heldPrice(code)) {
            r = QuoteServer::Reference { held->first, held->second,
                                         qint64(qHash(code, 0) % 9000 + 1000) * 1000 };
            r->marketType = code.endsWith(QLatin1String("_XHKG"))
                ? 1
                : (code.endsWith(QLatin1String("_XSHG")) || code.endsWith(QLatin1String("_XSHE"))
                       ? 3
                       : 2);
        }
        // A-shares move within their limit prices, as the quote snapshot says.
        if (r) {
            if (const auto limits = state.limitPrices(code)) {
                r->limitDown = limits->first;
                r->limitUp = limits->second;
            }
        }
        return r;
    };
}

void wireQuotes(PeerServer &peer, QuoteServer &quotes)
{
    StateA &state = peer.state<StateA>();
    // Quotes walk from the demo instruments' own prices, on the peer's clock, and only while
    // their market trades.
    quotes.reference = quoteReferences(peer);
    quotes.clock = [] { return kit::Clock::now(); };
    quotes.trading = [&peer](const QString &code) {
        return peer.state<StateA>().calendarOf(code).pointAt(StateA::marketNow()).open;
    };
    quotes.tradingDay = [&peer](const QString &code) {
        return peer.state<StateA>().calendarOf(code).pointAt(StateA::marketNow()).day;
    };
    // A snapshot, the bars and a fill follow the stream's price, volume and book.
    QuoteServer *server = &quotes;
    state.livePrice = [server](const QString &code) { return server->streamedPrice(code); };
    state.streamedVolume = [server](const QString &code) { return server->streamedVolume(code); };
    state.liveBook = [server](const QString &code) { return server->streamedBook(code); };
    state.streamState = [server](const QString &code) { return server->streamedState(code); };
    state.streamedMinutes = [server](const QString &code) {
        QMap<qint64, SeriesBar> bars;
        const QMap<qint64, QuoteServer::Minute> minutes = server->streamedMinutes(code);
        for (auto it = minutes.cbegin(); it != minutes.cend(); ++it)
            bars.insert(it.key(), SeriesBar { QDateTime(), it->open, it->high, it->low, it->close,
                                              it->volume, it->amount });
        return bars;
    };
    // Pending orders fill when a quote's book meets them in session; their instruments' market
    // moves whether or not a terminal watches it.
    quotes.quoted = [&peer](const QString &code) {
        matchPending(peer.state<StateA>(), peer.state<StateB>(), code);
    };
    // Pushes one hand-made quote, as a faulty feed would, whose every price field holds one
    // value: a number, or "nan", "inf", "-inf" and "1e308" as text (JSON has no word for them):
    //   POST PeerControl/pushQuote {"code": "00700", "value": "nan"}
    peer.route(QStringLiteral("POST"), QStringLiteral("PeerControl/pushQuote"),
               [server](const PeerRequest &request) {
                   const QString code = request.json.value(QStringLiteral("code")).toString();
                   const QJsonValue given = request.json.value(QStringLiteral("value"));
                   bool ok = given.isDouble();
                   double value = given.toDouble();
                   if (given.isString()) {
                       const QString text = given.toString().trimmed().toLower();
                       if (text == QLatin1String("nan")) {
                           value = std::nan("");
                           ok = true;
                       } else if (text == QLatin1String("inf") || text == QLatin1String("-inf")) {
                           value = text.startsWith(QLatin1Char('-'))
                               ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
                           ok = true;
                       } else {
                           value = text.toDouble(&ok);
                       }
                   }
                   if (code.isEmpty() || !ok)
                       return PeerReply::envelope(QStringLiteral("1"),
                                                  QStringLiteral("code, value"));
                   YsHqInfo q;
                   q.set_contractno1(code.toStdString());
                   q.set_qlastprice(value);
                   q.set_qopeningprice(value);
                   q.set_qhighprice(value);
                   q.set_qlowprice(value);
                   q.set_qpreclosingprice(value);
                   q.set_qaverageprice(value);
                   q.set_qchangevalue(value);
                   q.set_qchangerate(value);
                   for (int level = 0; level < 5; ++level) {
                       q.add_qbidprice(value);
                       q.add_qaskprice(value);
                       q.add_qbidqty(100);
                       q.add_qaskqty(100);
                   }
                   server->sendQuote(q);
                   return PeerReply::ok();
               });
    quotes.moving = [&peer] {
        QStringList codes;
        const QHash<QString, int> &pending = peer.state<StateB>().pendingByCode;
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            if (it.value() > 0)
                codes.append(it.key());
        }
        codes.sort();
        return codes;
    };
}

QStringList fileSyntheticAShares(StateA &state, int count)
{
    QJsonArray list;
    QStringList codes;
    for (int i = 0; i < count; ++i) {
        const bool shanghai = i % 2 == 0;
        const QString code = QString::number((shanghai ? 680000 : 300000) + i / 2);
        const QString innerCode
            = code + (shanghai ? QStringLiteral("_XSHG") : QStringLiteral("_XSHE"));
        const double close = 5 + (i * 7919 % 49000) / 100.0;
        const double last = std::round(close * (1 + ((i % 21) - 10) / 500.0) * 100) / 100;
        const double riseNum = std::round((last - close) * 100.0) / 100.0;
        QJsonObject o;
        o.insert("id", qint64(4000000 + i));
        o.insert("name", QStringLiteral("测试%1").arg(i, 4, 10, QLatin1Char('0')));
        o.insert("code", code);
        o.insert("innerCode", innerCode);
        o.insert("marketNo", shanghai ? "101" : "102");
        o.insert("type", 3);
        o.insert("lastPrice", last);
        o.insert("closePrice", close);
        o.insert("riseNum", riseNum);
        o.insert("risePercent", std::round(riseNum / close * 10000.0) / 100.0);
        o.insert("state", 1);
        o.insert("modifyTime", qint64(1765700000000) + i);
        o.insert("tradeState", i % 7 == 0 ? 1 : 0);
        o.insert("stockType", QJsonValue());
        list.append(o);
        codes << innerCode;
    }
    state.appendListed(2, list);
    return codes;
}

namespace {
const QString kSyntheticAShares = QStringLiteral("synthetic-ashares");
const QString kTickWithoutBooks = QStringLiteral("tick-without-books");
const QString kQuoteBurst = QStringLiteral("quote-burst");
constexpr uint kMaxAShares = 200000;
constexpr uint kMaxBurst = 1000000;
} // namespace

void addMarketOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        QCommandLineOption(kSyntheticAShares,
                           QStringLiteral("File <n> made-up A-shares after the demo list "
                                          "(at most 200000)."),
                           QStringLiteral("n"), QStringLiteral("0")),
        QCommandLineOption(kTickWithoutBooks,
                           QStringLiteral("Quote snapshots with empty books and no total volume.")),
        QCommandLineOption(kQuoteBurst,
                           QStringLiteral("Send <rate> quotes a second over every listed code "
                                          "(at most 1000000)."),
                           QStringLiteral("rate"), QStringLiteral("0")),
    });
}

bool readMarketOptions(const QCommandLineParser &parser, MarketOptions *options, QString *error)
{
    bool ok = false;
    const uint shares = parser.value(kSyntheticAShares).toUInt(&ok);
    if (!ok || shares > kMaxAShares) {
        *error = QStringLiteral("--synthetic-ashares takes a number up to 200000");
        return false;
    }
    const uint burst = parser.value(kQuoteBurst).toUInt(&ok);
    if (!ok || burst > kMaxBurst) {
        *error = QStringLiteral("--quote-burst takes a number up to 1000000");
        return false;
    }
    options->syntheticAShares = int(shares);
    options->tickWithoutBooks = parser.isSet(kTickWithoutBooks);
    options->quoteBurst = int(burst);
    return true;
}

void applyMarketOptions(const MarketOptions &options, StateA &state)
{
    if (options.syntheticAShares > 0)
        fileSyntheticAShares(state, options.syntheticAShares);
    state.tickWithoutBooks = options.tickWithoutBooks;
}

QuoteBurst::QuoteBurst(QuoteServer *server, QStringList codes, int perSecond, QObject *parent)
    : QObject(parent), m_server(server), m_codes(std::move(codes)), m_timer(new QTimer(this))
{
    constexpr int kIntervalMs = 10;
    m_perTick = std::max(1, perSecond * kIntervalMs / 1000);
    connect(m_timer, &QTimer::timeout, this, &QuoteBurst::tick);
    if (perSecond > 0 && !m_codes.isEmpty())
        m_timer->start(kIntervalMs);
}

void QuoteBurst::tick()
{
    if (m_server->clientCount() == 0)
        return;
    QByteArray bytes;
    for (int i = 0; i < m_perTick; ++i) {
        bytes += QuoteServer::quoteFrame(m_server->nextQuote(m_codes.at(m_cursor)));
        m_cursor = (m_cursor + 1) % m_codes.size();
        ++m_sent;
    }
    m_server->sendRaw(bytes);
}

} // namespace peer
