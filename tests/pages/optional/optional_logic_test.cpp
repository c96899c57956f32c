/*
 * Drives the watch list's logic through a logged-in session and checks its state, the requests and
 * subscriptions the test servers recorded, and the events it fired. Showing the page fetches the
 * list, builds rows as copies of reference-store entries, asks for one snapshot and subscribes to
 * quotes, which then update the rows in place. Most tests therefore call open(), then show(), then
 * wait for the snapshot before they look at figures. Faults and list shapes have to be set before
 * the call that sends the request they are meant for. The scroll test at the end is plain
 * arithmetic and needs no session.
 */
#include <QKeyEvent>
#include <cmath>

#include "kit/overlay.h"
#include "pages/optional/optional_fixture.h"
#include "pages/main/main_session_fixture.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_page.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/mq_socket_manager.h"
#include "watch_list_modes.h"

namespace {

using namespace optionaltest;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class OptionalLogicTest : public OptionalFixture
{ };

// Follows one complete first load, from the keys already on the socket to the offer of the first
// row, and then checks when showing the page loads again.
TEST_F(OptionalLogicTest, ShowingThePageLoadsSnapshotsSubscribesAndOffersTheFirstRow)
{
    OptionalLogic *logic = open();
    ASSERT_TRUE(logic);
    OptionalState &state = logic->state();
    ASSERT_EQ(state.splash, &m_store) << "the watch list reads the session's reference store";
    // Keys another screen left on the socket are dropped first.
    m_socket->addRoutingKey({ QStringLiteral("TSLA_XNAS") });
    // The stray key must have arrived at the server before the records are cleared. Otherwise its
    // subscription could be recorded later and be taken for the page's first one.
    ASSERT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains("TSLA_XNAS"); }));
    m_quotes.clearRecords();

    show(logic);
    answered(kTick);
    ASSERT_TRUE(waitUntil([&] { return !m_choices.isEmpty(); }));

    // Rule 0: ascending inner code over the server's order 00700, 600000, AAPL.
    const QStringList all { "00700_XHKG", "600000_XSHG", "AAPL_XNAS" };
    EXPECT_EQ(codesOf(state.stockAllListMaps), all);
    EXPECT_EQ(codesOf(state.stockList), all);
    EXPECT_EQ(codesOf(state.stockHKListMaps), QStringList({ "00700_XHKG" }));
    EXPECT_EQ(codesOf(state.stockUSListMaps), QStringList({ "AAPL_XNAS" }));
    EXPECT_EQ(codesOf(state.stockHSListMaps), QStringList({ "600000_XSHG" }));
    EXPECT_EQ(state.rowCount, 3);
    EXPECT_EQ(state.allCount, 3);

    const PeerRequest tick = m_peer.lastRequest(kTick);
    // The codes are joined with commas and one more comma follows the last:
    // "00700_XHKG,600000_XSHG,AAPL_XNAS,".
    EXPECT_EQ(tick.query.queryItemValue("contractNo"), all.join(',') + ',');
    EXPECT_EQ(tick.query.queryItemValue("businType"), "2");
    EXPECT_EQ(m_peer.requestCount(kTick), 1);

    // Held flags from the positions; rows are copies, the store keeps its own values.
    EXPECT_TRUE(state.stockAllListMaps.at(0)->isHeld);
    EXPECT_FALSE(state.stockAllListMaps.at(1)->isHeld);
    EXPECT_TRUE(state.stockAllListMaps.at(2)->isHeld);
    const auto stored = m_store.stockListMaps.value("00700_XHKG");
    // Rows compare by identity, so this shows a separate object. The next checks show that the
    // snapshot filled the copy's price levels while the stored entry kept its single 0.
    EXPECT_NE(state.stockAllListMaps.at(0), stored);
    EXPECT_GT(state.stockAllListMaps.at(0)->bidPrices.size(), 1) << "the snapshot's levels";
    EXPECT_EQ(stored->bidPrices, QList<double>({ 0 }));

    // Unsubscribe of the old keys, then every entry.
    ASSERT_TRUE(waitUntil([&] { return m_quotes.subscriptions().size() >= 2; }));
    const auto &subs = m_quotes.subscriptions();
    EXPECT_EQ(subs.at(0).control, 0);
    EXPECT_EQ(subs.at(0).stockCode, QStringList({ "TSLA_XNAS" }));
    EXPECT_EQ(subs.at(1).control, 1);
    EXPECT_EQ(subs.at(1).stockCode, all);
    EXPECT_EQ(m_socket->screenRoutingKeys(), all);

    ASSERT_EQ(m_choices.size(), 1);
    EXPECT_EQ(m_choices.at(0).stock, state.stockList.at(0));
    // The automatic offer sets onlyIfNone, while opening a row with Enter sends it as false, as
    // the key test below checks.
    EXPECT_TRUE(m_choices.at(0).onlyIfNone);
    EXPECT_FALSE(m_choices.at(0).isIndex);

    // A second tap on the page shown reloads nothing; leaving and coming back does.
    show(logic);
    // Still the one request from the first show, because the page was already visible.
    EXPECT_EQ(m_peer.requestCount(kList), 1);
    show(logic, 0);
    EXPECT_FALSE(state.isVisible);
    show(logic);
    EXPECT_EQ(m_peer.requestCount(kList), 2);
}

