// quorvex-peer: serves the services configuration and the HTTP services of the terminal on
// 127.0.0.1 until killed.
//   quorvex-peer [--deployment FILE] [--http-port N] [--config-port N]
//                [--demo-reminders] [--annual-state N] [--expire-remind N]
// With --deployment it writes the INI file that points the terminal at this peer
// (QUORVEX_DEPLOYMENT=FILE). It prints "http-port=N" and "config-port=N" once serving.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "peer_demo_options.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "quote_server.h"
#include "state_a.h"
#include "trade_server.h"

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
    const QCommandLineOption httpPort(
        QStringLiteral("http-port"),
        QStringLiteral("Port of the HTTP services (0: any free port)."), QStringLiteral("port"),
        QStringLiteral("0"));
    const QCommandLineOption configPort(
        QStringLiteral("config-port"),
        QStringLiteral("Port of the configuration server (0: any free port)."),
        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOptions({ deployment, httpPort, configPort });
    peer::addDemoOptions(parser);
    parser.process(app);

    bool okHttp = false;
    bool okConfig = false;
    const uint http = parser.value(httpPort).toUInt(&okHttp);
    const uint config = parser.value(configPort).toUInt(&okConfig);
    if (!okHttp || !okConfig || http > 65535 || config > 65535) {
        std::fprintf(stderr, "quorvex-peer: ports must be numbers from 0 to 65535\n");
        return 2;
    }

    PeerServer peer;
    installPeerRoutes(peer);
    peer::installControlRoutes(peer);
    QString optionError;
    if (!peer::applyDemoOptions(parser, peer, &optionError)) {
        std::fprintf(stderr, "quorvex-peer: %s\n", qPrintable(optionError));
        return 2;
    }
    if (!peer.start(quint16(http), quint16(config))) {
        std::fprintf(stderr, "quorvex-peer: cannot listen on the given ports\n");
        return 1;
    }
    // The two sockets, on free ports, listed in the services configuration.
    auto *trade = peer.adopt(new TradeServer);
    auto *quote = peer.adopt(new QuoteServer);
    if (!trade->listen() || !quote->listen()) {
        std::fprintf(stderr, "quorvex-peer: cannot listen for the sockets\n");
        return 1;
    }
    trade->pushesAfterOrder = true;
    // The trading socket takes only sessions that logged in to their trade account.
    trade->acceptLogin = [&peer](const QString &token, qint64 clientId) {
        return peer.state<peer::StateA>().tradeSessionOf(token, clientId);
    };
    // The peer plays the mail server: e-mailed codes appear on its console.
    peer.state<peer::StateA>().codeSent = [](const QString &email, const QString &code) {
        std::printf("mail to %s: code %s\n", qPrintable(email), qPrintable(code));
        std::fflush(stdout);
    };
    // Quotes walk from the demo instruments' own prices.
    quote->reference = [&peer](const QString &code) -> std::optional<QuoteServer::Reference> {
        const QJsonObject *stock = peer.state<peer::StateA>().instrumentByInnerCode(code);
        if (!stock)
            return std::nullopt;
        return QuoteServer::Reference { stock->value("lastPrice").toDouble(),
                                        stock->value("closePrice").toDouble() };
    };
    quote->startStreaming(20);
    peer.setSocketAddress(QStringLiteral("tradestock"), trade->host(), trade->port());
    peer.setSocketAddress(QStringLiteral("hqsocket"), quote->host(), quote->port());
    if (parser.isSet(deployment) && !peer.deployment().writeFile(parser.value(deployment))) {
        std::fprintf(stderr, "quorvex-peer: cannot write %s\n",
                     qPrintable(parser.value(deployment)));
        return 1;
    }
    std::printf("http-port=%u\nconfig-port=%u\n", peer.httpPort(), peer.configPort());
    std::printf("trade-port=%u\nquote-port=%u\n", trade->port(), quote->port());
    std::fflush(stdout);
    return app.exec();
}
