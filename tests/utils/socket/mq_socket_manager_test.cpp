// The quote socket against the test peer's quote server over loopback.
#include <gtest/gtest.h>

#include <QTest>
#include <google/protobuf/descriptor.h>
#include <cmath>
#include <limits>

#include "quote_server.h"
#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"
#include "test_support.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/quote_scrub.h"

using testsupport::drainEvents;
using testsupport::waitUntil;

namespace {

// List comparisons in the tests are order-sensitive, so this holds the index codes in the exact
// order the socket sends them. They are subscribed on each bind, whatever screen or position keys
// are held.
const QStringList kBase { QStringLiteral("000001_XSHG"), QStringLiteral("399001_XSHE"),
                          QStringLiteral("000300_XSHG") };

// Gives each test its own loopback server and socket manager, with a bus listener that collects
// the delivered quotes. Tests either go through the real connection or hand bytes straight to
// socketOnMessage, which needs no connection and makes the split points exact.
class QuoteSocket : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body but still runs TearDown, where resetting the
        // empty pointer is harmless.
        ASSERT_TRUE(server.listen());
        MQSocketManager::Timing timing;
        // Small waits let several retries fit into a test's fraction of a second: 10, 20, 40, then
        // 80 ms from there on.
        timing.backoffStartMs = 10;
        timing.backoffMaxMs = 80;
        quotes = std::make_unique<MQSocketManager>(timing);
        quotes->setAddress(server.host(), server.port());
        // The listener keeps the shared pointer and not a copy of the quote, so each entry in
        // received holds its quote object alive until the list is cleared.
        sub = eventbus().on<EventMarket>([this](const EventMarket &e) { received.append(e.info); });
    }

    void TearDown() override
    {
        // The manager goes first, while the server it talks to and the listener's targets still
        // exist.
        quotes.reset();
        // The preference lives outside the fixture, so a test that turned it off would otherwise
        // change the realtime flag expected by the tests after it.
        SharedPrefs::set(PrefKeys::isDelayMarket, true);
        // Events still queued must run now: the listener captures this fixture and must not be
        // called once it is gone.
        drainEvents();
    }

    // Connects and waits for the bind; returns with the records cleared.
    void connectBound()
    {
        quotes->connect();
        // Two messages make a whole bind only while no screen or position key is held; held keys
        // add one subscribe per non-empty list. A failed assertion leaves just this helper, not
        // the test that called it.
        ASSERT_TRUE(waitUntil([&] { return server.subscriptions().size() >= 2; }));
        drainEvents();
        // Later checks index the messages from 0, so those of the bind must not be among them.
        server.clearRecords();
    }

    // Waits until `count` subscription messages came, then a little longer for strays.
    QList<QuoteServer::Subscription> messages(int count)
    {
        // The result of the wait is ignored on purpose of the callers' size checks: too few
        // messages show there as a short list, and strays caught by the extra 30 ms as a long one.
        waitUntil([&] { return server.subscriptions().size() >= count; });
        QTest::qWait(30);
        return server.subscriptions();
    }

    // Sets just the code and the last price. The other fields stay absent, which the tests on has_
    // accessors and on empty books rely on.
    static YsHqInfo quote(const QString &code, double price)
    {
        YsHqInfo info;
        info.set_contractno1(code.toStdString());
        info.set_qlastprice(price);
        return info;
    }

    // Declared before the manager, so it is destroyed after it.
    QuoteServer server;
    std::unique_ptr<MQSocketManager> quotes;
    // Tests that must not have every quote kept alive cancel this and register a listener of their
    // own.
    kit::Subscription sub;
    QList<std::shared_ptr<const YsHqInfo>> received;
};

TEST_F(QuoteSocket, FirstBindUnsubscribesThenSubscribesTheBaseKeys)
{
    quotes->connect();
    const auto list = messages(2);
    // Exactly two: empty screen and position lists send no message of their own. Control 0 is the
    // unsubscribe and 1 the subscribe, and the unsubscribe goes first even on a fresh connection.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].stockCode, kBase);
    EXPECT_EQ(list[0].control, 0);
    EXPECT_EQ(list[1].stockCode, kBase);
    EXPECT_EQ(list[1].control, 1);
    for (const auto &m : list) {
        // Zero is a meaningful value for both fields, so their presence is checked apart from
        // their value.
        EXPECT_TRUE(m.hasControl && m.hasRealtime) << "control and realtime are always written";
        EXPECT_EQ(m.realtime, 0) << "no stored quote rights: delayed";
    }
    EXPECT_EQ(quotes->status(), ConnectStatusEnum::connect);
}