// Switching tabs only filters rows already loaded. The request and subscription counts taken here
// are compared after the last tab change.
TEST_F(OptionalLogicTest, TabsShowOneMarketAndSendNothing)
{
    OptionalLogic *logic = open();
    OptionalState &state = logic->state();
    show(logic);
    answered(kTick);
    const int ticks = m_peer.requestCount(kTick);
    const int subs = int(m_quotes.subscriptions().size());

    // Looks the button up anew on each call and returns a copy, so isSelected is the value at that
    // moment. A market with no button gives a default BtnInfo.
    const auto tab = [&](int market) {
        for (const BtnInfo &b : state.marketBtn)
            if (b.value.toInt() == market)
                return b;
        return BtnInfo {};
    };
    logic->onChooseMarket(tab(OptionalState::kHongKong));
    EXPECT_EQ(codesOf(state.stockList), QStringList({ "00700_XHKG" }));
    EXPECT_EQ(state.marketFilter, OptionalState::kHongKong);
    EXPECT_TRUE(tab(OptionalState::kHongKong).isSelected);
    EXPECT_FALSE(tab(OptionalState::kAll).isSelected);
    // Membership covers every market, whatever is shown.
    EXPECT_TRUE(logic->isOptional("AAPL_XNAS"));
    EXPECT_TRUE(logic->isOptional("600000_XSHG"));
    EXPECT_FALSE(logic->isOptional("TSLA_XNAS"));

    // Entries of the market shown and of the others take quotes alike: the compact panels
    // show every entry.
    m_quotes.sendQuote(quote("AAPL_XNAS", 301.25));
    m_quotes.sendQuote(quote("00700_XHKG", 401.5));
    // The row is held from before the quote is handled, so seeing the new price through it proves
    // that a push changes the existing row and does not replace it.
    const OptionalRow tencent = state.stockList.at(0);
    ASSERT_TRUE(waitUntil([&] { return tencent->lastPrice == 401.5; }));
    OptionalRow apple;
    for (const OptionalRow &row : state.stockAllListMaps)
        if (row->innerCode == QStringLiteral("AAPL_XNAS"))
            apple = row;
    ASSERT_TRUE(apple);
    EXPECT_TRUE(waitUntil([&] { return apple->lastPrice == 301.25; }));
    EXPECT_EQ(tencent->bidPrices.size(), 5);
    // quote() derives its levels from the price: the first ask is 401.5 + 0.1 = 401.6, the fifth
    // ask quantity 200 * 5 = 1000, and the previous close 401.5 - 1.5 = 400.
    EXPECT_DOUBLE_EQ(tencent->askPrices.at(0), 401.6);
    EXPECT_EQ(tencent->askQtys.at(4), 1000);
    EXPECT_EQ(tencent->totalQty, 123456.0);
    EXPECT_EQ(tencent->quoteTime, "2026-12-15 10:00:01");
    EXPECT_DOUBLE_EQ(tencent->preClosingPrice, 400.0);

    // A market without entries shows none; no tab change asked the servers anything.
    logic->changeMarket(4);
    EXPECT_EQ(state.rowCount, 0);
    // stockListMaps covers only the rows shown, by code, so it empties with them, while
    // isOptional() above answers for every market.
    EXPECT_TRUE(state.stockListMaps.isEmpty());
    logic->onChooseMarket(tab(OptionalState::kUs));
    EXPECT_EQ(codesOf(state.stockList), QStringList({ "AAPL_XNAS" }));
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kTick), ticks);
    EXPECT_EQ(m_quotes.subscriptions().size(), subs);

    // While another page is shown, the rows shown still take pushes.
    show(logic, 3);
    m_quotes.sendQuote(quote("AAPL_XNAS", 302.75));
    ASSERT_TRUE(waitUntil([&] { return state.stockList.at(0)->lastPrice == 302.75; }));
}

