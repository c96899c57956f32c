#pragma once
// The test peer's quote server. It records every subscription message and keeps the set of
// subscribed codes, streams random-walk quotes with five-level books for those codes at a
// chosen rate (an index's without a book or a trade of its own), and in script mode sends
// exactly the frames it is given. The transport faults come from ScriptedTcpServer.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <functional>
#include <optional>
#include <QStringList>

#include "scripted_tcp_server.h"

class QTimer;
class YsHqInfo;

class QuoteServer : public ScriptedTcpServer
{
    Q_OBJECT
public:
    struct Subscription
    {
        QStringList stockCode;
        int control = -1;
        int realtime = -1;
        bool hasControl = false;
        bool hasRealtime = false;
        bool decoded = true;
    };

    explicit QuoteServer(QObject *parent = nullptr);
    ~QuoteServer() override;

    const QList<Subscription> &subscriptions() const { return m_subscriptions; }
    // Codes subscribed at the moment, in the order they were first subscribed.
    QStringList subscribed() const { return m_subscribed; }
    void clearRecords() { m_subscriptions.clear(); }

    // Streams `perSecond` quotes in total over the subscribed codes; 0 stops.
    void startStreaming(int perSecond);
    void stopStreaming();
    qint64 quotesSent() const { return m_sent; }

    // Script mode: one quote frame, or raw bytes (ScriptedTcpServer::sendRaw).
    void sendQuote(const YsHqInfo &info);
    static QByteArray frame(const QByteArray &payload);
    static QByteArray quoteFrame(const YsHqInfo &info);
    // A random-walk quote for `code` with five levels on each side.
    YsHqInfo nextQuote(const QString &code);
    // The last price streamed for `code`; nothing before its first quote.
    std::optional<double> streamedPrice(const QString &code) const;
    // The best bid and ask of the last quote streamed for `code`; nothing for an index.
    std::optional<std::pair<double, double>> streamedBook(const QString &code) const;
    // Where the stream of an instrument stands after its last quote: what a snapshot shows.
    struct State
    {
        double preClose = 0;
        double open = 0;
        double price = 0;
        double high = 0;
        double low = 0;
        qint64 totalQty = 0;
        // The day's traded amount: the average is turnover / totalQty. An index's is its
        // level-weighted amount; its quote's turnover is constituentsTurnover() of it.
        double turnover = 0;
        double limitUp = 0;
        double limitDown = 0;
        double bidPrice[5] = {};
        qint64 bidQty[5] = {};
        double askPrice[5] = {};
        qint64 askQty[5] = {};
        QDateTime time; // of the last quote
    };
    std::optional<State> streamedState(const QString &code) const;
    // The minutes the stream traded of `code`, by the end of each (as streamedVolume): open,
    // high, low, close, volume and amount.
    struct Minute
    {
        double open = 0;
        double high = 0;
        double low = 0;
        double close = 0;
        qint64 volume = 0;
        double amount = 0;
    };
    QMap<qint64, Minute> streamedMinutes(const QString &code) const
    {
        return m_minutes.value(code);
    }
    // The quantities streamed for `code`, by the end of the minute they fell in (ms since the
    // epoch; a quote on the dot opens the next minute).
    QMap<qint64, qint64> streamedVolume(const QString &code) const { return m_tape.value(code); }

    // The time quotes are stamped with; the system clock when unset.
    std::function<QDateTime()> clock;
    // When set, completes each quote with the figures that follow from it (its ratios, shares
    // and values), given the day as the quote leaves it.
    std::function<void(const QString &code, const State &day, YsHqInfo &quote)> figures;
    // Told after each quote (with the code) once its book stands: pending orders may meet it.
    std::function<void(const QString &code)> quoted;
    // When set, the stream sends quotes only for the codes whose market is trading.
    std::function<bool(const QString &code)> trading;
    // When set, the trading day of a code's market at the moment: an instrument's day starts
    // anew at its first quote of a new trading day (from the reference, asked again, else with
    // the last price as the previous close and the open, the high, low and volume fresh), and
    // until then the stream of a past day is not where the instrument stands once the new day
    // trades.
    std::function<QDate(const QString &code)> tradingDay;
    // Codes whose market moves whether or not a client subscribes to them (pending orders wait
    // on them): while streaming, they take their turn with the subscribed codes, and their
    // quotes are sent only to a subscriber.
    std::function<QStringList()> moving;

    // Last price, previous close and day volume an instrument's walk starts from (the demo
    // instruments); without an answer the walk starts anywhere from 10 to 100 against a close
    // of 50.
    struct Reference
    {
        double lastPrice = 0;
        double preClose = 0;
        qint64 totalQty = 0;
        // The day's open, high and low so far, which the stream's day takes in; 0 where the day
        // has none yet (it opens at the previous close and ranges from it to the last price).
        double open = 0;
        double high = 0;
        double low = 0;
        // The day's traded amount so far (for the average price) and a usual minute's volume,
        // which the stream trades at over a minute of quotes.
        double turnover = 0;
        qint64 minuteVolume = 0;
        // The market (1 Hong Kong, 2 US, 3 A-shares): prices move on its steps.
        int marketType = 0;
        // The day's price limits; 0 where the market has none.
        double limitUp = 0;
        double limitDown = 0;
        // An index or a plate: its quotes carry no book and no trade of their own (no
        // `QLastQty`), and their turnover is the constituents' money (constituentsTurnover).
        bool index = false;
    };
    std::function<std::optional<Reference>(const QString &code)> reference;

signals:
    void subscriptionReceived();

protected:
    void onClientBytes(QTcpSocket *client, const QByteArray &bytes) override;
    void onClientGone(QTcpSocket *client) override;

private:
    void tick();

    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Subscription> m_subscriptions;
    QStringList m_subscribed;
    // What an instrument's day has been so far: each pushed quote is one more trade of it.
    struct Day : State
    {
        QDate day; // the trading day, when `tradingDay` is set
        int marketType = 0;
        bool index = false;
        qint64 minuteVolume = 0;
        double bid = 0;
        double ask = 0;
        double level = 0; // where the walk stands, off the steps
        quint64 random = 0; // the day's generator (see quoteUniform)
    };
    QHash<QString, Day> m_days;
    // The day of `code` when it is the trading day under way; null before its first quote
    // and once a new trading day began.
    const Day *currentDay(const QString &code) const;
    QHash<QString, QMap<qint64, qint64>> m_tape;
    QHash<QString, QMap<qint64, Minute>> m_minutes;
    QTimer *m_timer = nullptr;
    int m_perTick = 1;
    int m_cursor = 0;
    qint64 m_sent = 0;
};