TEST_F(QuoteSocket, RoutingKeyListRules)
{
    // The steps below share one running state. The two key lists left by one step are the starting
    // point of the next, so a step can't be moved or removed alone.
    connectBound();
    const QString A = QStringLiteral("00700"), B = QStringLiteral("09988"),
                  C = QStringLiteral("AAPL");

    quotes->addRoutingKey({ B });
    // B is already a screen key and A is given twice, so the second message carries A once and the
    // list becomes B, A.
    quotes->addRoutingKey({ A, A, B });
    auto list = messages(2);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].stockCode, QStringList { A }) << "only new codes, each once";
    EXPECT_EQ(list[1].control, 1);
    EXPECT_EQ(quotes->screenRoutingKeys(), (QStringList { B, A }));

    server.clearRecords();
    // A goes out a second time although the screen already subscribed it, because only the empty
    // position list is looked at.
    quotes->addPositionRoutingKey({ A, C });
    list = messages(1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].stockCode, (QStringList { A, C })) << "position adds consult only positions";

    // A key held in two lists is listed twice by the unsubscribe of a bind.
    server.clearRecords();
    quotes->bindAllRoutingKeys();
    list = messages(4);
    // One unsubscribe for everything held, then one subscribe each for the index codes, the screen
    // keys and the position keys. The index message, at 1, is not compared here.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].stockCode, (kBase + QStringList { B, A, A, C }));
    EXPECT_EQ(list[0].control, 0);
    EXPECT_EQ(list[2].stockCode, (QStringList { B, A }));
    EXPECT_EQ(list[3].stockCode, (QStringList { A, C }));

    // A code held as a position survives the screen delete.
    server.clearRecords();
    // Takes no codes: it empties the whole screen list, here B and A, but unsubscribes only what
    // nothing else holds.
    quotes->deleteRoutingKey();
    list = messages(1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].stockCode, QStringList { B });
    EXPECT_EQ(list[0].control, 0);
    EXPECT_TRUE(quotes->screenRoutingKeys().isEmpty());
    EXPECT_EQ(quotes->positionRoutingKeys(), (QStringList { A, C }));

    server.clearRecords();
    // C is now both a screen key and a position. Deleting the positions A and C therefore
    // unsubscribes A alone and leaves C as the one screen key.
    quotes->addRoutingKey({ C });
    quotes->deleteAllPositionRoutingKeys();
    list = messages(2);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].stockCode, QStringList { A }) << "C is still a screen key";
    EXPECT_TRUE(quotes->positionRoutingKeys().isEmpty());

    // An index of the bottom bar opened as a screen or held as a position keeps streaming.
    server.clearRecords();
    // The screen list is now C and an index code, and both leave it in the next call, yet only C
    // is unsubscribed.
    quotes->addRoutingKey({ kBase[0] });
    quotes->deleteRoutingKey();
    quotes->addPositionRoutingKey({ kBase[1], A });
    quotes->deleteAllPositionRoutingKeys();
    list = messages(4);
    // Add, delete, add, delete give one message each, so the two unsubscribes are at 1 and 3.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[1].stockCode, QStringList { C }) << "the index stays subscribed";
    EXPECT_EQ(list[1].control, 0);
    EXPECT_EQ(list[3].stockCode, QStringList { A }) << "the index stays subscribed";
    EXPECT_EQ(list[3].control, 0);
}

TEST_F(QuoteSocket, RealtimeFlagFollowsTheStoredQuoteRights)
{
    // The stored flag means the opposite of the one sent: delayed false gives realtime 1. TearDown
    // puts the preference back.
    SharedPrefs::set(PrefKeys::isDelayMarket, false);
    connectBound();
    quotes->addRoutingKey({ QStringLiteral("00700") });
    auto list = messages(1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].realtime, 1);
}

TEST_F(QuoteSocket, KeysWhileDownAndAfterReconnect)
{
    connectBound();
    quotes->addRoutingKey({ QStringLiteral("00700") });
    // Waits for the subscribe to reach the server before the connection is closed under it.
    messages(1);
    // Closing keeps the key lists, unlike endSession, so a later connect can subscribe them again.
    quotes->disconnect();
    EXPECT_EQ(quotes->status(), ConnectStatusEnum::close);
    quotes->addRoutingKey({ QStringLiteral("00005") }); // dropped
    quotes->deleteRoutingKey(); // does nothing while down
    // A key added while down is not queued for later, and a delete while down leaves the list as
    // it was: 00005 never got in and 00700 never got out.
    EXPECT_EQ(quotes->screenRoutingKeys(), QStringList { QStringLiteral("00700") });

    server.clearRecords();
    quotes->connect();
    const auto list = messages(3);
    // The unsubscribe, the index codes and the screen keys. The position list is empty and sends
    // nothing.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[2].stockCode, QStringList { QStringLiteral("00700") });
}

// The end of a session forgets the screen's and the positions' keys, also after the connection
// had dropped (when the deletes do nothing): the next session's connection subscribes only the
// index codes.
TEST_F(QuoteSocket, EndOfASessionLeavesNoKeyForTheNextSession)
{
    for (const bool droppedFirst : { false, true }) {
        SCOPED_TRACE(droppedFirst ? "connection dropped before the end" : "connected");
        connectBound();
        quotes->addRoutingKey({ QStringLiteral("00700") });
        quotes->addPositionRoutingKey({ QStringLiteral("09988") });
        messages(2);
        if (droppedFirst) {
            quotes->disconnect();
            // Has no effect while the connection is down, so in this pass the position key is
            // still held when endSession runs, and endSession has to clear it by itself.
            quotes->deleteAllPositionRoutingKeys();
        }
        quotes->endSession();
        EXPECT_EQ(quotes->status(), ConnectStatusEnum::close);
        // A retry left waiting would open a connection again after the session was over.
        EXPECT_FALSE(quotes->reconnectPending());
        EXPECT_TRUE(quotes->screenRoutingKeys().isEmpty());
        EXPECT_TRUE(quotes->positionRoutingKeys().isEmpty());

        server.clearRecords();
        quotes->connect();
        const auto list = messages(2);
        // A key that survived the end of the session would show as a third message and inside the
        // unsubscribe list.
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[0].stockCode, kBase);
        EXPECT_EQ(list[1].stockCode, kBase);
        quotes->disconnect();
        ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 0; }));
    }
}