// The codes expected after one reload, in the ascending order of sort rule 0: the full list, then
// the Hong Kong, US and mainland lists.
struct ShapeCase
{
    WatchListShape shape;
    QStringList all, hk, us, hs;
};

TEST_F(OptionalLogicTest, ServerListShapes)
{
    const QStringList none;
    // One logic runs through the cases in turn, so each reload must replace what the case before
    // it left. In EntryTypes, 00005_XHKG is in the full list but in no market list, so the full
    // list is not simply the three joined. The UnknownCode case has to stay last, because the
    // check after the loop expects its two codes to remain.
    const ShapeCase cases[] = {
        { WatchListShape::EmptyGroup, none, none, none, none },
        { WatchListShape::TwoGroups,
          { "00005_XHKG", "600000_XSHG" },
          { "00005_XHKG" },
          none,
          { "600000_XSHG" } },
        { WatchListShape::EntryTypes,
          { "00005_XHKG", "00700_XHKG", "600000_XSHG", "AAPL_XNAS" },
          { "00700_XHKG" },
          { "AAPL_XNAS" },
          { "600000_XSHG" } },
        { WatchListShape::UnknownCode,
          { "00700_XHKG", "AAPL_XNAS" },
          { "00700_XHKG" },
          { "AAPL_XNAS" },
          none },
    };
    OptionalLogic *logic = open();
    OptionalState &state = logic->state();
    show(logic);
    answered(kTick);
    for (const ShapeCase &c : cases) {
        SCOPED_TRACE(int(c.shape));
        setShape(c.shape);
        reload(logic);
        EXPECT_EQ(codesOf(state.stockAllListMaps), c.all);
        EXPECT_EQ(codesOf(state.stockHKListMaps), c.hk);
        EXPECT_EQ(codesOf(state.stockUSListMaps), c.us);
        EXPECT_EQ(codesOf(state.stockHSListMaps), c.hs);
        // The subscription follows the full list, so an entry that is in no market list is
        // subscribed as well.
        EXPECT_EQ(m_socket->screenRoutingKeys(), c.all);
    }

    // A reply without a list of kind 3 leaves the lists as they were.
    setShape(WatchListShape::NoListGroup);
    reload(logic);
    EXPECT_EQ(codesOf(state.stockAllListMaps), QStringList({ "00700_XHKG", "AAPL_XNAS" }));

    // An empty list: no snapshot, the subscription only cleared.
    setShape(WatchListShape::EmptyGroup);
    const int ticks = m_peer.requestCount(kTick);
    reload(logic);
    EXPECT_EQ(state.rowCount, 0);
    EXPECT_EQ(state.allCount, 0);
    // Taken just before the reload, the count shows that an empty list sends no snapshot request
    // at all.
    EXPECT_EQ(m_peer.requestCount(kTick), ticks);
    EXPECT_TRUE(m_socket->screenRoutingKeys().isEmpty());
}

// Both rows stay in the list, but the map by code can hold only one of them, and that is the one a
// push finds.
TEST_F(OptionalLogicTest, AnEntryListedTwiceGivesTwoRowsAndQuotesReachTheFirst)
{
    OptionalLogic *logic = open(QStringLiteral("watch-duplicate@quorvex.test"), 0);
    OptionalState &state = logic->state();
    show(logic);
    answered(kTick);
    ASSERT_EQ(codesOf(state.stockList), QStringList({ "00700_XHKG", "00700_XHKG", "AAPL_XNAS" }));
    const OptionalRow first = state.stockListMaps.value("00700_XHKG");
    // The two rows have equal codes, so their order in the list is not relied on; the second is
    // whichever one the map does not hold.
    const OptionalRow second
        = state.stockList.at(0) == first ? state.stockList.at(1) : state.stockList.at(0);
    const double secondBefore = second->lastPrice;
    m_quotes.sendQuote(quote("00700_XHKG", 399.9));
    ASSERT_TRUE(waitUntil([&] { return first->lastPrice == 399.9; }));
    // The first row already shows 399.9, so the push has been handled and an unchanged price here
    // is a real result, not an early look.
    EXPECT_EQ(second->lastPrice, secondBefore);
}

