/*
 * Drives the market controller without its page and checks what it sends and what it keeps.
 * Scrolls, tab choices, taps, keys and visibility events go in through the controller's methods or
 * the event bus. The results are read from the snapshot requests at the test peer, the
 * subscription frames at the quote server, the shared state, and the recorded list moves, page
 * jumps and toasts. Request counts run on from the start of a test, while subscription frames
 * count from the last clearRecords(). Tests therefore wait for the first load before they act, so
 * that its traffic is not mistaken for the result.
 */
#include "market_fixture.h"

#include <QKeyEvent>

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class MarketLogicTest : public MarketFixture
{
};

// Turns an offset into a time after one fixed instant, so the gap between two clicks is exactly
// the number in the test and does not depend on how fast the machine runs.
QDateTime at(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(1765700000000 + ms);
}

TEST_F(MarketLogicTest, FirstLoadAsksForTheFirstFortyRowsAndSubscribesThemOnce)
{
    MarketLogic *logic = start();
    const MarketState &state = logic->state();
    // More than 60 rows are needed so that neither the first window of 40 rows nor a scrolled one
    // of 60 is cut short by the end of the list.
    ASSERT_GT(state.rowCount, 60);
    EXPECT_EQ(state.stockListMaps.keys(), m_store.hsStockListMaps.keys());
    answered(1);
    EXPECT_EQ(lastCodes(), codesOf(state.stockListMaps, 0, 40));
    EXPECT_EQ(lastBusinType(), 2);
    EXPECT_FALSE(state.stockAt(0)->quoteTime.isEmpty());
    EXPECT_FALSE(state.stockAt(39)->quoteTime.isEmpty());
    EXPECT_TRUE(state.stockAt(40)->quoteTime.isEmpty()) << "outside the window";

    subscriptions(1);
    const QList<QuoteServer::Subscription> frames = m_quotes.subscriptions();
    ASSERT_EQ(frames.size(), 1) << "nothing to unsubscribe yet, one subscribe";
    // Control 1 marks a subscribe frame and control 0 an unsubscribe frame.
    EXPECT_EQ(frames[0].control, 1);
    EXPECT_EQ(frames[0].stockCode, codeListOf(state.stockListMaps, 0, 40));
    // The socket's own record of screen keys has to match what was sent to the server.
    EXPECT_EQ(m_socket->screenRoutingKeys(), codeListOf(state.stockListMaps, 0, 40));
}

// A scroll end reloads when the first visible row is more than 20 rows from the anchor. Offset 772
// / 36.8 is 20.98, so row 20, which is not enough; 773 / 36.8 is 21.005, so row 21, which is.
TEST_F(MarketLogicTest, ScrollEndsMoveTheWindowOnlyPastTwentyRowsAndOnlyOnceASecond)
{
    MarketLogic *logic = start();
    MarketState &state = logic->state();
    answered(1);
    subscriptions(1);
    // From here the quote server's records hold only what scrolling causes; the request count at
    // the peer is not reset and still includes the first load.
    m_quotes.clearRecords();

    m_offset = 772; // first row 20
    logic->onScrollEnd();
    // Waits well past the debounce, so that a count still at 1 shows the distance rule at work and
    // not a reload that is yet to run.
    testsupport::pause(kDebounceMs * 3);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kTick), 1);
    EXPECT_EQ(state.anchorRow, 0);

    // Two ends within the debounce: one reload, for the last one.
    m_offset = 36.8 * 50;
    // Row 50 is far enough for a reload of its own, but the next scroll end comes after half the
    // debounce and replaces this one while it is pending.
    logic->onScrollEnd();
    testsupport::pause(kDebounceMs / 2);
    m_offset = 773; // first row 21
    logic->onScrollEnd();
    answered(2);
    // A second reload, if one were still queued for row 50, would show up during this extra wait.
    testsupport::pause(kDebounceMs * 2);
    EXPECT_EQ(m_peer.requestCount(kTick), 2);
    EXPECT_EQ(state.anchorRow, 21);
    // Anchor 21 gives rows 21 - 20 = 1 up to, but not including, 21 + 40 = 61.
    EXPECT_EQ(lastCodes(), codesOf(state.stockListMaps, 1, 61));

    subscriptions(2);
    const QList<QuoteServer::Subscription> frames = m_quotes.subscriptions();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].control, 0) << "the old window goes first";
    EXPECT_EQ(frames[0].stockCode, codeListOf(state.stockListMaps, 0, 40));
    EXPECT_EQ(frames[1].control, 1);
    EXPECT_EQ(frames[1].stockCode, codeListOf(state.stockListMaps, 1, 61));
}