TEST_F(QuoteSocket, EveryFrameBecomesOneEventWhateverTheChunking)
{
    connectBound();
    // Pieces of 1 or 7 bytes are shorter than the 8-byte frame header, so even a header can arrive
    // split.
    for (int chunk : { 0, 1, 7 }) {
        // The count of 20 below is per pass.
        received.clear();
        server.setChunking(chunk, 0);
        QByteArray burst;
        for (int i = 0; i < 20; ++i)
            burst += QuoteServer::quoteFrame(quote(QStringLiteral("C%1").arg(i), i));
        server.sendRaw(burst);
        ASSERT_TRUE(waitUntil([&] { return received.size() == 20; })) << "chunk " << chunk;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(received[i]->contractno1(), QStringLiteral("C%1").arg(i).toStdString());
    }
}

TEST_F(QuoteSocket, ThreeAndAHalfFramesGiveThreeEventsThenTheFourth)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += QuoteServer::quoteFrame(quote(QStringLiteral("X%1").arg(i), 1.5));
    // Ten bytes is less than the last payload, whose price alone takes nine bytes in protobuf and
    // whose code takes more. The cut thus falls inside the fourth payload, after its header.
    const qsizetype cut = bytes.size() - 10;
    quotes->socketOnMessage(QByteArrayView(bytes).first(cut));
    drainEvents();
    EXPECT_EQ(received.size(), 3);
    // These bytes make sense only joined to the part kept from the first call; without it they
    // would be read as a new header.
    quotes->socketOnMessage(QByteArrayView(bytes).sliced(cut));
    drainEvents();
    ASSERT_EQ(received.size(), 4);
    EXPECT_EQ(received[3]->contractno1(), "X3");
}

TEST_F(QuoteSocket, EmptyAndUndecodablePayloads)
{
    // An empty payload is an empty quote; a payload that is no HqMsgReq is dropped and the
    // frame behind it still arrives.
    QByteArray bytes = QuoteServer::frame(QByteArray());
    // The frame's length is right and only its payload fails to parse, so the reader still knows
    // where the next frame starts and need not drop the connection.
    bytes += QuoteServer::frame(QByteArray("\x12\xff\xff\xff\xff\x0f", 6));
    bytes += QuoteServer::quoteFrame(quote(QStringLiteral("00700"), 3));
    quotes->socketOnMessage(bytes);
    drainEvents();
    // Three frames give two events. Zero bytes are a valid protobuf message with nothing set,
    // which is why the first frame counts as a quote.
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0]->contractno1(), "");
    EXPECT_EQ(received[0]->qbidprice_size(), 0);
    EXPECT_EQ(received[1]->contractno1(), "00700");
    // The undecodable payload was consumed as well, not left in the buffer.
    EXPECT_EQ(quotes->bufferedBytes(), 0);
}

TEST_F(QuoteSocket, BadLengthDropsTheConnectionAndReconnects)
{
    // Each text is an 8-byte header in hex with a length the socket refuses. After such a length
    // the start of the next frame can't be found, so a new connection is the only way on.
    for (const char *header : { "00000000ffffffff", "0000000000100001" }) {
        connectBound();
        // The count keeps growing over the two passes, so the check is made against its value
        // after this pass's first bind.
        const int accepted = server.acceptedCount();
        server.sendRaw(QByteArray::fromHex(header) + QByteArray(32, 'x'));
        ASSERT_TRUE(waitUntil([&] {
            // The records were cleared after the first bind, so these two messages belong to the
            // new connection.
            return server.acceptedCount() == accepted + 1 && server.subscriptions().size() >= 2;
        })) << header;
        EXPECT_EQ(quotes->status(), ConnectStatusEnum::connect);
        // The 32 filler bytes behind the header must not be read as the start of the new
        // connection's stream.
        EXPECT_EQ(quotes->bufferedBytes(), 0);
        quotes->disconnect();
        // Without this the next connectBound would see the old messages and return before its own
        // bind.
        server.clearRecords();
    }
}

TEST_F(QuoteSocket, ServerEndReconnectsAndRebinds)
{
    connectBound();
    quotes->addRoutingKey({ QStringLiteral("00700") });
    messages(1);
    server.clearRecords();
    server.closeClients();
    const auto list = messages(3);
    // The screen key outlives a drop made by the server: unsubscribe, index codes, then 00700.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[2].stockCode, QStringList { QStringLiteral("00700") });
    EXPECT_EQ(server.acceptedCount(), 2);
}

TEST_F(QuoteSocket, ServerThatClosesAtOnceIsRetriedWithGrowingWaits)
{
    server.setRefuse(true);
    quotes->connect();
    // Waits of 10, 20, 40, 80, 80 ... ms: about nine attempts in half a second, where an
    // immediate retry would make hundreds.
    QTest::qWait(500);
    // The bounds are wide for slow machines but still tell the cases apart. Each attempt here does
    // connect, so a wait that started over on a mere connection would stay at 10 ms and give about
    // 50 attempts.
    EXPECT_GE(server.acceptedCount(), 3);
    EXPECT_LE(server.acceptedCount(), 15);
    quotes->disconnect();
    const int accepted = server.acceptedCount();
    QTest::qWait(200);
    // An attempt whose connection the system had already made may still reach the server's
    // accept on a busy machine; no further one starts.
    EXPECT_LE(server.acceptedCount(), accepted + 1) << "disconnect ends the retries";
}

