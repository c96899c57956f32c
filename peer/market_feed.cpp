#include "market_feed.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <google/protobuf/descriptor.h>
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

namespace {

// A figure of a pushed quote: a JSON number, or a number as text, also the values JSON has no
// word for ("nan", "inf", "-inf", and "1e308" beyond the double range of some writers).
std::optional<double> pushedFigure(const QJsonValue &given)
{
    if (given.isDouble())
        return given.toDouble();
    if (!given.isString())
        return std::nullopt;
    const QString text = given.toString().trimmed().toLower();
    if (text == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("inf"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-inf"))
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A count of a pushed quote, as the wire's 64-bit integer: whole digits exactly as written,
// any other number with its fraction dropped (toward zero), and one past the integer's range,
// "inf" or "-inf" held at its nearest end. "nan" has no integer.
std::optional<qint64> pushedCount(const QJsonValue &given)
{
    if (given.isString()) {
        bool whole = false;
        const qint64 exact = given.toString().trimmed().toLongLong(&whole, 10);
        if (whole)
            return exact;
    }
    const std::optional<double> value = pushedFigure(given);
    if (!value || std::isnan(*value))
        return std::nullopt;
    // 2^63: the first double past the largest int64.
    constexpr double kPast = 9223372036854775808.0;
    if (*value >= kPast)
        return std::numeric_limits<qint64>::max();
    if (*value < -kPast)
        return std::numeric_limits<qint64>::min();
    return qint64(*value);
}

// The whole-quote form: every price field of the quote holds the value, the book's levels too
// (an index has no book).
YsHqInfo wholeFaultyQuote(const QString &code, double value, bool index)
{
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
    for (int level = 0; level < 5 && !index; ++level) {
        q.add_qbidprice(value);
        q.add_qaskprice(value);
        q.add_qbidqty(100);
        q.add_qaskqty(100);
    }
    return q;
}

// Sets the quote's fields named by the keys of `row` (a snapshot's keys) to their values.
void setQuoteFields(YsHqInfo &q, const QJsonObject &row)
{
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Descriptor *descriptor = q.GetDescriptor();
    const google::protobuf::Reflection *reflection = q.GetReflection();
    for (auto it = row.begin(); it != row.end(); ++it) {
        const FieldDescriptor *field = descriptor->FindFieldByName(it.key().toStdString());
        if (!field)
            continue;
        const QJsonArray values
            = field->is_repeated() ? it.value().toArray() : QJsonArray { it.value() };
        for (const QJsonValue &value : values) {
            switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_STRING:
                reflection->SetString(&q, field, value.toString().toStdString());
                break;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                if (field->is_repeated())
                    reflection->AddDouble(&q, field, value.toDouble());
                else
                    reflection->SetDouble(&q, field, value.toDouble());
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                if (field->is_repeated())
                    reflection->AddInt64(&q, field, value.toInteger());
                else
                    reflection->SetInt64(&q, field, value.toInteger());
                break;
            default:
                break;
            }
        }
    }
}

// The quote of an instrument where the stream stands (as its snapshot shows it: after the last
// quote streamed, or before any where the day's history stands); of an instrument the peer does
// not list, only its code.
YsHqInfo standingQuote(const StateA &state, const QString &code)
{
    YsHqInfo q;
    q.set_contractno1(code.toStdString());
    const QJsonArray rows = state.tickData({ code });
    if (!rows.isEmpty())
        setQuoteFields(q, rows.first().toObject());
    return q;
}

// The names a pushed field goes by, besides the message's own names of its single figures
// ("QTurnoverRatio", "QMarketValue" …). Book levels are named "bid1".."bid5", "ask1".."ask5",
// "bidQty1".."bidQty5" and "askQty1".."askQty5".
const QHash<QString, QString> &pushedFieldNames()
{
    static const QHash<QString, QString> names {
        { "last", "QLastPrice" },           { "open", "QOpeningPrice" },
        { "high", "QHighPrice" },           { "low", "QLowPrice" },
        { "close", "QClosingPrice" },       { "preClose", "QPreClosingPrice" },
        { "preSettle", "QPreSettlePrice" }, { "average", "QAveragePrice" },
        { "limitUp", "QLimitUpPrice" },     { "limitDown", "QLimitDownPrice" },
        { "change", "QChangeValue" },       { "changeRate", "QChangeRate" },
        { "totalQty", "QTotalQty" },        { "lastQty", "QLastQty" },
        { "turnover", "QTotalTurnover" },   { "totalBidQty", "QTotalBidQty" },
        { "totalAskQty", "QTotalAskQty" },
    };
    return names;
}

// Sets the one named field of the quote to the value; the text of what was wrong, or nothing.
QString setPushedField(YsHqInfo &q, const QString &name, const QJsonValue &given)
{
    using google::protobuf::FieldDescriptor;
    static const QRegularExpression bookLevel(
        QRegularExpression::anchoredPattern(QStringLiteral("(bid|ask)(Qty)?([1-5])")));
    QString fieldName = pushedFieldNames().value(name, name);
    int level = -1;
    if (const QRegularExpressionMatch m = bookLevel.match(name); m.hasMatch()) {
        fieldName = QStringLiteral("Q%1%2").arg(
            m.captured(1) == QLatin1String("bid") ? QStringLiteral("Bid") : QStringLiteral("Ask"),
            m.captured(2).isEmpty() ? QStringLiteral("Price") : QStringLiteral("Qty"));
        level = m.captured(3).toInt() - 1;
    }
    const FieldDescriptor *field = q.GetDescriptor()->FindFieldByName(fieldName.toStdString());
    const bool number = field
        && (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE
            || field->cpp_type() == FieldDescriptor::CPPTYPE_INT64);
    if (!number || field->is_repeated() != (level >= 0))
        return QStringLiteral("field");
    const google::protobuf::Reflection *reflection = q.GetReflection();
    const bool isCount = field->cpp_type() == FieldDescriptor::CPPTYPE_INT64;
    const std::optional<double> figure = isCount ? std::nullopt : pushedFigure(given);
    const std::optional<qint64> count = isCount ? pushedCount(given) : std::nullopt;
    if (!figure && !count)
        return QStringLiteral("value");
    if (level < 0) {
        if (isCount)
            reflection->SetInt64(&q, field, *count);
        else
            reflection->SetDouble(&q, field, *figure);
        return {};
    }
    // A book shorter than the level grows empty levels (0) up to it.
    while (reflection->FieldSize(q, field) <= level) {
        if (isCount)
            reflection->AddInt64(&q, field, 0);
        else
            reflection->AddDouble(&q, field, 0);
    }
    if (isCount)
        reflection->SetRepeatedInt64(&q, field, level, *count);
    else
        reflection->SetRepeatedDouble(&q, field, level, *figure);
    return {};
}

} // namespace

std::function<std::optional<QuoteServer::Reference>(const QString &code)>
quoteReferences(PeerServer &peer)
{
    return [&peer](const QString &code) -> std::optional<QuoteServer::Reference> {
        const StateA &state = peer.state<StateA>();
        // The day so far as the market history has it, a listed instrument's or a held one's:
        // the stream takes over from where it stands (its open, high and low so far and its last
        // price, against the last close), and trades at the pace of its minutes.
        const std::optional<MarketSeries> series = state.seriesOf(code);
        if (!series)
            return std::nullopt;
        QuoteServer::Reference r;
        r.marketType = state.stepType(code);
        r.index = state.isIndex(code);
        const auto stepped
            = [&r](double price) { return r.marketType > 0 ? onStep(r.marketType, price) : price; };
        const MarketSeries::Standing s = series->standing();
        r.preClose = stepped(series->preClose());
        r.lastPrice = stepped(s.last);
        r.open = stepped(s.open);
        r.high = stepped(s.high);
        r.low = stepped(s.low);
        r.totalQty = s.volume;
        r.turnover = s.amount;
        r.minuteVolume = s.minuteVolume;
        // A-shares move within their limit prices, as the quote snapshot says.
        if (const auto limits = state.limitPrices(code)) {
            r.limitDown = limits->first;
            r.limitUp = limits->second;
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
            bars.insert(it.key(),
                        SeriesBar { QDateTime(), it->open, it->high, it->low, it->close, it->volume,
                                    it->amount });
        return bars;
    };
    // Each quote carries its ratios, shares and values as a snapshot of that moment does.
    quotes.figures = [&peer](const QString &code, const QuoteServer::State &day, YsHqInfo &quote) {
        setQuoteFields(quote, peer.state<StateA>().quoteRatios(code, day));
    };
    // Pending orders fill when a quote's book meets them in session; their instruments' market
    // moves whether or not a terminal watches it.
    quotes.quoted = [&peer](const QString &code) {
        matchPending(peer.state<StateA>(), peer.state<StateB>(), code);
    };
    // Pushes one hand-made quote, as a faulty feed would. Without a field, every price field of
    // the quote holds the value; with one, the instrument's quote as the stream stands with only
    // that field set to it (setPushedField):
    //   POST PeerControl/pushQuote {"code": "00700_XHKG", "value": "nan"}
    //   POST PeerControl/pushQuote {"code": "00700_XHKG", "field": "askQty1", "value": "9e18"}
    peer.route(QStringLiteral("POST"), QStringLiteral("PeerControl/pushQuote"),
               [&peer, server](const PeerRequest &request) {
                   const QString code = request.json.value(QStringLiteral("code")).toString();
                   const QJsonValue given = request.json.value(QStringLiteral("value"));
                   const QJsonValue field = request.json.value(QStringLiteral("field"));
                   YsHqInfo q;
                   if (field.isUndefined() || field.isNull()) {
                       const std::optional<double> value = pushedFigure(given);
                       if (code.isEmpty() || !value)
                           return PeerReply::envelope(QStringLiteral("1"),
                                                      QStringLiteral("code, value"));
                       q = wholeFaultyQuote(code, *value, peer.state<StateA>().isIndex(code));
                   } else {
                       if (code.isEmpty())
                           return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("code"));
                       q = standingQuote(peer.state<StateA>(), code);
                       const QString error = setPushedField(q, field.toString(), given);
                       if (!error.isEmpty())
                           return PeerReply::envelope(QStringLiteral("1"), error);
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
    : QObject(parent)
    , m_server(server)
    , m_codes(std::move(codes))
    , m_timer(new QTimer(this))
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