// The window runs from 20 rows before the anchor to 40 after it, end excluded, and is clipped to
// the list. Anchor 100 of 120 rows gives 80 to 120 instead of 80 to 140, and anchor 0 of 30 gives
// 0 to 30. An empty list gives an empty window.
TEST_F(MarketLogicTest, WindowArithmetic)
{
    EXPECT_EQ(MarketState::window(0, 30), (std::pair<qint64, qint64> { 0, 30 }));
    EXPECT_EQ(MarketState::window(100, 120), (std::pair<qint64, qint64> { 80, 120 }));
    EXPECT_EQ(MarketState::window(21, 5000), (std::pair<qint64, qint64> { 1, 61 }));
    EXPECT_EQ(MarketState::window(0, 0), (std::pair<qint64, qint64> { 0, 0 }));
    // The first visible row is the offset divided by the row height and cut to a whole number, so
    // a row counts as first until it has scrolled off completely.
    EXPECT_EQ(qint64(36.79 / MarketState::kRowHeight), 0);
    EXPECT_EQ(qint64(36.8 / MarketState::kRowHeight), 1);
}

// Goes from A-shares to Hong Kong and then to one A-share board, checking at each stop the
// business type sent, the list shown, the header and the tab flags. The order matters: the type
// must follow the market now shown (2, then 5, then 2 again) and not stay at that of the one
// before.
TEST_F(MarketLogicTest, MarketChoiceSetsTheBusinessTypeOfTheMarketShownOnly)
{
    MarketLogic *logic = start();
    MarketState &state = logic->state();
    answered(1);

    // Scrolled and selected in the A-share list.
    state.anchorRow = 30;
    state.selectedRow = 7;
    // Far down the list, so that the jump back to offset 0 on the market change has something to
    // undo.
    m_offset = 300 * 36.8;
    state.stockAt(3)->isSelected = true;

    logic->onChooseMarketDroDown(1); // 港股: no drop-down
    answered(2);
    EXPECT_EQ(lastBusinType(), 5);
    EXPECT_EQ(state.stockListMaps.keys(), m_store.hkStockListMaps.keys());
    EXPECT_EQ(lastCodes(), codesOf(m_store.hkStockListMaps, 0, 40));
    // The anchor goes back to 0 along with the offset; otherwise the first window of the new
    // market would be cut around row 30 of the old one.
    EXPECT_EQ(state.anchorRow, 0);
    EXPECT_EQ(state.selectedRow, 7) << "the selection index stays";
    EXPECT_TRUE(m_moves.contains(QStringLiteral("jump:0")));
    EXPECT_TRUE(state.marketBtn[1].isSelected);
    EXPECT_FALSE(state.marketBtn[0].isSelected);
    EXPECT_EQ(state.headerCells.size(), 17) << "no limit columns outside A-shares";

    // A tap on the selected tab does nothing.
    logic->onChooseMarketDroDown(1);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kTick), 2);

    // 上海主板 from the A-share drop-down, right after Hong Kong.
    bool opened = false;
    // Records whether the request to open a list named tab 0; the controller asks for the
    // drop-down by signal and leaves showing it to the receiver.
    QObject::connect(logic, &MarketLogic::dropDownRequested, [&](int i) { opened = i == 0; });
    logic->onChooseMarketDroDown(0);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(state.marketBtn[0].isDropDownOpen);
    // The arguments are the tab and the entry in its list: entry 1 of tab 0 carries market code
    // 101, which then becomes the tab's value and its title.
    logic->onDropDownItemClick(0, 1);
    answered(3);
    EXPECT_EQ(lastBusinType(), 2);
    EXPECT_EQ(state.stockListMaps.keys(), m_store.hStockListMaps.keys());
    EXPECT_EQ(state.marketBtn[0].title, QStringLiteral("上海主板"));
    EXPECT_EQ(state.marketBtn[0].value.toInt(), 101);
    EXPECT_FALSE(state.marketBtn[0].isDropDownOpen);
    EXPECT_EQ(state.headerCells.size(), 19);
    EXPECT_TRUE(state.hsMarketList[1].isSelected);
    EXPECT_FALSE(state.hsMarketList[0].isSelected);
    // Row 3 was marked by hand in the A-share list, and no such mark may appear in the first rows
    // of the board's list. The bound allows for a board with fewer than 40 rows.
    for (qint64 i = 0; i < std::min<qint64>(40, state.rowCount); ++i)
        EXPECT_FALSE(state.stockAt(i)->isSelected) << "row " << i;

    // The chosen entry of the selected tab only closes the list.
    logic->onChooseMarketDroDown(0);
    // The list closes without a new snapshot request, so the count stays at 3.
    logic->onDropDownItemClick(0, 1);
    drainEvents();
    EXPECT_FALSE(state.marketBtn[0].isDropDownOpen);
    EXPECT_EQ(m_peer.requestCount(kTick), 3);

    // A tap outside the list closes it.
    logic->onChooseMarketDroDown(2);
    logic->onDropDownDismissed(2);
    EXPECT_FALSE(state.marketBtn[2].isDropDownOpen);
    // Opening and dismissing another tab's list chooses nothing, so the A-share tab is still the
    // selected one.
    EXPECT_TRUE(state.marketBtn[0].isSelected);
}