TEST_F(QuoteSocket, StreamedQuotesCarryFiveLevelBooksForSubscribedCodes)
{
    connectBound();
    quotes->addRoutingKey({ QStringLiteral("00700"), QStringLiteral("09988") });
    messages(1);
    server.startStreaming(500);
    // The server picks the codes from what was subscribed, so the quotes may be for the index
    // codes of the bind as well as for the two added here.
    ASSERT_TRUE(waitUntil([&] { return received.size() >= 50; }));
    server.stopStreaming();
    const QStringList wanted
        = kBase + QStringList { QStringLiteral("00700"), QStringLiteral("09988") };
    for (const auto &info : std::as_const(received)) {
        EXPECT_TRUE(wanted.contains(QString::fromStdString(info->contractno1())));
        EXPECT_EQ(info->qbidprice_size(), 5);
        EXPECT_EQ(info->qaskqty_size(), 5);
        EXPECT_GT(info->qlastprice(), 0);
    }
}

namespace {

TEST_F(QuoteSocket, FiguresNoInstrumentCanHaveArriveAsUnknown)
{
    connectBound();
    const double inf = std::numeric_limits<double>::infinity();
    // A double can say unknown with NaN. A 64-bit integer has no such value, so counts use a
    // reserved one.
    const qint64 unknown = quote_bounds::kUnknownCount;
    // Prices and rates past 1e9 either way, and amounts past 1e15, are no figures at all.
    const double garbage[] = { 1e308, -1e308, std::nan(""), inf, -inf, 1.5e9, -1.5e9 };
    for (const double g : garbage) {
        YsHqInfo q = quote(QStringLiteral("00700"), g);
        q.set_qchangerate(g);
        q.set_qaverageprice(g);
        // 1.5e9 is past the price bound but a sound amount, so for it a figure past 1e15 is used
        // instead. NaN fails the comparison and is passed on as it is.
        q.set_qtotalturnover(std::fabs(g) < 1e15 ? 2e15 : g);
        q.set_qlastqty(std::fabs(g) < 1e15 ? -2e15 : g);
        q.set_qtotalqty(std::numeric_limits<qint64>::max());
        q.add_qbidprice(g);
        // A sound level behind the bad one shows that levels are replaced in place: removing the
        // bad one would shift the book and part prices from their quantities.
        q.add_qbidprice(380.2);
        q.add_qbidqty(std::numeric_limits<qint64>::min());
        q.add_qbidqty(500);
        server.sendQuote(q);
    }
    // A level, a volume or an amount below zero is as unknown; a change keeps its sign.
    YsHqInfo negative = quote(QStringLiteral("00700"), -5);
    negative.set_qlowprice(-5);
    negative.set_qpreclosingprice(-5);
    negative.set_qchangevalue(-5);
    negative.set_qchangerate(-5);
    negative.set_qtotalturnover(-5);
    negative.set_qlastqty(-5);
    negative.set_qtotalqty(-5);
    negative.add_qbidprice(-5);
    negative.add_qbidqty(-5);
    negative.add_qaskprice(380.4);
    negative.add_qaskqty(300);
    server.sendQuote(negative);
    // Counts past any market: a whole number of the 64 bits, and one just past the bound.
    YsHqInfo huge = quote(QStringLiteral("00700"), 380.2);
    // 9e18 still fits the 64 bits, whose largest value is about 9.22e18.
    huge.set_qtotalqty(qint64(9e18));
    huge.set_qtotalbidqty(qint64(2e15));
    huge.add_qaskqty(qint64(9e18));
    huge.add_qaskqty(200);
    server.sendQuote(huge);
    // The figures at the bounds are figures: 0 for a book level's price (an empty level), a
    // limit, a change, a volume or a quantity. A low price of 0 is none.
    YsHqInfo edge = quote(QStringLiteral("00700"), 1e9);
    edge.set_qlowprice(0);
    edge.set_qlimitupprice(0);
    edge.set_qchangevalue(0);
    edge.set_qchangerate(-1e9);
    edge.set_qtotalturnover(1e15);
    edge.set_qtotalqty(qint64(1e15));
    edge.add_qbidprice(0);
    edge.add_qbidqty(0);
    server.sendQuote(edge);
    // Seven garbage quotes and three more make ten. One connection keeps their order, so the last
    // three are at 7 (negative), 8 (huge) and 9 (edge).
    const qsizetype sent = qsizetype(std::size(garbage)) + 3;
    ASSERT_TRUE(waitUntil([&] { return received.size() == sent; }));

    for (qsizetype i = 0; i < qsizetype(std::size(garbage)); ++i) {
        SCOPED_TRACE(garbage[i]);
        const YsHqInfo &q = *received.at(i);
        // An unknown figure stays present and holds NaN; it is not cleared, which would read as 0.
        EXPECT_TRUE(q.has_qlastprice());
        EXPECT_TRUE(std::isnan(q.qlastprice()));
        EXPECT_TRUE(std::isnan(q.qchangerate()));
        EXPECT_TRUE(std::isnan(q.qaverageprice()));
        EXPECT_TRUE(std::isnan(q.qtotalturnover()));
        EXPECT_TRUE(std::isnan(q.qlastqty()));
        EXPECT_TRUE(q.has_qtotalqty());
        EXPECT_EQ(q.qtotalqty(), unknown);
        ASSERT_EQ(q.qbidprice_size(), 2);
        EXPECT_TRUE(std::isnan(q.qbidprice(0)));
        EXPECT_EQ(q.qbidprice(1), 380.2);
        ASSERT_EQ(q.qbidqty_size(), 2);
        EXPECT_EQ(q.qbidqty(0), unknown);
        EXPECT_EQ(q.qbidqty(1), 500);
    }
    const YsHqInfo &n = *received.at(sent - 3);
    for (const double level : { n.qlastprice(), n.qlowprice(), n.qpreclosingprice(), n.qbidprice(0),
                                n.qtotalturnover(), n.qlastqty() })
        EXPECT_TRUE(std::isnan(level)) << level;
    EXPECT_EQ(n.qchangevalue(), -5);
    EXPECT_EQ(n.qchangerate(), -5);
    EXPECT_EQ(n.qtotalqty(), unknown);
    EXPECT_EQ(n.qbidqty(0), unknown);
    EXPECT_EQ(n.qaskprice(0), 380.4);
    EXPECT_EQ(n.qaskqty(0), 300);
    // The getter returns 0 for an absent field, so only has_ can show that the check did not write
    // one.
    EXPECT_FALSE(n.has_qhighprice()) << "a field the quote lacks stays absent";

    const YsHqInfo &h = *received.at(sent - 2);
    EXPECT_EQ(h.qlastprice(), 380.2);
    EXPECT_EQ(h.qtotalqty(), unknown);
    EXPECT_EQ(h.qtotalbidqty(), unknown);
    ASSERT_EQ(h.qaskqty_size(), 2);
    EXPECT_EQ(h.qaskqty(0), unknown);
    EXPECT_EQ(h.qaskqty(1), 200);
    EXPECT_FALSE(h.has_qtotalaskqty());

    const YsHqInfo &kept = *received.last();
    // The bounds themselves belong to the valid range: 1e9 for a price or a rate, 1e15 for an
    // amount or a count.
    EXPECT_EQ(kept.qlastprice(), 1e9);
    EXPECT_TRUE(std::isnan(kept.qlowprice()));
    EXPECT_EQ(kept.qlimitupprice(), 0);
    EXPECT_EQ(kept.qchangevalue(), 0);
    EXPECT_EQ(kept.qbidprice(0), 0);
    EXPECT_EQ(kept.qchangerate(), -1e9);
    EXPECT_EQ(kept.qtotalturnover(), 1e15);
    EXPECT_EQ(kept.qtotalqty(), qint64(1e15));
    EXPECT_EQ(kept.qbidqty(0), 0);
}

} // namespace

