// quorvex-peer: serves the services configuration and the HTTP services of the terminal on
// 127.0.0.1 until killed.
//   quorvex-peer [--deployment FILE] [--http-port N] [--config-port N] [--trade-port N]
//                [--quote-port N] [--instruments N] [--trace]
//                [--demo-reminders] [--annual-state N] [--expire-remind N]
//                [--synthetic-ashares N] [--tick-without-books] [--quote-burst RATE]
// With --deployment it writes the INI file that points the terminal at this peer
// (QUORVEX_DEPLOYMENT=FILE). It prints "http-port=N" and "config-port=N" once serving.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <cstdio>

#include "market_feed.h"
#include "peer_demo_options.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "quote_server.h"
#include "state_a.h"
#include "state_b.h"
#include "synthetic_instruments.h"
#include "trade_booking.h"
#include "trade_server.h"

// Exit status 2 means that an option value was refused below, 1 that a port or the deployment file
// could not be opened. The steps go from checking to listening to announcing: the ports are
// printed last, so a script that waits for those lines finds the sockets listening and the
// deployment file written.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvex-peer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Test peer of the Quorvex terminal"));
    parser.addHelpOption();
    const QCommandLineOption deployment(QStringLiteral("deployment"),
                                        QStringLiteral("Write the deployment settings to <file>."),
                                        QStringLiteral("file"));
    // An option left out reads as its default text 0, so it goes through the same number check
    // below as a given one.
    const auto portOption = [](const char *name, const char *what) {
        return QCommandLineOption(QString::fromLatin1(name),
                                  QStringLiteral("Port of the %1 (0: any free port).")
                                      .arg(QString::fromLatin1(what)),
                                  QStringLiteral("port"), QStringLiteral("0"));
    };
    const QCommandLineOption httpPort = portOption("http-port", "HTTP services");
    const QCommandLineOption configPort = portOption("config-port", "configuration server");
    // Fixed socket ports let a restarted peer be found at the same addresses.
    const QCommandLineOption tradePort = portOption("trade-port", "trading socket");
    const QCommandLineOption quotePort = portOption("quote-port", "quote socket");
    const QCommandLineOption instruments(
        QStringLiteral("instruments"),
        QStringLiteral("List <n> instruments, made-up ones after the demo list (at most 200000)."),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QStringLiteral("Print every request as \"request <ms since the epoch> <path>\"."));
    parser.addOptions(
        { deployment, httpPort, configPort, tradePort, quotePort, instruments, trace });
    // These add their options before process(), which ends the program on an option it does not
    // know and on --help.
    peer::addDemoOptions(parser);
    peer::addMarketOptions(parser);
    parser.process(app);

    uint ports[4] = {};
    // The order here fixes the indexes used further down: 0 HTTP, 1 configuration, 2 trading, 3
    // quotes.
    const QCommandLineOption *portOptions[4] = { &httpPort, &configPort, &tradePort, &quotePort };
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        ports[i] = parser.value(*portOptions[i]).toUInt(&ok);
        // toUInt() refuses empty and negative text. The upper bound guards the later quint16
        // casts: 65536 would wrap to 0 and quietly ask for any free port.
        if (!ok || ports[i] > 65535) {
            std::fprintf(stderr, "quorvex-peer: ports must be numbers from 0 to 65535\n");
            return 2;
        }
    }
    const uint http = ports[0];
    const uint config = ports[1];
    bool okCount = false;
    const uint instrumentCount = parser.value(instruments).toUInt(&okCount);
    if (!okCount || instrumentCount > 200000) {
        std::fprintf(stderr, "quorvex-peer: --instruments takes a number up to 200000\n");
        return 2;
    }

    // Routes, demo options and made-up instruments go in before start(), so the first request
    // already meets them.
    PeerServer peer;
    installPeerRoutes(peer);
    peer::installControlRoutes(peer);
    QString optionError;
    if (!peer::applyDemoOptions(parser, peer, &optionError)) {
        std::fprintf(stderr, "quorvex-peer: %s\n", qPrintable(optionError));
        return 2;
    }
    peer::MarketOptions market;
    if (!peer::readMarketOptions(parser, &market, &optionError)) {
        std::fprintf(stderr, "quorvex-peer: %s\n", qPrintable(optionError));
        return 2;
    }
    peer::addSyntheticInstruments(peer.state<peer::StateA>(), int(instrumentCount));
    peer::applyMarketOptions(market, peer.state<peer::StateA>());
    if (parser.isSet(trace)) {
        // Each line is flushed, because a piped stdout is buffered in blocks and the line would
        // otherwise show much later.
        QObject::connect(&peer, &PeerServer::requestReceived, [](const PeerRequest &request) {
            std::printf("request %lld %s\n", QDateTime::currentMSecsSinceEpoch(),
                        qPrintable(request.path));
            std::fflush(stdout);
        });
    }
    if (!peer.start(quint16(http), quint16(config))) {
        std::fprintf(stderr, "quorvex-peer: cannot listen on the given ports\n");
        return 1;
    }
    // The two sockets, on free ports, listed in the services configuration.
    auto *trade = peer.adopt(new TradeServer);
    auto *quote = peer.adopt(new QuoteServer);
    // Port 0 lets the system choose, so from here on the real numbers come from port() and not
    // from the options. If the trading socket fails, the quote socket is not tried.
    if (!trade->listen(quint16(ports[2])) || !quote->listen(quint16(ports[3]))) {
        std::fprintf(stderr, "quorvex-peer: cannot listen for the sockets\n");
        return 1;
    }
    trade->pushesAfterOrder = true;
    peer::wireTrading(peer, *trade);
    // The peer plays the mail server: e-mailed codes appear on its console.
    peer.state<peer::StateA>().codeSent = [](const QString &email, const QString &code) {
        std::printf("mail to %s: code %s\n", qPrintable(email), qPrintable(code));
        std::fflush(stdout);
    };
    // Wiring gives the quote server its start prices, clock and trading hours, so it comes before
    // the stream starts.
    peer::wireQuotes(peer, *quote);
    quote->startStreaming(20);
    if (market.quoteBurst > 0) {
        // The codes are collected once, after the start options have filed their instruments; one
        // listed later is not in the burst. The quote server is the burst's parent and deletes it.
        QStringList codes;
        for (const QJsonObject &group : peer.state<peer::StateA>().marketGroups)
            for (const QJsonValue &row : group.value("stockList").toArray())
                codes << row.toObject().value("innerCode").toString();
        new peer::QuoteBurst(quote, codes, market.quoteBurst, quote);
    }
    peer.setSocketAddress(QStringLiteral("tradestock"), trade->host(), trade->port());
    peer.setSocketAddress(QStringLiteral("hqsocket"), quote->host(), quote->port());
    // Written only now, since with port 0 the numbers the terminal needs exist only once the
    // servers listen.
    if (parser.isSet(deployment) && !peer.deployment().writeFile(parser.value(deployment))) {
        std::fprintf(stderr, "quorvex-peer: cannot write %s\n",
                     qPrintable(parser.value(deployment)));
        return 1;
    }
    // These are the bound ports, not the requested ones: with --http-port 0 the number the system
    // picked is shown.
    std::printf("http-port=%u\nconfig-port=%u\n", peer.httpPort(), peer.configPort());
    std::printf("trade-port=%u\nquote-port=%u\n", trade->port(), quote->port());
    // exec() blocks until the program ends, so without the flush a reader on a pipe would keep
    // waiting for these lines.
    std::fflush(stdout);
    return app.exec();
}