// A market without rows still sends its snapshot request, with an empty code list, but sends no
// subscribe frame. The old market's rows must still be unsubscribed, or their pushes would go on
// arriving.
TEST_F(MarketLogicTest, EmptyMarketAsksWithNoCodesAndSubscribesNothing)
{
    m_store.mStockListMaps.clear();
    MarketLogic *logic = start();
    answered(1);
    subscriptions(1);
    m_quotes.clearRecords();
    logic->changeMarket(104);
    answered(2);
    EXPECT_EQ(logic->state().rowCount, 0);
    EXPECT_EQ(lastCodes(), QString());
    // The parameter has to be present even though its value is empty.
    EXPECT_TRUE(m_peer.lastRequest(kTick).query.hasQueryItem(QStringLiteral("contractNo")));
    EXPECT_EQ(lastBusinType(), 6);
    subscriptions(1);
    // Leaves time for an unwanted subscribe frame to arrive before the frames are counted.
    testsupport::pause(100);
    ASSERT_EQ(m_quotes.subscriptions().size(), 1) << "the old window is unsubscribed only";
    EXPECT_EQ(m_quotes.subscriptions()[0].control, 0);
    EXPECT_TRUE(m_socket->screenRoutingKeys().isEmpty());
}

// Follows one row through a push while the page is shown, a push while it is hidden, and the
// reload on its return. Page 0 in the event is the market page, so firing 1 hides it and firing 0
// shows it.
TEST_F(MarketLogicTest, PushesApplyToKnownRowsWhileShownAndShowingAgainReloads)
{
    MarketLogic *logic = start();
    MarketState &state = logic->state();
    answered(1);
    subscriptions(1);
    const QString code = state.stockListMaps.at(2).first;

    m_quotes.sendQuote(quote(code, 12.34, 0.5));
    ASSERT_TRUE(waitUntil([&] { return state.stockAt(2)->lastPrice == 12.34; }));
    EXPECT_EQ(state.stockAt(2)->riseNum, 0.5);
    EXPECT_TRUE(state.stockAt(2)->bidPrices.isEmpty()) << "a push's lists are taken as they come";

    // A code that is not in the table changes nothing.
    m_quotes.sendQuote(quote(QStringLiteral("NOPE_XXXX"), 1, 1));
    drainEvents();

    // Hidden: pushes are dropped.
    eventbus().fire(EventPageViewChange { 1 });
    drainEvents();
    EXPECT_FALSE(state.isVisible);
    m_quotes.sendQuote(quote(code, 99.99, 1));
    // A dropped push leaves nothing to wait for, so the test gives it a fixed time to arrive and
    // then checks that the price is still 12.34.
    testsupport::pause(150);
    EXPECT_EQ(state.stockAt(2)->lastPrice, 12.34);

    // Shown again: focus, reload and resubscription at the anchor.
    state.anchorRow = 30;
    m_quotes.clearRecords();
    const int focus = m_focusCalls;
    eventbus().fire(EventPageViewChange { 0 });
    answered(2);
    EXPECT_TRUE(state.isVisible);
    EXPECT_GT(m_focusCalls, focus);
    // Anchor 30 gives rows 10 to 70, which shows that the reload keeps the scroll position and
    // does not start again from the top.
    EXPECT_EQ(lastCodes(), codesOf(state.stockListMaps, 10, 70));
    subscriptions(2);
    // Frame 0 drops the old window, so the new subscription is frame 1.
    EXPECT_EQ(m_quotes.subscriptions()[1].stockCode, codeListOf(state.stockListMaps, 10, 70));

    // Shown while shown: focus only.
    eventbus().fire(EventPageViewChange { 0 });
    drainEvents();
    testsupport::pause(100);
    EXPECT_EQ(m_peer.requestCount(kTick), 2);
}