// The expected numbers are worked out from the peer's own list and the reference store, so the
// test does not depend on a fixed length.
TEST_F(OptionalLogicTest, ALongListKeepsEveryRow)
{
    const QString email = QStringLiteral("watch-many@quorvex.test");
    OptionalLogic *logic = open(email, 0);
    show(logic);
    answered(kTick);
    // Every entry the reference store knows is a row; each code is subscribed once.
    const QJsonArray groups = peer::WatchListModes::groups(stateA(), *stateA().userByEmail(email),
                                                           WatchListShape::Many);
    // Rows and distinct codes are counted apart: a code listed twice adds two to `known` but one
    // to `codes`. Entries the store does not have count for neither.
    int known = 0;
    QSet<QString> codes;
    for (const QJsonValue &e : groups.at(0).toObject().value("list").toArray()) {
        const QString code = e.toObject().value("innerCode").toString();
        if (m_store.stockListMaps.contains(code)) {
            ++known;
            codes.insert(code);
        }
    }
    // Makes sure the list really is long; with a handful of entries the equalities below would
    // prove little.
    EXPECT_GT(known, 100);
    EXPECT_EQ(logic->state().rowCount, known);
    EXPECT_EQ(m_socket->screenRoutingKeys().size(), codes.size());
}

// Covers a refused snapshot, a refused list, an unanswered list and then a good reload, in that
// order, since each step checks what the one before left in place.
TEST_F(OptionalLogicTest, FailuresKeepTheListAndTheSnapshotFailureIsShown)
{
    OptionalLogic *logic = open();
    OptionalState &state = logic->state();
    // The first snapshot is refused: its message shows, the rows keep the list's figures and
    // the stock page is offered nothing.
    m_peer.injectFault(
        kTick, PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("行情服务暂不可用")));
    show(logic);
    answered(kTick);
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("行情服务暂不可用"); }))
        << m_toasts.join('|').toStdString();
    ASSERT_EQ(state.stockList.size(), 3);
    const auto entry = m_store.stockListMaps.value("00700_XHKG");
    // Without a snapshot the row keeps the figures copied from the store, including the single 0
    // as its bid levels.
    EXPECT_DOUBLE_EQ(state.stockList.at(0)->lastPrice, entry->lastPrice);
    EXPECT_EQ(state.stockList.at(0)->bidPrices, QList<double>({ 0 }));
    // Gives an offer still in the event queue the chance to arrive, so that the empty list of
    // choices means none was sent.
    drainEvents();
    EXPECT_TRUE(m_choices.isEmpty());

    // A refused and an unanswered list change nothing and show nothing.
    logic->onStockClick(state.stockList.at(1));
    // Holds the row objects themselves. Comparing with it later tells a list left alone from one
    // rebuilt with the same codes.
    const QList<OptionalRow> rows = state.stockAllListMaps;
    const int toasts = int(m_toasts.size());
    m_peer.injectFault(kList,
                       PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("查询失败")));
    reload(logic);
    // (A connection closed without an answer is not a failure to test with: the HTTP client
    // sends the request again on a new connection.)
    m_peer.injectFault(kList, PeerFault::noAnswer());
    reload(logic);
    // Nothing signals that a failure was passed over in silence, so the test waits a while for a
    // late message or change before it checks that there was none.
    testsupport::pause(2300);
    drainEvents();
    EXPECT_EQ(state.stockAllListMaps, rows);
    EXPECT_TRUE(state.stockAllListMaps.at(1)->isSelected);
    EXPECT_EQ(m_toasts.size(), toasts);
    // Only the first load asked for a snapshot; a list that failed does not lead to another.
    EXPECT_EQ(m_peer.requestCount(kTick), 1);

    // The selection survives a successful reload too, by code.
    reload(logic);
    answered(kTick, 2);
    // A successful reload builds new row objects, so the selection must have been carried over to
    // the new row with the same code.
    EXPECT_NE(state.stockAllListMaps, rows);
    EXPECT_TRUE(state.stockAllListMaps.at(1)->isSelected);
    EXPECT_FALSE(state.stockAllListMaps.at(0)->isSelected);
}

