#pragma once
// The common start of a test that talks to the in-process test peer: a clean registry and
// preference store, the storage folders in a temporary directory, the peer's HTTP routes, and
// the HTTP client pointed at the peer with short time-outs and a silent request log.

#include <QTemporaryDir>

#include "kit/registry.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "quote_server.h"
#include "state_a.h"
#include "trade_server.h"
#include "utils/file/storage_paths.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "test_support.h"

namespace testsupport {

// The day the peer's minute and K-line data end on: the day the tests' clocks show.
inline void fixPeerDay() { peer::StateA::setDemoDay(QDate(2026, 12, 14)); }

inline bool startPeerSession(const QTemporaryDir &dir, PeerServer &peer)
{
    if (!dir.isValid())
        return false;
    fixPeerDay();
    kit::Registry::instance().clear();
    SharedPrefs::useMemoryStore();
    StoragePaths::setDocumentsDir(dir.path());
    StoragePaths::setAppDataDir(dir.path());
    if (!peer.start())
        return false;
    installPeerRoutes(peer);
    HttpManager::getInstance()->setBaseUrl(peer.httpBaseUrl());
    HttpManager::getInstance()->setTimeouts(2000, 2000);
    HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
    return true;
}

// The trading and quote socket servers, owned by the peer; the trading one accepts only the
// sessions that logged in to their trade account.
inline bool startPeerSockets(PeerServer &peer, TradeServer *&trade, QuoteServer *&quote)
{
    trade = peer.adopt(new TradeServer);
    quote = peer.adopt(new QuoteServer);
    if (!trade->listen() || !quote->listen())
        return false;
    trade->acceptLogin = [&peer](const QString &token, qint64 clientId) {
        return peer.state<peer::StateA>().tradeSessionOf(token, clientId);
    };
    return true;
}

// The session's quote socket connected to the peer's quote server, once the server has seen its
// first subscription (or, with `untilSubscribed` false, once it is connected).
inline bool connectQuoteSocket(QuoteServer &quotes, MQSocketManager *&socket,
                               bool untilSubscribed = true)
{
    if (!quotes.listen())
        return false;
    socket = MQSocketManager::instance();
    socket->setAddress(QStringLiteral("127.0.0.1"), quotes.port());
    socket->connect();
    return waitUntil([&] {
        return socket->status() == ConnectStatusEnum::connect
            && (!untilSubscribed || !quotes.subscribed().isEmpty());
    });
}

// The quote socket at rest again after a test: no stream, no position keys, no connection.
inline void closeQuoteSocket(QuoteServer &quotes, MQSocketManager *socket)
{
    quotes.stopStreaming();
    socket->deleteAllPositionRoutingKeys();
    socket->disconnect();
}

} // namespace testsupport