// A snapshot with no order book stores a single zero in each price and quantity list, unlike a
// push, whose empty lists are kept empty. The missing total quantity stays unset and is not turned
// into 0.
TEST_F(MarketLogicTest, SnapshotRowsWithEmptyBooksStoreZeroAndAFailureShowsItsMessage)
{
    stateA().tickWithoutBooks = true;
    MarketLogic *logic = start();
    answered(1);
    const StockInfo &first = *logic->state().stockAt(0);
    EXPECT_EQ(first.bidPrices, QList<double> { 0 });
    EXPECT_EQ(first.askQtys, QList<qint64> { 0 });
    EXPECT_FALSE(first.totalQty.has_value());

    // The next snapshot request is answered with an error envelope, and the text inside it is what
    // the user must see.
    m_peer.injectFault(kTick, PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("行情服务繁忙")));
    logic->getStockMarketInit(0);
    answered(2);
    ASSERT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); }));
    EXPECT_EQ(m_toasts.last(), QStringLiteral("行情服务繁忙"));
}

// Two requests are under way at once and the older reply comes last. Its quotes must be matched by
// stock code, because by then the same row numbers belong to another market's list.
TEST_F(MarketLogicTest, ALateSnapshotIsAppliedByCodeToTheMarketShownNow)
{
    MarketLogic *logic = start();
    MarketState &state = logic->state();
    answered(1);
    // The A-share window's reply comes late, after the switch to Shanghai.
    m_peer.injectFault(kTick, PeerFault::delay(300));
    // The first load already filled these times. Clearing them means that any time found later
    // came from one of the two replies below.
    for (const auto &[code, stock] : m_store.hsStockListMaps)
        stock->quoteTime.clear();
    // This request takes the delay; the one sent by changeMarket(101) is not held back and can
    // overtake it.
    logic->getStockMarketInit(0);
    logic->changeMarket(101);
    answered(3);
    // Both windows' replies are in, the late one included.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    drainEvents();
    const QStringList asked = codeListOf(m_store.hsStockListMaps, 0, 40);
    for (qint64 i = 0; i < state.rowCount; ++i) {
        const auto stock = state.stockAt(i);
        // A row must have a quote time if the late reply asked for its code or if it lies in the
        // new market's own first window. Other rows are not checked.
        if (asked.contains(stock->innerCode) || i < 40) {
            EXPECT_FALSE(stock->quoteTime.isEmpty()) << stock->innerCode.toStdString();
        }
    }
}