// Guards against a late snapshot writing to rows that have left the list, or offering one of them
// to the stock page.
TEST_F(OptionalLogicTest, ASnapshotAfterTheListEmptiedUpdatesNothing)
{
    OptionalLogic *logic = open();
    OptionalState &state = logic->state();
    // The delay of 800 ms leaves room to empty the list while the snapshot is still on its way.
    m_peer.injectFault(kTick, PeerFault::delay(800));
    // Shown: the rows are there and their snapshot is on its way.
    eventbus().fire(EventPageViewChange { double(OptionalLogic::kPage), false });
    ASSERT_TRUE(waitUntil([&] { return state.stockList.size() == 3; }));
    // The request must have reached the peer before the list is emptied, or there would be no late
    // answer to test.
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kTick) >= 1; }));
    // Keeping the row alive after it has left the list makes a stray write to it visible.
    const OptionalRow old = state.stockList.at(0);
    const double before = old->lastPrice;
    setShape(WatchListShape::EmptyGroup);
    // Emptied before the snapshot answers; reload() waits for every answer, the late one too.
    reload(logic);
    ASSERT_EQ(state.rowCount, 0);
    EXPECT_EQ(old->lastPrice, before);
    EXPECT_TRUE(m_choices.isEmpty());
}

// Reconnects twice, once with the page shown and once with it hidden, and tells the page's own
// subscribing from what the socket restores by itself.
TEST_F(OptionalLogicTest, TheQuoteSocketComingBackResubscribesWhileShown)
{
    OptionalLogic *logic = open();
    show(logic);
    answered(kTick);
    const QStringList all = codesOf(logic->state().stockAllListMaps);
    // The sign that the page subscribed again is an unsubscribe (control 0) of exactly the full
    // list, because the page drops the socket's present keys before it adds its own.
    const auto unsubscribedAgain = [&] {
        for (const auto &s : m_quotes.subscriptions())
            if (s.control == 0 && s.stockCode == all)
                return true;
        return false;
    };
    // Records from the first load are cleared, so a match can only come from after the
    // reconnection.
    m_quotes.clearRecords();
    m_socket->disconnect();
    m_socket->connect();
    ASSERT_TRUE(waitUntil(unsubscribedAgain)) << "shown: subscribe ran again";
    EXPECT_EQ(m_socket->screenRoutingKeys(), all);

    show(logic, 0);
    m_quotes.clearRecords();
    m_socket->disconnect();
    m_socket->connect();
    ASSERT_TRUE(waitUntil([&] { return m_socket->status() == ConnectStatusEnum::connect; }));
    // An absent message cannot be waited for, so the server gets 200 ms after the connection is
    // back in which one could still arrive.
    testsupport::pause(200);
    EXPECT_FALSE(unsubscribedAgain()) << "hidden: the socket's own re-binding only";
}

// The keys go straight to handleKeyEvent(), so no window or focus is needed. The selection starts
// at row 0 and stops at both ends without wrapping round.
TEST_F(OptionalLogicTest, KeysMoveTheSelectionAndOpenTheStockPage)
{
    OptionalLogic *logic = open();
    OptionalState &state = logic->state();
    show(logic);
    answered(kTick);
    drainEvents();
    // Drops the automatic offer of the first row, so that the choices counted below come from key
    // presses alone.
    m_choices.clear();
    const auto press = [&](int key, QEvent::Type type = QEvent::KeyPress) {
        logic->handleKeyEvent(QKeyEvent(type, key, Qt::NoModifier));
    };

    press(Qt::Key_Up);
    EXPECT_EQ(state.selectedRow, 0) << "nothing above the first row";
    press(Qt::Key_Down, QEvent::KeyRelease);
    EXPECT_EQ(state.selectedRow, 0) << "key-up events do not count";
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // Two presses move from row 0 to row 2. The checks on isSelected show that the mark moves
    // along and is taken off the row left behind.
    EXPECT_EQ(state.selectedRow, 2);
    EXPECT_TRUE(state.stockList.at(2)->isSelected);
    EXPECT_FALSE(state.stockList.at(1)->isSelected);
    press(Qt::Key_Down);
    EXPECT_EQ(state.selectedRow, 2) << "nothing below the last row";
    press(Qt::Key_Up);
    EXPECT_EQ(state.selectedRow, 1);
    EXPECT_TRUE(state.stockList.at(1)->isSelected);
    EXPECT_FALSE(state.stockList.at(2)->isSelected);

    press(Qt::Key_Return);
    press(Qt::Key_F5);
    // Return and F5 do the same: each sends one choice of the selected row and one jump to page 2,
    // hence two of both.
    ASSERT_TRUE(waitUntil([&] { return m_choices.size() == 2 && m_jumpPages.size() == 2; }));
    EXPECT_EQ(m_choices.at(0).stock, state.stockList.at(1));
    EXPECT_FALSE(m_choices.at(0).onlyIfNone);
    EXPECT_EQ(m_jumpPages, QList<int>({ 2, 2 }));

    // With no row under the selection, Enter opens nothing.
    setShape(WatchListShape::EmptyGroup);
    reload(logic);
    m_choices.clear();
    press(Qt::Key_Enter);
    press(Qt::Key_Up);
    // Events still queued are delivered first, so the check below cannot pass merely because it
    // looked too early.
    drainEvents();
    EXPECT_TRUE(m_choices.isEmpty());
}

