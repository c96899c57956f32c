#pragma once
// The common start of a test that talks to the in-process test peer: a clean registry and
// preference store, the storage folders in a temporary directory, the peer's HTTP routes, and
// the HTTP client pointed at the peer with short time-outs and a silent request log.

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "kit/clock.h"
#include "kit/ordered_json.h"
#include "kit/registry.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "quote_server.h"
#include "state_a.h"
#include "trade_server.h"
#include "utils/database/db_manager.h"
#include "utils/file/storage_paths.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "test_support.h"

namespace testsupport {

// The day the peer's minute and K-line data end on: the day the tests' clocks show.
inline void fixPeerDay() { peer::StateA::setDemoDay(QDate(2026, 12, 14)); }

// The moment the tests that read the demo accounts seed them at (the clock they start the peer
// on): a weekday evening, when every market has traded that day, so the accounts' rows of
// "today" all fall on that day. A Monday's US session begins only in the evening and a weekend
// has none, so a peer seeded on the machine's clock would date them otherwise on those days.
inline QDateTime demoSeedMoment()
{
    return QDateTime(QDate(2026, 12, 15), QTime(23, 0), Qt::LocalTime);
}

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
    // Long enough for the screens a test builds meanwhile on the same thread (the answer waits
    // for them), on a loaded machine and in a sanitizer build too.
    HttpManager::getInstance()->setTimeouts(scaledMs(5000), scaledMs(5000));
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

// Every request started so far has been answered (or has failed) and its callback has run, and
// what the callbacks queued has run: what a step's answers change is in the state. A wait for a
// request count alone can be met by an earlier step, or before the answer is read.
inline bool everyRequestAnswered()
{
    // A request the step asked for on a queued delivery starts in these turns.
    drainEvents();
    const bool answered = waitUntil([] { return HttpManager::getInstance()->inFlight() == 0; });
    drainEvents();
    return answered;
}

// Every database job posted so far has answered and its continuation on the GUI thread has
// run (the jobs run in order, so one more read answers after them).
inline bool databaseAnswered()
{
    auto done = std::make_shared<bool>(false);
    DBManager::onGui(DBManager::getInstance()->getUser(), nullptr,
                     [done](const DBUser &) { *done = true; });
    return waitUntil([done] { return *done; });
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

// The quote socket at rest again after a test, as a log-out leaves it: no stream, no keys of
// the screens or the positions, no connection.
inline void closeQuoteSocket(QuoteServer &quotes, MQSocketManager *socket)
{
    quotes.stopStreaming();
    socket->endSession();
}

// Serves the market-data service's snapshots as the peer has them, each row first passed to
// `edit`: a hand-made figure in an otherwise real reply.
inline void routeSnapshots(PeerServer &peer, std::function<void(QJsonObject &row)> edit)
{
    peer.route(QStringLiteral("GET"), QStringLiteral("HqQueryApi/GetTick"),
               [&peer, edit = std::move(edit)](const PeerRequest &request) {
                   const QStringList codes
                       = request.query.queryItemValue(QStringLiteral("contractNo"))
                             .split(QLatin1Char(','), Qt::SkipEmptyParts);
                   QJsonArray rows = peer.state<peer::StateA>().tickData(codes);
                   for (qsizetype i = 0; i < rows.size(); ++i) {
                       QJsonObject row = rows.at(i).toObject();
                       edit(row);
                       rows.replace(i, row);
                   }
                   kit::OrderedJson body = kit::OrderedJson::object();
                   body.insert(QStringLiteral("code"), 0);
                   body.insert(QStringLiteral("msg"), QStringLiteral("success"));
                   body.insert(QStringLiteral("count"), rows.size());
                   body.insert(QStringLiteral("data"), kit::OrderedJson::fromJsonValue(rows));
                   return PeerReply::json(body);
               });
}

} // namespace testsupport