// Covers the two decisions made on a pointer release: whether it was a tap or a drag, and whether
// a tap is the second half of a double click. A double click needs the same row and less than 500
// ms between the taps.
TEST_F(MarketLogicTest, PointerRules)
{
    MarketLogic *logic = start();
    MarketState &state = logic->state();
    answered(1);
    useTestClock(0);
    // One whole press, move and release at a set time. By default the pointer does not move, which
    // makes it a tap.
    const auto click = [&](qint64 row, qint64 ms, QPointF down = { 100, 200 },
                           QPointF move = { 100, 200 }) {
        m_now = at(ms).toMSecsSinceEpoch();
        logic->onPointerDown(down);
        logic->onPointerMove(move);
        logic->onPointerUp(row);
    };

    struct Case
    {
        const char *name;
        qint64 firstRow, secondRow, gapMs;
        bool opens;
    };
    const Case cases[] = {
        { "499 ms on the same row", 5, 5, 499, true },
        { "500 ms on the same row", 5, 5, 500, false },
        { "another row within 500 ms", 5, 6, 100, false },
    };
    qint64 t = 100000;
    for (const Case &c : cases) {
        m_jumps.clear();
        click(c.firstRow, t);
        click(c.secondRow, t + c.gapMs);
        drainEvents();
        EXPECT_EQ(!m_jumps.isEmpty(), c.opens) << c.name;
        EXPECT_EQ(state.selectedRow, c.secondRow) << c.name;
        // Ten seconds between cases keep the last tap of one from pairing with the first tap of
        // the next.
        t += 10000;
    }
    drainEvents();
    EXPECT_TRUE(state.stockAt(6)->isSelected);
    EXPECT_FALSE(state.stockAt(5)->isSelected) << "only the new row is marked";

    // A drag that changes the distance from the window origin by 6 pixels selects nothing.
    // (The rule compares distances from the origin, not the way the pointer went.)
    const int focus = m_focusCalls;
    // The distance from the origin goes from 400 to 406. The release then leaves the selection on
    // row 6, takes no focus and leaves pointerMoved set.
    click(9, t, { 0, 400 }, { 0, 406 });
    EXPECT_EQ(state.selectedRow, 6);
    EXPECT_EQ(m_focusCalls, focus);
    EXPECT_TRUE(state.pointerMoved);
    // 5 pixels is still a tap.
    click(9, t + 2000, { 0, 400 }, { 0, 405 });
    EXPECT_EQ(state.selectedRow, 9);
}