// Sorts by price, reloads, and then goes on clicking the same header until the default order is
// back.
TEST_F(OptionalLogicTest, TheSortRuleSurvivesReloadAndTabChanges)
{
    OptionalLogic *logic = open();
    OptionalState &state = logic->state();
    show(logic);
    answered(kTick);
    const auto prices = [&](const QList<OptionalRow> &rows) {
        QList<double> out;
        for (const OptionalRow &r : rows)
            out << r->lastPrice;
        return out;
    };
    const auto descending = [&](const QList<OptionalRow> &rows) {
        const QList<double> p = prices(rows);
        // Reading the prices backwards in ascending order means they fall, or stay equal, from the
        // first row to the last; equal prices therefore pass.
        return std::is_sorted(p.rbegin(), p.rend());
    };
    logic->sort(QStringLiteral("最新价"));
    EXPECT_EQ(state.sortRule, 3);
    EXPECT_TRUE(descending(state.stockList));
    EXPECT_TRUE(descending(state.stockAllListMaps));
    reload(logic);
    // Waits for the second snapshot, since the rows must be in order by the new figures and not
    // only by those the list brought.
    answered(kTick, 2);
    EXPECT_EQ(state.sortRule, 3);
    EXPECT_TRUE(descending(state.stockAllListMaps));
    logic->sort(QStringLiteral("最新价"));
    logic->sort(QStringLiteral("最新价"));
    // Three calls for one column make a full round: the first gave rule 3, and the third returns
    // to rule 0, the ascending order by code.
    EXPECT_EQ(state.sortRule, 0);
    EXPECT_EQ(codesOf(state.stockList), QStringList({ "00700_XHKG", "600000_XSHG", "AAPL_XNAS" }));
}

// Checks the offset that brings a row into view with the least movement. No value means that the
// row is already wholly visible.
TEST(OptionalScrollTest, TheSelectedRowIsScrolledIntoView)
{
    struct Case
    {
        int row;
        double height, offset;
        std::optional<double> target;
    };
    const double h = OptionalState::kRowHeight;
    // With h as the row height, row 10 ends at 11h, below a view of 368, so the target 11h - 368
    // puts its bottom on the lower edge. Row 3 lies above an offset of 5h and the target is its
    // top, 3h. Row 9 fits a view of 370 and row 5 starts exactly at the offset, so neither moves.
    const Case cases[] = {
        { 0, 368, 0, std::nullopt }, { 9, 370, 0, std::nullopt },     { 10, 368, 0, 11 * h - 368 },
        { 3, 368, 5 * h, 3 * h },    { 5, 368, 5 * h, std::nullopt },
    };
    for (const Case &c : cases) {
        const auto target = OptionalLogic::scrollTargetFor(c.row * h, h, c.height, c.offset);
        // Stops at the first case where only one side has a value, so the comparison below never
        // reads an empty expected target.
        ASSERT_EQ(target.has_value(), c.target.has_value()) << c.row;
        if (target) {
            EXPECT_NEAR(*target, *c.target, 1e-9) << c.row;
        }
    }
}

} // namespace
