// The trading socket against the test peer's trading server over loopback.
#include <gtest/gtest.h>

#include <QTest>

#include "services/protobuf/oms_trade_api.pb.h"
#include "test_support.h"
#include "trade_server.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/pulse_data.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/msg_id_source.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"

using testsupport::drainEvents;
using testsupport::waitUntil;

namespace {

// The tests tell outcomes apart by these toasts. kNetwork means nothing was sent, a login was
// refused, or a reply carried status 9. kService is a reply with status 7. kUnknown means a
// written order ended without a usable answer and may still be live.
const QString kNetwork = QStringLiteral("服务请求失败（网络异常）");
const QString kService = QStringLiteral("服务请求出错（请求委托/撤单服务异常）");
const QString kUnknown = QStringLiteral("委托结果未知，请核对当日委托后再操作");

// Gives only the protobuf payload; the 16-byte frame header is put in front by the server's
// sendFrame or TradeServer::frame.
template <class M> QByteArray encode(const M &m)
{
    return QByteArray::fromStdString(m.SerializeAsString());
}

// Gives each test its own loopback server and its own socket, and turns what the socket reports
// into counters and lists. Hooks, bus events and failure callbacks all write into the fixture, so
// a test acts, waits for a counter or state to change, and then checks the rest. The subclasses
// below differ only in their timings.
class TradingSocket : public ::testing::Test
{
protected:
    // Leaves the socket configured but unconnected, so a test can change the server's behaviour or
    // the preferences before the first login goes out.
    void SetUp() override
    {
        // The login request is built from these values: the first test finds this token and client
        // id 88 in the frame the server reads. The email flag decides what a session expiry does.
        SharedPrefs::set(PrefKeys::token, QStringLiteral("session-token"));
        SharedPrefs::set(PrefKeys::userId, 88);
        SharedPrefs::set(PrefKeys::emailLogin, true);
        ASSERT_TRUE(server.listen());
        // timing() is virtual and is called here rather than in a constructor, so a derived
        // fixture's override takes effect.
        socket = std::make_unique<SocketManager>(timing());
        SocketManager::Hooks hooks;
        hooks.dismissLoading = [this] { ++dismissed; };
        hooks.toast = [this](const QString &t) { toasts.append(t); };
        hooks.disconnectQuotes = [this] { ++quotesDisconnected; };
        hooks.leaveSession = [this] { ++leftSession; };
        socket->setHooks(hooks);
        socket->setAddress(server.host(), server.port());
        // Refreshes arrive over the event bus and not through the hooks, so a counter may change
        // well after the frame that caused it. Tests wait for the expected count.
        subs.push_back(eventbus().on<EventOrderRefresh>([this](auto &) { ++orderEvents; }));
        subs.push_back(eventbus().on<EventPositionRefresh>([this](auto &) { ++positionEvents; }));
        subs.push_back(eventbus().on<EventAssetRefresh>([this](auto &) { ++assetEvents; }));
        subs.push_back(eventbus().on<EventPositionRefreshRate>([this](auto &) { ++rateEvents; }));
        subs.push_back(eventbus().on<EventRQChange>([this](auto &) { ++rqEvents; }));
        subs.push_back(eventbus().on<EventMessageRefresh>([this](auto &) { ++messageEvents; }));
        subs.push_back(eventbus().on<EventLoginOutRefresh>([this](auto &) { ++logoutEvents; }));
    }

    // The socket goes first, while the server, the counters and the subscriptions its hooks and
    // events refer to still exist. Events already queued are then delivered before the fixture's
    // members are destroyed.
    void TearDown() override
    {
        socket.reset();
        drainEvents();
    }

    // The short values keep the tests fast, and several waits below are sized from them: a
    // debounced refresh needs about 40 + 40 = 80 ms, so a 150 ms pause would show an unwanted one.
    virtual SocketManager::Timing timing()
    {
        SocketManager::Timing t;
        t.heartbeatMs = 60;
        t.reconnectDelayMs = 30;
        // The connect and request limits are deadlines that an ordinary test must not reach, so
        // they go through scaledMs instead of being fixed short values.
        t.connectTimeoutMs = testsupport::scaledMs(2000);
        t.debounceMs = 40;
        t.refreshDelayMs = 40;
        t.requestTimeoutMs = testsupport::scaledMs(5000);
        return t;
    }

    // Waits for the heartbeat because it starts only after the login is answered; a connected
    // status alone comes earlier. Clearing the records drops the login frame, so later frame
    // counts cover only what the test sends. The accepted-connection count is kept: one
    // reconnection after this makes it 2.
    void connectAndLogin()
    {
        socket->connect();
        ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
        server.clearRecords();
    }

    // A valid order with no msgId of its own. The send data carries one once it has been sent,
    // which is why tests compare replies with msgId() after sendMessage.
    StockOrderInfo order() const
    {
        StockOrderInfo info;
        info.stockId = 77;
        info.orderQty = 500;
        info.orderPrice = 12.34;
        info.userId = 88;
        info.orderDirection = 1;
        info.operatorNo = 88;
        return info;
    }