TEST_F(QuoteSocket, ALargeBurstArrivesInStepsOfFiveHundredInOrder)
{
    QByteArray burst;
    for (int i = 0; i < 1200; ++i)
        burst += QuoteServer::quoteFrame(quote(QStringLiteral("B%1").arg(i), i));
    quotes->socketOnMessage(burst);
    // No listener runs inside socketOnMessage, so a handler can't call back into a half-finished
    // read.
    EXPECT_TRUE(received.isEmpty()) << "delivery is deferred";
    EXPECT_TRUE(quotes->stepPending());
    // Events posted while posted events are sent wait for the next turn: one step per call.
    for (int expected : { 500, 1000, 1200 }) {
        // Sends just the events posted to the manager. Each step posts the next one while frames
        // remain, giving 500, 500 and 200 quotes.
        QCoreApplication::sendPostedEvents(quotes.get());
        EXPECT_EQ(received.size(), expected);
    }
    EXPECT_FALSE(quotes->stepPending());
    for (int i = 0; i < 1200; ++i)
        ASSERT_EQ(received[i]->contractno1(), QStringLiteral("B%1").arg(i).toStdString());
}

TEST_F(QuoteSocket, ReusedQuoteObjectsNeverChangeAQuoteAListenerKept)
{
    // Only every third quote is kept; the others go back for reuse.
    sub.cancel();
    QStringList seen;
    // The second value is a copy of the code taken on arrival. If a kept object were filled again,
    // its code would no longer match the copy.
    QList<std::pair<std::shared_ptr<const YsHqInfo>, std::string>> kept;
    int n = 0;
    auto watch = eventbus().on<EventMarket>([&](const EventMarket &e) {
        seen.append(QString::fromStdString(e.info->contractno1()));
        if (n++ % 3 == 0)
            kept.append({ e.info, e.info->contractno1() });
    });
    YsHqInfo full = quote(QString(), 0);
    for (int level = 0; level < 5; ++level) {
        full.add_qbidprice(10 - level);
        full.add_qaskprice(11 + level);
    }
    QStringList expected;
    // Draining after each round releases the quotes nobody kept, so later rounds can be decoded
    // into those objects.
    for (int round = 0; round < 3; ++round) {
        QByteArray bytes;
        for (int i = 0; i < 40; ++i) {
            const QString code = QStringLiteral("R%1-%2").arg(round).arg(i);
            full.set_contractno1(code.toStdString());
            bytes += QuoteServer::quoteFrame(full);
            expected.append(code);
        }
        quotes->socketOnMessage(bytes);
        drainEvents();
    }
    // A frame without a quote, and one with only the other quote kind, after reused objects
    // that carried a full book: both read as empty quotes.
    HqMsgReq otherKind;
    // This message parses well but its quote field is not set, a different path from the empty
    // payload.
    otherKind.mutable_ctphqinfo()->set_instrumentid("X");
    quotes->socketOnMessage(
        QuoteServer::frame(QByteArray())
        + QuoteServer::frame(QByteArray::fromStdString(otherKind.SerializeAsString())));
    drainEvents();
    expected << QString() << QString();
    EXPECT_EQ(seen, expected);
    for (const auto &[info, code] : std::as_const(kept)) {
        EXPECT_EQ(info->contractno1(), code);
        EXPECT_EQ(info->qbidprice_size(), code.empty() ? 0 : 5);
    }
    ASSERT_GE(kept.size(), 2);
    // 120 quotes come before the two empty ones, counted from 0. Number 120, the first empty one,
    // is divisible by 3 and so is the last one kept.
    EXPECT_EQ(kept.last().first->qaskprice_size(), 0) << "the last kept quote is an empty one";
}