// Up and Down stop at the ends of the list, and a row is opened only if its index lies inside it.
// A selection can lie past the end because it is kept when the market changes to a shorter list.
TEST_F(MarketLogicTest, KeysMoveTheSelectionAndOpenOnlyRowsThatExist)
{
    MarketLogic *logic = start();
    MarketState &state = logic->state();
    answered(1);
    const qint64 n = state.rowCount;

    struct Case
    {
        const char *name;
        qint64 selected;
        int key;
        qint64 selectedAfter;
        bool opens;
    };
    const Case cases[] = {
        { "Up at 0", 0, Qt::Key_Up, 0, false },
        { "Up", 4, Qt::Key_Up, 3, false },
        { "Down", 4, Qt::Key_Down, 5, false },
        { "Down on the last row", n - 1, Qt::Key_Down, n - 1, false },
        { "F5", 4, Qt::Key_F5, 4, true },
        { "Enter", 4, Qt::Key_Return, 4, true },
        { "Enter past the end", n + 3, Qt::Key_Return, n + 3, false },
        { "Up past the end", n + 3, Qt::Key_Up, n + 3, false },
        { "another key", 4, Qt::Key_A, 4, false },
    };
    for (const Case &c : cases) {
        m_jumps.clear();
        m_chosenStocks.clear();
        // Set directly, so each case starts from its own row whatever the case before it left.
        state.selectedRow = c.selected;
        logic->handleKeyEvent(c.key);
        drainEvents();
        EXPECT_EQ(state.selectedRow, c.selectedAfter) << c.name;
        // Compared element-wise: Qt 6.4's QList<int>::operator== on two empty lists passes a
        // null pointer to memcmp.
        ASSERT_EQ(m_jumps.size(), c.opens ? 1 : 0) << c.name;
        if (c.opens) {
            EXPECT_EQ(m_jumps[0], 2) << c.name;
        }
        if (c.opens) {
            ASSERT_EQ(m_chosenStocks.size(), 1) << c.name;
            // The opened stock must be the very object held by the table's row, not just one with
            // the same code.
            EXPECT_EQ(m_chosenStocks[0], state.stockAt(c.selected)) << c.name;
        }
    }

    // Down below the visible part brings the row's bottom to the bottom edge in 200 ms.
    m_moves.clear();
    m_offset = 0;
    state.selectedRow = 9; // the last row fully visible in 368 px
    logic->handleKeyEvent(Qt::Key_Down);
    ASSERT_EQ(m_moves.size(), 1);
    // Row 10 ends at 11 * 36.8 = 404.8, and the visible part is 368 high, so the offset becomes
    // 36.8: a move of one row.
    EXPECT_EQ(m_moves[0], QStringLiteral("animate:%1:200").arg(10 * 36.8 - 368 + 36.8));
    // Up above the offset brings the row's top to the top edge.
    m_moves.clear();
    m_offset = 20 * 36.8;
    state.selectedRow = 15;
    logic->handleKeyEvent(Qt::Key_Up);
    ASSERT_EQ(m_moves.size(), 1);
    // Row 14 starts at 14 * 36.8 = 515.2, above the old offset of 736, so that top edge becomes
    // the new offset.
    EXPECT_EQ(m_moves[0], QStringLiteral("animate:%1:200").arg(14 * 36.8));

    // An empty market: F5 does nothing.
    m_store.naStockListMaps.clear();
    // The store's list was emptied after the controller started, so this also relies on
    // changeMarket reading the store at the time of the switch.
    logic->changeMarket(106);
    m_jumps.clear();
    // Index 0 is the lowest possible selection and still lies outside a list of 0 rows.
    state.selectedRow = 0;
    logic->handleKeyEvent(Qt::Key_F5);
    drainEvents();
    EXPECT_TRUE(m_jumps.isEmpty());
}

// The debounce object is shared between screens and keyed by name. Closing the market controller
// must cancel its pending reload and leave another key's call to run.
TEST_F(MarketLogicTest, CloseCancelsOnlyItsOwnDebounce)
{
    MarketLogic *logic = start();
    answered(1);
    bool otherRan = false;
    kit::Debounce::shared().call(QStringLiteral("other_screen"), kDebounceMs,
                                 [&] { otherRan = true; });
    m_offset = 36.8 * 100;
    logic->onScrollEnd();
    // The registry owns the controller, so the logic pointer is not used after this.
    kit::Registry::instance().remove<MarketLogic>();
    // Checked before anything waits, so a result of false means that the call was cancelled and
    // not that it had already run.
    EXPECT_FALSE(kit::Debounce::shared().isPending(QStringLiteral("tag")));
    EXPECT_TRUE(waitUntil([&] { return otherRan; }));
    testsupport::pause(kDebounceMs * 2);
    // The one request is the first load; the wait above is long enough for a reload that had
    // survived to be seen.
    EXPECT_EQ(m_peer.requestCount(kTick), 1);
}

} // namespace