    // Declared before the socket, so it is destroyed after it.
    TradeServer server;
    std::unique_ptr<SocketManager> socket;
    std::vector<kit::Subscription> subs;
    int dismissed = 0, quotesDisconnected = 0, leftSession = 0;
    QStringList toasts;
    // Outcomes in the order the failure callbacks delivered them; it fills only in tests whose
    // failure callback appends to it.
    QList<SocketManager::Unanswered> ends;
    int orderEvents = 0, positionEvents = 0, assetEvents = 0, rateEvents = 0, rqEvents = 0,
        messageEvents = 0, logoutEvents = 0;
};

TEST_F(TradingSocket, ConnectsAndLogsInWithTokenAndUserId)
{
    // The status is an empty optional until a first connection exists, which is different from
    // Closed.
    EXPECT_FALSE(socket->status().has_value());
    socket->connect();
    ASSERT_TRUE(waitUntil([&] { return !server.frames().isEmpty(); }));
    EXPECT_EQ(socket->status(), SocketStatus::SocketStatusConnected);
    const auto login = server.frames().first();
    EXPECT_EQ(login.type, 1);
    EXPECT_EQ(login.status, 0);
    EXPECT_TRUE(login.crcOk);
    EXPECT_TRUE(login.reservedZero);
    OmsTradeApi::ConnRequest request;
    // The payload recorded by the server already excludes the header, unlike the reply frames
    // given to callbacks, where parsing starts at byte 16.
    ASSERT_TRUE(request.ParseFromArray(login.payload.constData(), int(login.payload.size())));
    EXPECT_EQ(request.clientid(), 88);
    EXPECT_EQ(request.mode(), 1);
    EXPECT_EQ(request.token(), "session-token");
    EXPECT_FALSE(request.has_apikey() || request.has_clienttype() || request.has_clientversion()
                 || request.has_clientip());
}

TEST_F(TradingSocket, HeartbeatStartsOnlyWhenTheLoginIsAnswered)
{
    server.loginStatus = 0;
    socket->connect();
    ASSERT_TRUE(waitUntil([&] { return server.framesOfType(153).size() >= 4; }));
    for (const auto &beat : server.framesOfType(153)) {
        EXPECT_TRUE(beat.payload.isEmpty());
        EXPECT_TRUE(beat.crcOk);
    }
    // The k-th beat goes out no sooner than k intervals (60 ms, a coarse timer firing up to 5 %
    // early) after the login was answered. Counted from the login the server read, these bounds
    // hold when the process stalls: a stall delays the reads, never brings one forward, while
    // two beats sent an interval apart may be read back to back after it.
    const auto logins = server.framesOfType(1);
    // A single login shows that there was no reconnection, so every beat belongs to this
    // connection and can be measured from the same start.
    ASSERT_EQ(logins.size(), 1);
    const auto beats = server.framesOfType(153);
    // The bound is 40 ms per interval, below the 57 ms that a 60 ms timer firing 5 % early would
    // give. The first beat (k = 0) must come at least 40 ms after the login and the fourth (k = 3)
    // at least 160 ms.
    for (qsizetype k = 0; k < beats.size(); ++k)
        EXPECT_GE(beats[k].atMs - logins.first().atMs, 40 * (k + 1))
            << "heartbeat " << k + 1 << " came sooner than its intervals";
}

// A refusal by error code is still an answer: error 17 reaches the reply callback, with no toast
// and no failure callback. Only the status in the frame header sends a reply the other way, as
// ErrorStatusReplyReportsAndSkipsTheCallback shows.
TEST_F(TradingSocket, OrderReplyReachesItsCallbackPastHeartbeats)
{
    connectAndLogin();
    server.replyDelayMs = 150; // two heartbeats go out before the reply
    server.errorCode = 17;
    server.errorMsg = QStringLiteral("资金不足");
    QByteArray reply;
    int failed = 0;
    StockOrderSendData data(order());
    socket->sendMessage(
        data, [&](const QByteArray &frame) { reply = frame; },
        [&](SocketManager::Unanswered e) {
            ++failed;
            ends.append(e);
        });
    ASSERT_TRUE(waitUntil([&] { return !reply.isEmpty(); }));
    EXPECT_EQ(failed, 0) << "an answered request is not a failure";
    EXPECT_GE(server.framesOfType(153).size(), 1);
    // Byte 2 of a frame is its type. The callback gets the whole frame, so the OrderResp starts
    // after the 16 header bytes.
    EXPECT_EQ(quint8(reply.at(2)), 12);
    OmsTradeApi::OrderResp resp;
    ASSERT_TRUE(resp.ParseFromArray(reply.constData() + 16, int(reply.size() - 16)));
    EXPECT_EQ(resp.errorcode(), 17);
    EXPECT_EQ(QString::fromStdString(resp.errormsg()), QStringLiteral("资金不足"));
    EXPECT_EQ(resp.msgid(), *data.msgId());
    EXPECT_EQ(socket->pendingCount(), 0);
    EXPECT_TRUE(toasts.isEmpty());
}

// Replies are matched by msgId and not by order of arrival. Matching the oldest waiting request
// would give the first cancel, 500, the answer meant for 509.
TEST_F(TradingSocket, RepliesOutOfOrderReachTheirOwnCallbacks)
{
    connectAndLogin();
    server.replyMode = TradeServer::ReplyMode::Reverse;
    // The server holds its answers until ten requests have arrived, so all ten wait at once before
    // the first reply goes out.
    server.reverseBatch = 10;
    QList<qint64> sentOrderNos;
    QHash<qint64, qint64> answered; // orderNo of the cancel -> orderId in its reply
    // Keeps every send data object alive until its reply has been checked, not just for one turn
    // of the loop.
    std::vector<std::unique_ptr<StockCancelOrderSendData>> cancels;
    for (int i = 0; i < 10; ++i) {
        StockCancelOrderInfo info;
        info.userId = 88;
        info.orderNo = 500 + i;
        cancels.push_back(std::make_unique<StockCancelOrderSendData>(info));
        // The order number is captured by value because info ends with each turn of the loop, long
        // before the reply arrives.
        socket->sendMessage(*cancels.back(), [&answered, no = info.orderNo](const QByteArray &f) {
            OmsTradeApi::OrderResp resp;
            resp.ParseFromArray(f.constData() + 16, int(f.size() - 16));
            answered.insert(no, resp.orderid());
        });
    }
    ASSERT_TRUE(waitUntil([&] { return answered.size() == 10; }));
    for (auto it = answered.cbegin(); it != answered.cend(); ++it)
        EXPECT_EQ(it.key(), it.value());
}

TEST_F(TradingSocket, ErrorStatusReplyReportsAndSkipsTheCallback)
{
    connectAndLogin();
    server.replyStatus = 7;
    bool called = false;
    int failed = 0;
    StockOrderSendData data(order());
    socket->sendMessage(
        data, [&](const QByteArray &) { called = true; },
        [&](SocketManager::Unanswered e) {
            ++failed;
            ends.append(e);
        });
    ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList { kService });
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(socket->pendingCount(), 0);
    // Gives a callback still queued the chance to run before the test states that it was not
    // called.
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ends.last(), SocketManager::Unanswered::Refused);

    // The first request has ended, so the same data can be sent again. Status 9 takes the same
    // path as 7 but shows the network text.
    server.replyStatus = 9;
    socket->sendMessage(
        data, [&](const QByteArray &) { called = true; },
        [&](SocketManager::Unanswered e) {
            ++failed;
            ends.append(e);
        });
    ASSERT_TRUE(waitUntil([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts.last(), kNetwork);
    EXPECT_FALSE(called);
    EXPECT_EQ(failed, 2);
}

// An order sent without a connection is reported and dropped, not queued. Sending it by itself
// once the connection is up could place an order the user has already been told failed.
TEST_F(TradingSocket, SendingBeforeAnyConnectionReportsAndConnectsWithoutSending)
{
    bool called = false;
    int failed = 0;
    StockOrderSendData data(order());
    socket->sendMessage(
        data, [&](const QByteArray &) { called = true; },
        [&](SocketManager::Unanswered e) {
            ++failed;
            ends.append(e);
        });
    // These checks follow with no wait in between: the toast, the dismissal and the failure
    // callback all happen inside sendMessage.
    EXPECT_EQ(toasts, QStringList { kNetwork });
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(failed, 1) << "the caller learns at once that nothing went out";
    EXPECT_EQ(ends, QList { SocketManager::Unanswered::NotSent });
    // The send did start a connection. Waiting for the full login gives a wrongly queued order
    // time to reach the server before its absence is checked.
    ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
    drainEvents();
    EXPECT_TRUE(server.framesOfType(12).isEmpty());
    EXPECT_FALSE(called);
}

TEST_F(TradingSocket, RequestWithoutReplyEndsAfterTheTimeOut)
{
    connectAndLogin();
    // This mode leaves orders unanswered but not logins: the new socket below still logs in with
    // it set.
    server.replyMode = TradeServer::ReplyMode::Never;
    auto t = timing();
    t.requestTimeoutMs = 100;
    // The timings are given at construction, so a 100 ms request limit needs a new socket.
    // Assigning it destroys the one from SetUp, and the hooks and address have to be given again.
    socket = std::make_unique<SocketManager>(t);
    SocketManager::Hooks hooks;
    hooks.dismissLoading = [this] { ++dismissed; };
    hooks.toast = [this](const QString &text) { toasts.append(text); };
    socket->setHooks(hooks);
    socket->connect(server.host(), server.port());
    ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
    StockOrderSendData data(order());
    int failed = 0;
    socket->sendMessage(
        data, [](const QByteArray &) {},
        [&](SocketManager::Unanswered e) {
            ++failed;
            ends.append(e);
        });
    EXPECT_EQ(socket->pendingCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return socket->pendingCount() == 0; }));
    // The order was written, so a time-out cannot say that it failed. The outcome is Unknown, not
    // NotSent, and the text asks the user to check today's orders.
    EXPECT_EQ(toasts, QStringList { kUnknown });
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ends, QList { SocketManager::Unanswered::Unknown });
}