TEST_F(QuoteSocket, ServerDownAtTheAttemptIsRetriedWithTheBackoffUntilItIsBack)
{
    // The manager keeps the address given in SetUp, so the server has to come back on the same
    // port to be found.
    const quint16 port = server.port();
    server.stopListening();
    quotes->connect();
    // Refused attempts keep coming (waits of 10, 20, 40, 80, 80 ... ms).
    QTest::qWait(250);
    EXPECT_NE(quotes->status(), ConnectStatusEnum::connect);
    // While retrying, the manager is either in an attempt or waiting for the next one; neither
    // being true would mean it had given up.
    EXPECT_TRUE(quotes->isConnecting() || quotes->reconnectPending());
    ASSERT_TRUE(server.listen(port));
    ASSERT_TRUE(waitUntil([&] { return server.subscriptions().size() >= 2; }));
    EXPECT_EQ(quotes->status(), ConnectStatusEnum::connect);

    // Ending the session ends the retries.
    server.stopListening();
    server.resetClients();
    ASSERT_TRUE(waitUntil([&] { return quotes->status() != ConnectStatusEnum::connect; }));
    QTest::qWait(50);
    quotes->disconnect();
    EXPECT_FALSE(quotes->isConnecting() || quotes->reconnectPending());
    ASSERT_TRUE(server.listen(port));
    QTest::qWait(200);
    // Still the one connection made after the first return of the server. The 200 ms exceed the
    // longest wait of 80 ms, so a retry that had survived would have connected by now.
    EXPECT_EQ(server.acceptedCount(), 1);
}

// A server writing valid quotes as fast as the connection takes them, to a terminal that
// decodes few per step: the backlog stays at its bound while the server is held back; once
// that lasts, the connection is dropped (the network button hears of it), made again and
// subscribed again. Every quote delivered is a whole one, the last of them included.
TEST_F(QuoteSocket, FloodIsHeldAtTheBoundThenDroppedAndSubscribedAgain)
{
    MQSocketManager::Timing timing;
    timing.backoffStartMs = 10;
    timing.framesPerStep = 20;
    timing.maxBacklogBytes = 0; // the least: one frame of the largest payload
    timing.floodLimitMs = 300;
    // The timing is given at construction, so the fixture's manager is replaced, and the new one
    // needs the address again.
    quotes = std::make_unique<MQSocketManager>(timing);
    quotes->setAddress(server.host(), server.port());
    // The largest payload plus its 8-byte header.
    const qint64 bound = MQSocketManager::kMaxPayload + 8;
    connectBound();
    quotes->addRoutingKey({ QStringLiteral("00700") });
    messages(1);
    server.clearRecords();

    // Otherwise the fixture would keep each quote of the flood in memory.
    sub.cancel();
    qint64 delivered = 0;
    qint64 broken = 0;
    std::string last;
    auto watch = eventbus().on<EventMarket>([&](const EventMarket &e) {
        ++delivered;
        last = e.info->contractno1();
        // rfind from position 0 can match only at the start, so this tests the prefix. With the
        // fixed price it catches a quote put together from pieces of two frames.
        if (last.rfind("F", 0) != 0 || e.info->qlastprice() != 12.5)
            ++broken;
    });
    QList<ConnectStatusEnum> told;
    // Records the status as it is at each signal; reading it after the test would miss the short
    // close between the two connections.
    QObject::connect(quotes.get(), &MQSocketManager::connectionChanged, quotes.get(),
                     [&] { told.append(quotes->status()); });

    QByteArray block;
    // The block ends on a frame boundary, so written over and over it remains one valid stream.
    for (int i = 0; block.size() < 64 * 1024; ++i)
        block += QuoteServer::quoteFrame(quote(QStringLiteral("F%1").arg(i), 12.5));
    server.setFlood(block);
    qint64 largest = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The backlog is sampled on each poll of the wait, since after the drop it is back at
            // 0.
            largest = qMax<qint64>(largest, quotes->bufferedBytes());
            return quotes->floodDrops() == 1;
        },
        10000));
    server.setFlood({});
    EXPECT_LE(largest, bound);
    EXPECT_GT(largest, bound / 2) << "the backlog reached its bound";
    // Shows that the small backlog comes from holding the server back, not from a server that had
    // little to send.
    EXPECT_GT(server.floodBytesWritten(), 4 * bound) << "the server wrote far more than held";
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first(), ConnectStatusEnum::close) << "the drop is told";
    // A partial frame left over would be joined to the first bytes of the new connection and put
    // its framing out of step.
    EXPECT_EQ(quotes->bufferedBytes(), 0);

    // Made again and subscribed again, with the screen's key.
    const auto list = messages(3);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[2].stockCode, QStringList { QStringLiteral("00700") });
    EXPECT_EQ(server.acceptedCount(), 2);
    EXPECT_EQ(told.last(), ConnectStatusEnum::connect);
    // With the flood stopped, the new connection must not be dropped for the old one's backlog.
    EXPECT_EQ(quotes->floodDrops(), 1);

    drainEvents();
    EXPECT_GT(delivered, 1000);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(last.rfind("F", 0), 0u) << "the last quote delivered is a whole one";
}

