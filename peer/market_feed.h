#pragma once
// Market-table data of the test peer: a long A-share list for trying the windowed quote
// table, snapshots without books, and a burst of quotes for every listed code. Program
// options:
//   --synthetic-ashares N   files N made-up A-shares after the demo list (at most 200000)
//   --tick-without-books    quote snapshots with empty books and no total volume
//   --quote-burst RATE      the quote socket sends RATE quotes a second over every listed
//                           code, subscribed or not (at most 1000000)

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "quote_server.h"

class PeerServer;
class QCommandLineParser;
class QTimer;

namespace peer {

class StateA;

// Files `count` made-up A-shares, alternately on the Shanghai (101) and Shenzhen (102) main
// boards, after the listed ones; returns their inner codes in order.
QStringList fileSyntheticAShares(StateA &state, int count);

struct MarketOptions
{
    int syntheticAShares = 0;
    bool tickWithoutBooks = false;
    int quoteBurst = 0; // quotes a second; 0: none
};
void addMarketOptions(QCommandLineParser &parser);
// Reads the options; false (and `error` says why) for a bad value.
bool readMarketOptions(const QCommandLineParser &parser, MarketOptions *options, QString *error);
// Applies what concerns the HTTP services' data.
void applyMarketOptions(const MarketOptions &options, StateA &state);

// Where each instrument's quote walk starts, a listed one's or a held demo instrument's the list
// does not carry: where its market history stands (the last close, the day's open, high, low,
// last price and volume so far); an A-share's with its limit prices.
std::function<std::optional<QuoteServer::Reference>(const QString &code)>
quoteReferences(PeerServer &peer);

// The quote server as the peer program runs it: walks from the demo prices, stamped by the
// peer's clock (kit::Clock), quiet while an instrument's market is closed (nights, lunch,
// weekends), and the snapshots, bars and fills following what it streamed; an instrument with
// pending orders moves (and its orders fill) while its market trades, watched or not.
void wireQuotes(PeerServer &peer, QuoteServer &quotes);

// Sends quotes for `codes` over `server` at `perSecond`, whether they are subscribed or not.
class QuoteBurst : public QObject
{
    Q_OBJECT
public:
    QuoteBurst(QuoteServer *server, QStringList codes, int perSecond, QObject *parent = nullptr);
    qint64 sent() const { return m_sent; }

private:
    void tick();

    QuoteServer *m_server;
    QStringList m_codes;
    QTimer *m_timer;
    int m_perTick = 1;
    qsizetype m_cursor = 0;
    qint64 m_sent = 0;
};

} // namespace peer