TEST_F(TradingSocket, ServerCloseEndsPendingRequestsOnceAndReconnects)
{
    connectAndLogin();
    server.replyMode = TradeServer::ReplyMode::Never;
    StockOrderSendData a(order()), b(order());
    bool called = false;
    int failedA = 0, failedB = 0;
    socket->sendMessage(
        a, [&](const QByteArray &) { called = true; },
        [&](SocketManager::Unanswered) { ++failedA; });
    socket->sendMessage(
        b, [&](const QByteArray &) { called = true; },
        [&](SocketManager::Unanswered) { ++failedB; });
    // Closing only after the server has read both orders makes their outcome unknown. Closed
    // earlier, an order might not have been written at all.
    ASSERT_TRUE(waitUntil([&] { return server.framesOfType(12).size() == 2; }));
    server.closeClients();
    ASSERT_TRUE(waitUntil([&] { return socket->status() == SocketStatus::SocketStatusClosed; }));
    EXPECT_FALSE(socket->heartbeatRunning());
    EXPECT_EQ(socket->pendingCount(), 0);
    EXPECT_EQ(toasts, QStringList { kUnknown }) << "written orders may be live: one report";
    EXPECT_FALSE(called);
    EXPECT_EQ(failedA, 1);
    EXPECT_EQ(failedB, 1);
    // The server ended the connection, not the user: the counted reconnection brings it back.
    EXPECT_EQ(socket->retryCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
    // One connection from the login and one from the reconnection. The login on it also brings the
    // retry count back from 1 to 0.
    EXPECT_EQ(server.acceptedCount(), 2);
    EXPECT_EQ(socket->retryCount(), 0);
    EXPECT_FALSE(called) << "the requests of the old connection stay ended";
    EXPECT_EQ(failedA + failedB, 2);
}

TEST_F(TradingSocket, ALoginAfterALostConnectionRefreshesOrdersAndPositionsOnce)
{
    connectAndLogin();
    // Longer than the 80 ms of debounce and delay, so a refresh asked for by the login would have
    // been counted by now.
    QTest::qWait(150);
    EXPECT_EQ(orderEvents, 0) << "a first login refreshes nothing";
    EXPECT_EQ(positionEvents, 0);

    // Lost: a request may have been carried out although it was reported as failed.
    server.closeClients();
    ASSERT_TRUE(waitUntil([&] { return socket->status() == SocketStatus::SocketStatusClosed; }));
    ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
    ASSERT_TRUE(waitUntil([&] { return orderEvents == 1 && positionEvents == 1; }));
    QTest::qWait(150);
    EXPECT_EQ(orderEvents, 1);
    EXPECT_EQ(positionEvents, 1);
    EXPECT_EQ(assetEvents, 0);

    // Our own close (a logout) and a new login: nothing was lost. Also when the close comes
    // after a loss whose reconnection had not happened yet.
    server.closeClients();
    ASSERT_TRUE(waitUntil([&] { return socket->status() == SocketStatus::SocketStatusClosed; }));
    // The connection is already closed here, yet the call matters: it also forgets the loss, so
    // the next login counts as a first one and reloads nothing.
    socket->closeSocket();
    socket->connect();
    ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
    QTest::qWait(150);
    EXPECT_EQ(orderEvents, 1);
    EXPECT_EQ(positionEvents, 1);
}

// The msgId is what ties an answer to its request, so two waiting requests must not share one.
TEST_F(TradingSocket, AMsgIdHeldByAWaitingRequestIsDrawnAgain)
{
    connectAndLogin();
    server.replyMode = TradeServer::ReplyMode::Reverse;
    // Holding answers until two orders are in keeps the first msgId in use while the second order
    // is sent. It also makes b's answer arrive before a's.
    server.reverseBatch = 2;
    // Order a takes 4242. Order b draws 4242 as well, finds it held by a and draws again, getting
    // 4243.
    QList<qint64> draws { 4242, 4242, 4243 };
    MsgIdSource::setSource([&] { return draws.isEmpty() ? 9 : draws.takeFirst(); });
    StockOrderSendData a(order()), b(order());
    QList<qint64> answeredA, answeredB;
    socket->sendMessage(a, [&](const QByteArray &f) {
        OmsTradeApi::OrderResp resp;
        resp.ParseFromArray(f.constData() + 16, int(f.size() - 16));
        answeredA.append(resp.msgid());
    });
    socket->sendMessage(b, [&](const QByteArray &f) {
        OmsTradeApi::OrderResp resp;
        resp.ParseFromArray(f.constData() + 16, int(f.size() - 16));
        answeredB.append(resp.msgid());
    });
    // The source above refers to the local list of draws, so it is taken out before that list goes
    // out of scope.
    MsgIdSource::setSource(nullptr);
    EXPECT_EQ(*a.msgId(), 4242);
    EXPECT_EQ(*b.msgId(), 4243);
    ASSERT_TRUE(waitUntil([&] { return answeredA.size() == 1 && answeredB.size() == 1; }));
    EXPECT_EQ(answeredA, QList<qint64> { 4242 });
    EXPECT_EQ(answeredB, QList<qint64> { 4243 });
    EXPECT_EQ(server.framesOfType(12).size(), 2) << "a redrawn frame is written once";
}

TEST_F(TradingSocket, ServerRestartIsRetriedWithCountedAttemptsUntilItIsBack)
{
    connectAndLogin();
    // Read before the listener stops, so that the server can come back at the address the socket
    // keeps trying.
    const quint16 port = server.port();
    int changes = 0;
    QObject::connect(socket.get(), &SocketManager::connectionChanged, [&] { ++changes; });
    // The listener stops before the clients are reset. The other way round, a quick reconnection
    // could still be accepted and no attempt would fail.
    server.stopListening();
    server.resetClients();
    // Each refused attempt counts and waits again (30 ms here).
    ASSERT_TRUE(waitUntil([&] { return socket->retryCount() >= 3; }));
    EXPECT_FALSE(socket->isConnected());
    EXPECT_GE(changes, 3) << "the drop and each failed attempt are reported";
    ASSERT_TRUE(server.listen(port));
    ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
    EXPECT_TRUE(socket->isConnected());
    EXPECT_EQ(socket->retryCount(), 0);
}

TEST_F(TradingSocket, CountedAttemptsStopAfterFiveFailures)
{
    connectAndLogin();
    server.stopListening();
    server.resetClients();
    ASSERT_TRUE(waitUntil([&] { return socket->retryCount() == 5; }));
    // The count reaches 5 when the last attempt is counted, which may be before that attempt has
    // ended. Only when nothing is connecting or scheduled are the attempts over.
    ASSERT_TRUE(waitUntil([&] { return !socket->isConnecting() && !socket->reconnectPending(); }));
    // More than three reconnect delays of 30 ms, so a sixth attempt would have shown itself.
    QTest::qWait(100);
    EXPECT_EQ(socket->retryCount(), 5);
    EXPECT_FALSE(socket->reconnectPending());
}

TEST_F(TradingSocket, RefusedLoginReconnectsAndTheCountRestartsOnSuccess)
{
    server.loginStatus = 2;
    socket->connect();
    // Every refusal reports and reconnects; each new connection resets the count.
    ASSERT_TRUE(waitUntil([&] { return server.acceptedCount() >= 3; }));
    // A third accepted connection means that two logins have already been refused, each with its
    // own toast.
    EXPECT_GE(toasts.size(), 2);
    EXPECT_EQ(toasts.first(), kNetwork);
    // The count restarts when the connection is made, not when the login succeeds. The limit of
    // five therefore does not end this loop, and a server that keeps refusing logins is tried
    // again each time.
    EXPECT_LE(socket->retryCount(), 1);
    EXPECT_FALSE(socket->heartbeatRunning());
    server.loginStatus = 0;
    ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
}

TEST_F(TradingSocket, ReconnectionStopsAfterFiveAttempts)
{
    const quint16 port = server.port();
    server.stopListening();
    // Six calls give a count of 5: the sixth is past the limit and adds nothing.
    for (int i = 0; i < 6; ++i)
        socket->reconnect();
    EXPECT_EQ(socket->retryCount(), 5);
    drainEvents();
    // No attempt has reached the server, so the status is still empty and not Closed.
    EXPECT_FALSE(socket->status().has_value());
    // The next successful connection (here through a send) restarts the count.
    ASSERT_TRUE(waitUntil([&] { return !socket->isConnecting(); }));
    QTest::qWait(100);
    ASSERT_TRUE(server.listen(port));
    PulseData pulse;
    // Using up the counted attempts does not block a send: it still opens a connection, and
    // success sets the count back to 0.
    socket->sendMessage(pulse);
    ASSERT_TRUE(waitUntil([&] { return socket->status() == SocketStatus::SocketStatusConnected; }));
    EXPECT_EQ(socket->retryCount(), 0);
}

TEST_F(TradingSocket, SessionExpiryOfAnEmailLoginLeavesTheSession)
{
    connectAndLogin();
    // Status 3 in a frame's header means the session has expired, whatever request it answers:
    // type 12 here, type 1 in the next test, and no order is waiting in either.
    server.sendFrame(12, 3);
    ASSERT_TRUE(waitUntil([&] { return leftSession == 1; }));
    EXPECT_EQ(toasts, QStringList { QStringLiteral("登录过期，请重新登录") });
    EXPECT_EQ(dismissed, 1);
    // The default passed is true, so false can only come from a value the expiry stored.
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::emailLogin, true));
    EXPECT_EQ(quotesDisconnected, 1);
    EXPECT_EQ(socket->status(), SocketStatus::SocketStatusClosed);
    EXPECT_FALSE(socket->heartbeatRunning());
    // The log-out event travels over the bus and may come after the leaveSession hook, so it gets
    // a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return logoutEvents == 1; }));
}