TEST(EventBusBatch, BurstKeepsFiringOrderAndSnapshot)
{
    kit::EventBus bus;
    QStringList seen;
    auto first = bus.on<EventJumpPageView>(
        [&](const EventJumpPageView &e) { seen.append(QStringLiteral("a%1").arg(e.page)); });
    auto second = bus.on<EventJumpPageView>(
        [&](const EventJumpPageView &e) { seen.append(QStringLiteral("b%1").arg(e.page)); });
    bus.fire(EventJumpPageView { 0 });
    bus.fireAll(std::vector<EventJumpPageView> { { 1 }, { 2 } });
    // Registered after the events were fired but before they are delivered. It must receive none
    // of them, as the listeners are those present at the time of firing.
    auto late = bus.on<EventJumpPageView>([&](const EventJumpPageView &) { seen.append("late"); });
    EXPECT_TRUE(seen.isEmpty()) << "delivery is deferred";
    drainEvents();
    // Order goes by event first and by registration within an event, the same for a single fire
    // and for a batch.
    EXPECT_EQ(seen, (QStringList { "a0", "b0", "a1", "b1", "a2", "b2" }));
}

} // namespace

namespace {

using google::protobuf::FieldDescriptor;

// Selects the rule that expectedDouble applies. Count never gets there: whole numbers are checked
// against isCount in the test itself.
enum class FigureKind { TradeLevel, Level, Signed, Amount, Count };

// What each number field of the quote holds: the prices the instrument trades at (last, open,
// high, low, average, previous close) are trade levels, of which 0 is none; changes, rates and
// ratios are signed; the volumes and amounts held as doubles are amounts; every other double is
// a level (a limit, a book price, a close or settlement price) and every whole number a count.
FigureKind kindOf(const FieldDescriptor &field)
{
    // These are the field names as the message definition spells them. A new double field missing
    // from the three lists is taken as a Level.
    static const QStringList signedFields { "QChangeRate", "QChangeValue", "QTurnoverRatio",
                                            "QAmplitude",  "QPeRate",      "QDynPbRate",
                                            "QVolRatio",   "QEntrustRate" };
    static const QStringList amountFields { "QTotalTurnover", "QLastQty",   "QMarketValue",
                                            "QLastTurnover",  "QTotalQty2", "QBidQty2",
                                            "QAskQty2" };
    static const QStringList tradeFields { "QLastPrice", "QOpeningPrice", "QHighPrice",
                                           "QLowPrice",  "QAveragePrice", "QPreClosingPrice" };
    const QString name = QString::fromStdString(field.name());
    // The type decides before the name does, so a whole number is a count whatever it is called.
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_INT64)
        return FigureKind::Count;
    if (signedFields.contains(name))
        return FigureKind::Signed;
    if (amountFields.contains(name))
        return FigureKind::Amount;
    if (tradeFields.contains(name))
        return FigureKind::TradeLevel;
    return FigureKind::Level;
}

// The figure as every quote road holds it (quote_bounds.h).
double expectedDouble(FigureKind kind, double v)
{
    switch (kind) {
    case FigureKind::TradeLevel:
        // Zero, negatives and NaN all fail the comparison and become NaN; what passes still has
        // the upper bound applied by level.
        return v > 0 ? quote_bounds::level(v) : std::nan("");
    case FigureKind::Level:
        return quote_bounds::level(v);
    case FigureKind::Signed:
        return quote_bounds::price(v);
    default:
        // Negative zero passes this comparison, as it equals 0; any other negative and NaN do not.
        return v >= 0 ? quote_bounds::amount(v) : std::nan("");
    }
}

bool sameDouble(double a, double b)
{
    // NaN is unequal to itself, so two of them need their own case. 0.0 and -0.0 compare equal, so
    // the sign bits are compared to tell them apart.
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

std::vector<const FieldDescriptor *> numberFields()
{
    std::vector<const FieldDescriptor *> out;
    const google::protobuf::Descriptor *descriptor = YsHqInfo::descriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor *field = descriptor->field(i);
        // Any field that is neither a number nor a string fails the test, so a field of a new type
        // can't join the message without being noticed. EXPECT is used because ASSERT can't return
        // from a non-void function.
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE
            || field->cpp_type() == FieldDescriptor::CPPTYPE_INT64)
            out.push_back(field);
        else
            EXPECT_EQ(field->cpp_type(), FieldDescriptor::CPPTYPE_STRING) << field->name();
    }
    return out;
}

} // namespace

// The check names the quote's fields one by one and first looks at all of them at once: each
// number field the message has, set alone to a figure at, inside or past its bounds, is held to
// the bounds every quote road shares, and the fields around it stay as they were (present with
// a sound figure, or absent).
TEST(QuoteScrub, EveryNumberFieldOfTheQuoteIsChecked)
{
    const double inf = std::numeric_limits<double>::infinity();
    // nextafter gives the first double past a bound, so 1e9 and its neighbour test both sides of
    // it. denorm_min is the smallest figure above zero and must still count as positive.
    const double doubles[] = { 0.0,
                               -0.0,
                               5,
                               -5,
                               1e9,
                               std::nextafter(1e9, inf),
                               -1e9,
                               std::nextafter(-1e9, -inf),
                               1e15,
                               std::nextafter(1e15, inf),
                               -1e15,
                               1e308,
                               -1e308,
                               inf,
                               -inf,
                               std::nan(""),
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min() };
    // int64_t(1e15) and that plus 1 are the last valid count and the first invalid one.
    const int64_t counts[] = { 0,
                               5,
                               -5,
                               -1,
                               int64_t(1e15),
                               int64_t(1e15) + 1,
                               int64_t(2e15),
                               int64_t(9e18),
                               std::numeric_limits<int64_t>::max(),
                               std::numeric_limits<int64_t>::min() };
    const std::vector<const FieldDescriptor *> fields = numberFields();
    // Has each number field set, with 7.5 and 700 valid for every kind. It is both the quote that
    // must pass unchanged and the surroundings for the single-field checks.
    YsHqInfo sound;
    // Reflection belongs to the message type and not to this object, so it serves the other quotes
    // below too.
    const google::protobuf::Reflection *reflection = sound.GetReflection();
    for (const FieldDescriptor *field : fields) {
        const bool isDouble = field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE;
        if (field->is_repeated() && isDouble)
            reflection->AddDouble(&sound, field, 7.5);
        else if (field->is_repeated())
            reflection->AddInt64(&sound, field, 700);
        else if (isDouble)
            reflection->SetDouble(&sound, field, 7.5);
        else
            reflection->SetInt64(&sound, field, 700);
    }
    YsHqInfo checked = sound;
    scrubQuote(checked);
    // Comparing the serialized bytes covers every field at once, absent ones included.
    EXPECT_EQ(checked.SerializeAsString(), sound.SerializeAsString()) << "a sound quote stays";

    for (const bool othersPresent : { true, false }) {
        for (const FieldDescriptor *field : fields) {
            SCOPED_TRACE(field->name() + (othersPresent ? " among sound fields" : " alone"));
            const FigureKind kind = kindOf(*field);
            const auto start = [&] {
                YsHqInfo q = othersPresent ? sound : YsHqInfo();
                q.set_contractno1("00700");
                // Without this a repeated field would still hold its sound entry, and the three
                // levels added below would make four.
                reflection->ClearField(&q, field);
                return q;
            };
            // Takes the field under test out of a copy and compares the rest with a fresh start,
            // so a check that writes to the wrong field is caught.
            const auto othersKept = [&](const YsHqInfo &q) {
                YsHqInfo rest = q;
                reflection->ClearField(&rest, field);
                return rest.SerializeAsString() == start().SerializeAsString();
            };
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
                for (const double v : doubles) {
                    SCOPED_TRACE(v);
                    YsHqInfo q = start();
                    if (field->is_repeated()) {
                        // The figure sits between two sound levels, so a change to either
                        // neighbour or to the number of levels shows.
                        for (const double level : { 7.5, v, 7.5 })
                            reflection->AddDouble(&q, field, level);
                    } else {
                        reflection->SetDouble(&q, field, v);
                    }
                    scrubQuote(q);
                    if (field->is_repeated()) {
                        ASSERT_EQ(reflection->FieldSize(q, field), 3);
                        EXPECT_EQ(reflection->GetRepeatedDouble(q, field, 0), 7.5);
                        EXPECT_PRED2(sameDouble, reflection->GetRepeatedDouble(q, field, 1),
                                     expectedDouble(kind, v));
                        EXPECT_EQ(reflection->GetRepeatedDouble(q, field, 2), 7.5);
                    } else {
                        // HasField is not allowed on repeated fields, which are checked by their
                        // size instead.
                        EXPECT_TRUE(reflection->HasField(q, field));
                        EXPECT_PRED2(sameDouble, reflection->GetDouble(q, field),
                                     expectedDouble(kind, v));
                    }
                    EXPECT_TRUE(othersKept(q));
                }
            } else {
                for (const int64_t v : counts) {
                    SCOPED_TRACE(v);
                    // Out-of-range counts become the reserved value: 1e15 stays, while 1e15 + 1
                    // and -1 do not.
                    const int64_t expected
                        = quote_bounds::isCount(v) ? v : quote_bounds::kUnknownCount;
                    YsHqInfo q = start();
                    if (field->is_repeated()) {
                        for (const int64_t level : { int64_t(700), v, int64_t(700) })
                            reflection->AddInt64(&q, field, level);
                    } else {
                        reflection->SetInt64(&q, field, v);
                    }
                    scrubQuote(q);
                    if (field->is_repeated()) {
                        ASSERT_EQ(reflection->FieldSize(q, field), 3);
                        EXPECT_EQ(reflection->GetRepeatedInt64(q, field, 0), 700);
                        EXPECT_EQ(reflection->GetRepeatedInt64(q, field, 1), expected);
                        EXPECT_EQ(reflection->GetRepeatedInt64(q, field, 2), 700);
                    } else {
                        EXPECT_TRUE(reflection->HasField(q, field));
                        EXPECT_EQ(reflection->GetInt64(q, field), expected);
                    }
                    EXPECT_TRUE(othersKept(q));
                }
            }
        }
    }
}