TEST_F(TradingSocket, SessionExpiryWithoutEmailLoginOnlyReports)
{
    SharedPrefs::set(PrefKeys::emailLogin, false);
    connectAndLogin();
    server.sendFrame(1, 3);
    ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(leftSession, 0);
    EXPECT_EQ(logoutEvents, 0);
    // Without an email login the expiry is only shown: the connection stays up and nobody is
    // logged out.
    EXPECT_EQ(socket->status(), SocketStatus::SocketStatusConnected);
}

// A debounce far longer than the gaps between pushes, so a loaded machine that stretches the
// gaps still sees one burst.
class TradingSocketBursts : public TradingSocket
{
protected:
    SocketManager::Timing timing() override
    {
        SocketManager::Timing t = TradingSocket::timing();
        t.debounceMs = 300;
        return t;
    }
};

TEST_F(TradingSocketBursts, PushesBecomeDebouncedRefreshEvents)
{
    connectAndLogin();
    // Three asset pushes 20 ms apart (well within the 300 ms debounce): one event.
    for (int i = 0; i < 3; ++i) {
        server.sendFrame(16, 0);
        QTest::qWait(20);
    }
    ASSERT_TRUE(waitUntil([&] { return assetEvents == 1; }));
    QTest::qWait(150);
    EXPECT_EQ(assetEvents, 1);

    // Type 254 asks for orders, positions and assets together, which takes the asset count from 1
    // to 2.
    server.sendFrame(254, 0);
    ASSERT_TRUE(
        waitUntil([&] { return orderEvents == 1 && positionEvents == 1 && assetEvents == 2; }));

    // Type 19 acts twice: the rate event comes at once, and an asset refresh follows after the
    // debounce, taking the count to 3.
    server.sendFrame(19, 0);
    ASSERT_TRUE(waitUntil([&] { return rateEvents == 1; }));
    EXPECT_EQ(assetEvents, 2) << "the asset refresh waits for the debounce and the delay";
    ASSERT_TRUE(waitUntil([&] { return assetEvents == 3; }));

    server.sendFrame(255, 0);
    ASSERT_TRUE(waitUntil([&] { return messageEvents == 1; }));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(TradingSocket, OrderAndLendingPushToasts)
{
    connectAndLogin();
    struct Case
    {
        int orderStatus, orderType;
        QString expected;
    };
    // Status 5 shows the order's memo. With status 2 the order type picks the text, and type 10
    // also puts the stock code in front. A null expected string means no toast at all.
    const QList<Case> cases {
        { 5, 7, QStringLiteral("备注文字") },
        { 2, 7, QStringLiteral("持仓已被管理员平仓") },
        { 2, 10, QStringLiteral("[00700]持仓已被管理员平仓") },
        { 2, 4, QStringLiteral("持仓已被系统风控平仓") },
        { 2, 5, QString() },
    };
    for (const auto &c : cases) {
        toasts.clear();
        OmsTradeApi::OrderInfo info;
        info.set_orderstatus(c.orderStatus);
        info.set_ordertype(c.orderType);
        info.set_stockcode("00700");
        info.set_ordermemo("备注文字");
        server.sendFrame(15, 0, encode(info));
        // A fixed wait, because the last case expects nothing and so has no change to wait for.
        QTest::qWait(60);
        EXPECT_EQ(toasts, c.expected.isNull() ? QStringList() : QStringList { c.expected })
            << c.orderStatus << "/" << c.orderType;
    }

    toasts.clear();
    OmsTradeApi::RqChangeMsg rq;
    rq.set_rqstate(2);
    rq.set_stockcode("00700");
    rq.set_stockname("腾讯控股");
    server.sendFrame(21, 0, encode(rq));
    // Both states raise an event, but only state 2 shows a toast: two events and one toast are
    // expected.
    rq.set_rqstate(3);
    server.sendFrame(21, 0, encode(rq));
    ASSERT_TRUE(waitUntil([&] { return rqEvents == 2; }));
    EXPECT_EQ(toasts, QStringList { QStringLiteral("您的腾讯控股(00700)融券额度已失效") });
}

TEST_F(TradingSocket, UnknownAndUndecodableFramesAreConsumed)
{
    connectAndLogin();
    // Everything goes out in one write, so each bad frame must be consumed by exactly its own
    // length for the next one to be found.
    QByteArray burst;
    for (int type : { 18, 20, 30, 99 })
        burst += TradeServer::frame(quint8(type), 0, "junk");
    burst += TradeServer::frame(15, 0, QByteArray("\xff\xff\xff", 3)); // not an OrderInfo
    // An OrderInfo whose CRC-32 does not match: received frames are read whatever their
    // CRC, so its memo is shown.
    OmsTradeApi::OrderInfo damaged;
    damaged.set_orderstatus(5);
    damaged.set_ordermemo("备注文字");
    QByteArray spoilt = TradeServer::frame(15, 0, encode(damaged));
    // Byte 15 is the last of the header and belongs to the CRC. An XOR with a non-zero value is
    // certain to change it.
    spoilt[15] = char(spoilt[15] ^ 0x5a);
    burst += spoilt;
    // A good frame at the end: its message event shows that the reader got past everything before
    // it.
    burst += TradeServer::frame(255, 0);
    server.sendRaw(burst);
    ASSERT_TRUE(waitUntil([&] { return messageEvents == 1 && orderEvents == 1; }));
    EXPECT_EQ(toasts, QStringList { QStringLiteral("备注文字") });
    EXPECT_EQ(socket->status(), SocketStatus::SocketStatusConnected);
    EXPECT_EQ(socket->bufferedBytes(), 0);
}

TEST_F(TradingSocket, FramesSplitAtEveryByteOrBatchedAreHandledInOrder)
{
    connectAndLogin();
    server.pushesAfterOrder = true;
    // One byte at a time, so every header and payload arrives in pieces and has to be collected in
    // the buffer.
    server.setChunking(1, 0);
    QByteArray reply;
    StockOrderSendData data(order());
    socket->sendMessage(data, [&](const QByteArray &f) { reply = f; });
    ASSERT_TRUE(waitUntil([&] { return !reply.isEmpty(); }));
    ASSERT_TRUE(
        waitUntil([&] { return orderEvents == 1 && positionEvents == 1 && assetEvents == 1; }));
    // Heartbeat answers trickle in byte by byte as well; the buffer empties between frames.
    EXPECT_TRUE(waitUntil([&] { return socket->bufferedBytes() == 0; }));
}

TEST_F(TradingSocket, NegativeLengthDropsTheConnectionAndReconnects)
{
    connectAndLogin();
    // The first two bytes, ffff, are the length and read as -1; 0c is type 12, and zeros fill the
    // 16-byte header. With such a length the start of the next frame cannot be found, so the
    // socket drops the connection together with the 64 bytes that follow.
    server.sendRaw(QByteArray::fromHex("ffff0c00000000000000000000000000") + QByteArray(64, 'x'));
    ASSERT_TRUE(
        waitUntil([&] { return server.acceptedCount() == 2 && socket->heartbeatRunning(); }));
    EXPECT_EQ(socket->status(), SocketStatus::SocketStatusConnected);
    EXPECT_EQ(socket->bufferedBytes(), 0);
}

TEST_F(TradingSocket, RequestsOfAConnectionThatEndsHaveUnknownOutcomes)
{
    struct Case
    {
        const char *name;
        std::function<void(TradeServer &, SocketManager &)> end;
    };
    // Three ways for a connection to end under a written order: by the server, by closeSocket, and
    // by a second connect that replaces it. The user must see the same outcome for each.
    const QList<Case> cases {
        { "server resets", [](TradeServer &s, SocketManager &) { s.resetClients(); } },
        { "terminal closes", [](TradeServer &, SocketManager &m) { m.closeSocket(); } },
        { "terminal replaces", [](TradeServer &, SocketManager &m) { m.connect(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        connectAndLogin();
        server.replyMode = TradeServer::ReplyMode::Never;
        toasts.clear();
        ends.clear();
        dismissed = 0;
        // The event counters run on through all the cases, so each one compares with its own
        // starting value.
        const int before = orderEvents;
        StockOrderSendData data(order());
        socket->sendMessage(
            data, [](const QByteArray &) {}, [&](SocketManager::Unanswered e) { ends.append(e); });
        ASSERT_TRUE(waitUntil([&] { return server.framesOfType(12).size() == 1; }));
        c.end(server, *socket);
        ASSERT_TRUE(waitUntil([&] { return socket->pendingCount() == 0; }));
        EXPECT_EQ(toasts, QStringList { kUnknown });
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(ends, QList { SocketManager::Unanswered::Unknown });
        // More than before, not exactly one more: after a reset the login on the new connection
        // may ask for a reload too.
        ASSERT_TRUE(waitUntil([&] { return orderEvents > before; }));
        // Ends the case with no connection and no attempt under way, so the next one starts from a
        // fresh login.
        socket->closeSocket();
        ASSERT_TRUE(waitUntil([&] { return !socket->isConnecting(); }));
    }
}

// The end of a session (a log-out) ends an order still waiting as an unknown outcome like any
// close, but the reloads that outcome and a push before it asked for go with the session: in
// the next session they would reload its lists with nobody having asked.
TEST_F(TradingSocket, EndOfASessionDropsTheRefreshesStillWaiting)
{
    connectAndLogin();
    server.replyMode = TradeServer::ReplyMode::Never;
    StockOrderSendData data(order());
    socket->sendMessage(
        data, [](const QByteArray &) {}, [&](SocketManager::Unanswered e) { ends.append(e); });
    ASSERT_TRUE(waitUntil([&] { return server.framesOfType(12).size() == 1; }));
    server.sendFrame(16, 0); // an asset push: its refresh waits for the debounce
    ASSERT_TRUE(waitUntil([&] { return socket->refreshPending(); }));

    // The order ends and the waiting refreshes are dropped within this call, so the checks below
    // need no wait.
    socket->endSession();
    EXPECT_EQ(socket->status(), SocketStatus::SocketStatusClosed);
    EXPECT_EQ(ends, QList { SocketManager::Unanswered::Unknown });
    EXPECT_EQ(toasts, QStringList { kUnknown });
    EXPECT_FALSE(socket->refreshPending());
    // Debounce and delay are 40 ms each: the window is several times both.
    testsupport::pause(400);
    // The counters only go up, so a sum of 0 means that none of the three events came.
    EXPECT_EQ(orderEvents + positionEvents + assetEvents, 0);
}

// Reads the answer behind the 16-byte header of a reply frame. The frame must be at least that
// long.
OmsTradeApi::OrderResp respOf(const QByteArray &frame)
{
    OmsTradeApi::OrderResp resp;
    resp.ParseFromArray(frame.constData() + 16, int(frame.size() - 16));
    return resp;
}

// Requests time out after 150 ms.
class TradingSocketTimeOut : public TradingSocket
{
protected:
    SocketManager::Timing timing() override
    {
        SocketManager::Timing t = TradingSocket::timing();
        t.requestTimeoutMs = 150;
        return t;
    }
};

// A reconnection waits 500 ms, long enough for an order to go out on a newer connection first.
class TradingSocketSlowReconnect : public TradingSocket
{
protected:
    SocketManager::Timing timing() override
    {
        SocketManager::Timing t = TradingSocket::timing();
        t.reconnectDelayMs = 500;
        return t;
    }
};

TEST_F(TradingSocketTimeOut, ALateAnswerAfterATimeOutGoesToNoOtherOrder)
{
    connectAndLogin();
    // Order A is never answered in time; when order B arrives the server first sends A's late
    // acceptance, then refuses B.
    QByteArray payloadA;
    // Runs for each order the server reads, with index counting from 0, and returns how to answer
    // it. Order A's payload is kept so that its msgId can be used in the late answer.
    server.script = [&](quint8, int index, const QByteArray &payload) {
        TradeServer::Answer a;
        if (index == 0) {
            payloadA = payload;
            a.never = true;
            return a;
        }
        OmsTradeApi::OrderReq requestA;
        requestA.ParseFromArray(payloadA.constData(), int(payloadA.size()));
        OmsTradeApi::OrderResp late;
        late.set_msgid(requestA.msgid());
        late.set_orderid(4711);
        late.set_errorcode(0);
        // Sent from inside the script, so A's acceptance goes out before B's refusal. A socket
        // that gave the next reply to the only waiting request would report B as accepted.
        server.sendFrame(12, 0, encode(late));
        a.errorCode = 17;
        a.errorMsg = QStringLiteral("资金不足");
        return a;
    };
    StockOrderSendData a(order()), b(order());
    QList<QByteArray> repliesA, repliesB;
    socket->sendMessage(a, [&](const QByteArray &f) { repliesA.append(f); });
    // No answer comes, so the count returns to 0 through the 150 ms time-out.
    ASSERT_TRUE(waitUntil([&] { return socket->pendingCount() == 0; }));
    EXPECT_EQ(toasts, QStringList { kUnknown }) << "a time-out is no failure: A may be live";
    EXPECT_GE(dismissed, 1);
    // Today's orders, the positions and the assets are read again.
    ASSERT_TRUE(
        waitUntil([&] { return orderEvents == 1 && positionEvents == 1 && assetEvents == 1; }));

    socket->sendMessage(b, [&](const QByteArray &f) { repliesB.append(f); });
    ASSERT_TRUE(waitUntil([&] { return !repliesB.isEmpty(); }));
    ASSERT_EQ(repliesB.size(), 1);
    EXPECT_EQ(respOf(repliesB.first()).msgid(), *b.msgId());
    EXPECT_EQ(respOf(repliesB.first()).errorcode(), 17) << "B's own refusal reaches B";
    EXPECT_TRUE(repliesA.isEmpty()) << "an ended request gets no callback";
    // The late answer says A happened after all: the lists are read once more.
    ASSERT_TRUE(waitUntil([&] { return orderEvents == 2 && positionEvents == 2; }));
    EXPECT_EQ(toasts, QStringList { kUnknown });
}

TEST_F(TradingSocket, AnAnswerNamingNoWaitingRequestAnswersNone)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> msgId;
    };
    for (const Case &c : { Case { "another msgId", 999 }, Case { "no msgId", std::nullopt } }) {
        SCOPED_TRACE(c.name);
        connectAndLogin();
        server.replyMode = TradeServer::ReplyMode::Never;
        // The order gets 4242, so the stray answer naming 999 cannot match it by chance.
        MsgIdSource::setSource([] { return qint64(4242); });
        StockOrderSendData data(order());
        bool called = false;
        socket->sendMessage(data, [&](const QByteArray &) { called = true; });
        MsgIdSource::setSource(nullptr);
        ASSERT_TRUE(waitUntil([&] { return server.framesOfType(12).size() == 1; }));
        const int before = orderEvents;
        OmsTradeApi::OrderResp stray;
        if (c.msgId)
            stray.set_msgid(*c.msgId);
        stray.set_orderid(5);
        stray.set_errorcode(0);
        server.sendFrame(12, 0, encode(stray));
        // It is taken as news from the server: the lists are read again.
        ASSERT_TRUE(waitUntil([&] { return orderEvents == before + 1; }));
        EXPECT_FALSE(called);
        EXPECT_EQ(socket->pendingCount(), 1) << "the order still waits for its own answer";
        EXPECT_TRUE(toasts.isEmpty());
        // The close ends the order as unknown; its own reload goes out before the next case.
        const int closing = orderEvents;
        socket->closeSocket();
        // Waits until nothing is pending as well, or a late reload of this case would be counted
        // in the next one, which expects exactly one more.
        ASSERT_TRUE(waitUntil([&] { return orderEvents > closing && !socket->refreshPending(); }));
        toasts.clear();
    }
}

TEST_F(TradingSocket, AnUnreadableOrderAnswerIsAnUnknownOutcome)
{
    struct Case
    {
        const char *name;
        TradeServer::Answer::Damage damage;
    };
    for (const Case &c : { Case { "not an OrderResp", TradeServer::Answer::Damage::Payload },
                           Case { "empty payload", TradeServer::Answer::Damage::Empty } }) {
        SCOPED_TRACE(c.name);
        connectAndLogin();
        server.script = [&](quint8, int, const QByteArray &) {
            TradeServer::Answer a;
            a.damage = c.damage;
            return a;
        };
        toasts.clear();
        const int before = orderEvents;
        StockOrderSendData data(order());
        bool called = false;
        socket->sendMessage(data, [&](const QByteArray &) { called = true; });
        ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
        EXPECT_EQ(toasts, QStringList { kUnknown });
        EXPECT_FALSE(called) << "nothing it says can be trusted, least of all an acceptance";
        EXPECT_EQ(socket->pendingCount(), 0);
        // The order may have been accepted, so the lists are read again. The connection itself
        // stays up: one unreadable payload does not disturb the framing.
        ASSERT_TRUE(waitUntil([&] { return orderEvents == before + 1; }));
        EXPECT_EQ(socket->status(), SocketStatus::SocketStatusConnected);
        socket->closeSocket();
    }
}

// The counterpart of the test above: a wrong CRC over a payload that decodes is still an answer,
// so the callback runs and nothing is reported as unknown.
TEST_F(TradingSocket, AReadableAnswerIsReadWhateverItsCrc)
{
    connectAndLogin();
    server.script = [&](quint8, int, const QByteArray &) {
        TradeServer::Answer a;
        a.damage = TradeServer::Answer::Damage::Crc;
        return a;
    };
    toasts.clear();
    StockOrderSendData data(order());
    bool called = false;
    socket->sendMessage(data, [&](const QByteArray &) { called = true; });
    ASSERT_TRUE(waitUntil([&] { return called; }));
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    EXPECT_EQ(socket->pendingCount(), 0);
}

TEST_F(TradingSocketSlowReconnect, AWaitingReconnectionNeverReplacesALiveConnection)
{
    connectAndLogin();
    // The server drops the connection; a reconnection is scheduled.
    server.closeClients();
    ASSERT_TRUE(waitUntil([&] { return socket->status() == SocketStatus::SocketStatusClosed; }));
    // The user's order finds no connection and brings one up at once.
    StockOrderSendData first(order());
    // This order is not sent: it fails with a toast, cleared below, and its only use here is to
    // open the second connection before the 500 ms reconnection is due.
    socket->sendMessage(first, [](const QByteArray &) {});
    ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
    toasts.clear();
    // The order sent again is answered after the scheduled reconnection was due.
    server.replyDelayMs = 700;
    StockOrderSendData again(order());
    QByteArray reply;
    socket->sendMessage(again, [&](const QByteArray &f) { reply = f; });
    ASSERT_TRUE(waitUntil([&] { return !reply.isEmpty(); }));
    EXPECT_EQ(respOf(reply).msgid(), *again.msgId());
    EXPECT_EQ(respOf(reply).errorcode(), 0);
    EXPECT_TRUE(toasts.isEmpty());
    // The login and the connection opened by the first order. A third would mean that the
    // scheduled reconnection had gone ahead.
    EXPECT_EQ(server.acceptedCount(), 2) << "the live connection was kept";
    EXPECT_FALSE(socket->reconnectPending());
}

TEST_F(TradingSocketSlowReconnect, CloseSocketCancelsAWaitingReconnection)
{
    connectAndLogin();
    // An explicit reconnect on a logged-in connection schedules nothing, so the only reconnection
    // pending later is the one caused by the server's close.
    socket->reconnect();
    EXPECT_FALSE(socket->reconnectPending()) << "a logged-in connection is kept";
    server.closeClients();
    ASSERT_TRUE(waitUntil([&] { return socket->reconnectPending(); }));
    socket->closeSocket();
    EXPECT_EQ(socket->status(), SocketStatus::SocketStatusClosed);
    EXPECT_FALSE(socket->reconnectPending());
    // Longer than the 500 ms reconnect delay, so a reconnection that had survived the close would
    // have raised the accepted count to 2.
    QTest::qWait(700);
    EXPECT_EQ(server.acceptedCount(), 1);
    socket->closeSocket(); // without a connection: nothing
    EXPECT_EQ(socket->status(), SocketStatus::SocketStatusClosed);
}

} // namespace
