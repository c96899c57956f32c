/*
 * Checks how a position is closed, from the order computed by TradePositionLogic::closeOutOrder to
 * the frames that reach the trading server. The first test calls that function directly with a
 * table of rules and needs no session. The others run on PositionFixture: select a row, call
 * closePosition() or closeAllPosition(), confirm the dialog, then wait for the toast that ends the
 * attempt. In between, the page asks the peer for the trading rules and sends the order over the
 * socket, so a test can break either step through injectFault() or m_trade->script. The closingOne
 * and closingAll flags must be down again before another close-out can start.
 */
#include <QJsonArray>

#include "position_fixture.h"

using peer::PositionModes;
using testsupport::waitUntil;

namespace {

MinChangeModel rulesOf(qint64 lot, qint64 minimum, qint64 stockType, const QString &ladder)
{
    MinChangeModel rules;
    rules.handsNum = lot;
    rules.minValue = minimum;
    rules.stockType = stockType;
    rules.minUnitStr = ladder;
    return rules;
}

// Entries are separated by semicolons and hold a lower price, an upper price and the tick between
// them: 3.41 lies in the 0.01 band, 25.25 in the 0.05 band.
const QString kHkLadder = QStringLiteral("0,5,0.01;5,100,0.05");

class CloseOutTest : public PositionFixture
{ };

// One pass per row of the table; each EXPECT prints the row's label, and a failing row does not
// keep the later ones from running.
TEST(CloseOutOrder, SizesAndPricesByThePositionsOwnRules)
{
    struct Case
    {
        const char *what;
        // As the labels of the rows show, 1 is Hong Kong, 2 is US and 3 is an A-share.
        qint64 type;
        qint64 openType;
        double price;
        qint64 available;
        MinChangeModel rules;
        // The absolute available quantity, cut down to whole lots: 1250 with a lot of 100 gives
        // 1200. A quantity under the minimum goes out whole (50 stays 50), and stock type 5 is not
        // cut to lots (1250 stays 1250).
        int quantity;
        // One percent below the current price, then cut down, never up, to the tick or the
        // decimals: 3.45 * 0.99 = 3.4155 gives 3.41, and 25.55 * 0.99 = 25.2945 gives 25.25. The
        // US rows keep three decimals even where the ladder names a tick of 0.01: 45.67 * 0.99 =
        // 45.2133 gives 45.213.
        double orderPrice;
        // 2 sells a long position (openType 1), 1 buys back a short one (openType 2).
        int direction;
    };
    // The rows with exact results guard the cutting down: 3.00 * 0.99 is 2.97 on paper, but a
    // binary product that falls a hair short of it would be cut to 2.96. The same goes for 34.65,
    // which is already a multiple of 0.05 and must not drop to 34.60.
    const Case cases[] = {
        { "HK tick 0.01, whole lots", 1, 1, 3.45, 1250, rulesOf(100, 100, 1, kHkLadder), 1200, 3.41,
          2 },
        { "HK on exact decimals", 1, 1, 3.00, 100, rulesOf(100, 100, 1, kHkLadder), 100, 2.97, 2 },
        { "HK tick 0.05", 1, 1, 25.55, 100, rulesOf(100, 100, 1, kHkLadder), 100, 25.25, 2 },
        { "HK tick 0.05 exact", 1, 1, 35.00, 100, rulesOf(100, 100, 1, kHkLadder), 100, 34.65, 2 },
        { "A-share: 2 decimals", 3, 1, 12.345, 500, rulesOf(100, 100, 1, "0,100000,0.01"), 500,
          12.22, 2 },
        { "US: 3 decimals, no tick", 2, 1, 45.67, 7, rulesOf(1, 1, 1, "0,100000,0.01"), 7, 45.213,
          2 },
        { "below the minimum", 2, 1, 45.67, 50, rulesOf(100, 100, 1, ""), 50, 45.213, 2 },
        { "stock type 5", 1, 1, 3.00, 1250, rulesOf(100, 100, 5, kHkLadder), 1250, 2.97, 2 },
        { "short: a buy, also 1 % below", 1, 2, 35.00, -300, rulesOf(100, 100, 1, kHkLadder), 300,
          34.65, 1 },
        { "lot of 0 counts as 1", 3, 1, 10.0, 150, rulesOf(0, 100, 1, ""), 150, 9.9, 2 },
        { "nothing closable", 1, 1, 3.45, 0, rulesOf(100, 100, 1, kHkLadder), 0, 3.41, 2 },
    };
    for (const Case &c : cases) {
        StockPositionInfo position;
        position.stockId = 77;
        position.type = c.type;
        position.openType = c.openType;
        position.currentPrice = c.price;
        position.availableCount = c.available;
        const StockOrderInfo order = TradePositionLogic::closeOutOrder(position, c.rules, 42);
        EXPECT_EQ(order.orderQty, c.quantity) << c.what;
        // Compares the doubles exactly, so the result has to be the same double as the decimal
        // literal, not merely close to it.
        EXPECT_EQ(order.orderPrice, c.orderPrice) << c.what;
        EXPECT_EQ(order.orderDirection, c.direction) << c.what;
        EXPECT_EQ(order.orderType, 9) << c.what;
        EXPECT_EQ(order.priceType, 2) << c.what;
        EXPECT_EQ(order.stockId, 77) << c.what;
        // The 42 passed as the last argument has to arrive both here and in operatorNo.
        EXPECT_EQ(order.userId, 42) << c.what;
        EXPECT_EQ(order.operatorNo, 42) << c.what;
    }
}

TEST_F(CloseOutTest, ClosingTheSelectedPositionSendsOneOrderAndTheTabReloads)
{
    open(PositionModes::email(), 8);
    const auto hk = row(PositionModes::kHkCent);
    ASSERT_TRUE(hk);
    EXPECT_EQ(hk->holdCount, 1250) << "the first of an inner code listed twice stays";
    logic()->onPositionClick(hk);
    // Taken before the close-out, so that a higher count later can come only from a reload that
    // followed it.
    const int reloads = m_peer.requestCount(kPositions);

    m_page->closeButton()->click();
    // Polled for, because the check of the account state before the dialog answers through a
    // callback.
    ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
    ASSERT_TRUE(confirm());
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    EXPECT_TRUE(m_overlay->isLoading());
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("委托请求成功"); }));

    const auto sent = orders();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].stockid(), PositionModes::kHkCent);
    // 1250 held, cut to lots of 100, leaves 50 behind; the reloaded row is expected to hold just
    // those.
    EXPECT_EQ(sent[0].orderqty(), 1200);
    EXPECT_EQ(sent[0].orderprice(), 3.41);
    EXPECT_EQ(sent[0].orderdirection(), 2);
    EXPECT_EQ(sent[0].ordertype(), 9);
    EXPECT_EQ(sent[0].userid(), PositionModes::kUserId);
    EXPECT_EQ(m_peer.lastRequest(kRules).json.value("id").toString(), "40001");
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kAddWatch) == 1; }));
    EXPECT_EQ(m_peer.lastRequest(kAddWatch).json.value("id").toString(), "40001");

    // The booked close-out is pushed; the tab reloads (without its indicator) and shows it.
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kPositions) > reloads; }));
    ASSERT_TRUE(waitUntil([&] {
        // row() gives null when the list has no such position, so the pointer is tested before the
        // count is read.
        const auto now = row(PositionModes::kHkCent);
        return now && now->holdCount == 50;
    }));
    settle();
    EXPECT_EQ(m_peer.lastRequest(kPositions).json.value("ispush").toInt(), 0);
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_FALSE(logic()->state().selectPosition) << "a reload clears the selection";
}

// Goes through the refusals in the order the code meets them from the back: those after the
// confirmation (quantity, rules, price), then those that open no dialog at all (no selection,
// account state).
TEST_F(CloseOutTest, ClosingOneRefusesWhatCannotBeClosed)
{
    open(PositionModes::email(), 8);
    struct Case
    {
        const char *what;
        qint64 stockId;
        QString toast;
    };
    const Case cases[] = {
        { "nothing closable", PositionModes::kZero, "可平数量为0" },
        { "rules refused", PositionModes::kNoRules, "未找到该证券的交易规则" },
    };
    for (const Case &c : cases) {
        // Starts from an empty list, so the comparison below proves that this case raised its own
        // toast and no second one.
        m_toasts.clear();
        logic()->onPositionClick(row(c.stockId));
        logic()->closePosition();
        ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; })) << c.what;
        ASSERT_TRUE(confirm());
        ASSERT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); })) << c.what;
        settle(100);
        EXPECT_EQ(m_toasts, QStringList { c.toast }) << c.what;
        EXPECT_FALSE(m_overlay->isLoading()) << c.what;
    }
    // A position whose price fell to 0 is not closed at a price of 0.
    const QString nickel = row(PositionModes::kHkNickel)->innerCode;
    // Changes the entry in MainLogic's list, which is keyed by inner code, without a reload that
    // would bring the price back.
    auto *held = m_main->state().positionList.find(nickel);
    ASSERT_NE(held, nullptr);
    (*held)->currentPrice = 0;
    m_toasts.clear();
    logic()->onPositionClick(row(PositionModes::kHkNickel));
    logic()->closePosition();
    ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); }));
    settle(100);
    EXPECT_EQ(m_toasts, QStringList { "价格必须大于0" });
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_EQ(m_peer.requestCount(kAddWatch), 0);

    // Nothing selected.
    m_toasts.clear();
    // The reload is used for its side effect of clearing the selection. The count of 2 below is
    // the load in open() plus this one.
    logic()->refreshList(0, false);
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kPositions) >= 2; }));
    settle();
    logic()->closePosition();
    ASSERT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); }));
    EXPECT_EQ(m_toasts, QStringList { "请先选择一个持仓" });
    EXPECT_EQ(m_overlay->dialogCount(), 0);

    // A frozen account.
    AppTool::setAccountStateSource(
        [](std::function<void(std::optional<qint64>)> answer) { answer(2); });
    m_toasts.clear();
    logic()->onPositionClick(row(PositionModes::kHkCent));
    logic()->closePosition();
    ASSERT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); }));
    EXPECT_EQ(m_toasts, QStringList { "当前状态不能操作此功能！" });
    // The row was selected, so it is the account state alone that kept the dialog from opening.
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    EXPECT_TRUE(orders().isEmpty());
}

TEST_F(CloseOutTest, ClosingOneSaysWhyAnUnusableAnswerEndsIt)
{
    open(PositionModes::email(), 8);
    struct Case
    {
        const char *what;
        // At most one of the two optionals is set in a case: a fault ends the attempt at the
        // rules, an answer ends it at the order.
        std::optional<PeerFault> rulesFault;
        std::optional<TradeServer::Answer> answer;
        QString toast;
    };
    // Has an error code but no text, so the page must fall back on the general failure text
    // instead of showing an empty toast.
    TradeServer::Answer silentRefusal;
    silentRefusal.errorCode = 1;
    TradeServer::Answer toldRefusal;
    toldRefusal.errorCode = 1;
    toldRefusal.errorMsg = QStringLiteral("已收市");
    const Case cases[] = {
        { "rules unreadable", PeerFault::unreadableData(), std::nullopt,
          HttpManager::badFormatText() },
        { "rules refused without a text", PeerFault::errorEnvelope("1", ""), std::nullopt,
          HttpManager::requestFailedText() },
        { "order refused without a text", std::nullopt, silentRefusal,
          HttpManager::requestFailedText() },
        { "order refused with a text", std::nullopt, toldRefusal, QStringLiteral("已收市") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fault has to be used up by the pass that injects it, since the last two cases need
        // readable rules to get as far as an order.
        if (c.rulesFault)
            m_peer.injectFault(kRules, *c.rulesFault);
        // Copies the answer into the lambda, because the server keeps the script after this pass
        // of the loop and even after the test body.
        m_trade->script = [answer = c.answer](quint8, int, const QByteArray &) {
            return answer.value_or(TradeServer::Answer());
        };
        m_toasts.clear();
        logic()->onPositionClick(row(PositionModes::kHkCent));
        logic()->closePosition();
        ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
        ASSERT_TRUE(confirm());
        ASSERT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); }));
        settle(100);
        EXPECT_EQ(m_toasts, QStringList { c.toast });
        EXPECT_FALSE(m_overlay->isLoading());
        // The next pass depends on this as well: with the flag still up, its closePosition() would
        // open no dialog.
        EXPECT_FALSE(logic()->state().closingOne) << "the next close-out may start";
    }
    // The records are not cleared between the passes, so the count covers all four cases; the two
    // that failed at the rules sent nothing.
    EXPECT_EQ(orders().size(), 2) << "only the two refused orders went out";
}

TEST_F(CloseOutTest, APositionGoneUnderTheDialogIsNotClosedAndAShortOneIsBought)
{
    open(PositionModes::email(), 8);
    logic()->onPositionClick(row(PositionModes::kHkNickel));
    logic()->closePosition();
    ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
    // A reload under the open dialog no longer holds the position.
    QJsonArray rest = PositionModes::positions();
    // Index 1 is the nickel position selected above, which leaves seven of the eight.
    rest.removeAt(1);
    account(PositionModes::email()).positions = rest;
    logic()->refreshList(0, false);
    ASSERT_TRUE(waitUntil([&] { return m_main->state().positionList.size() == 7; }));
    settle();
    // The position is looked up again on confirmation. The attempt ends with the toast for a
    // missing selection, before any rules are asked for.
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); }));
    EXPECT_EQ(m_toasts, QStringList { "请先选择一个持仓" });
    EXPECT_EQ(m_peer.requestCount(kRules), 0);

    // A short position: a buy of its absolute closable quantity.
    m_toasts.clear();
    logic()->onPositionClick(row(PositionModes::kShort));
    logic()->closePosition();
    ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
    ASSERT_TRUE(confirm());
    // A second press while the order is out does nothing.
    logic()->closePosition();
    // Both entry points have to respect the running close-out; the dialog count and the single
    // order below show that neither started anything.
    logic()->closeAllPosition();
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("委托请求成功"); }));
    settle(100);
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    const auto sent = orders();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].orderdirection(), 1);
    EXPECT_EQ(sent[0].orderqty(), 300);
    EXPECT_EQ(sent[0].orderprice(), 34.65);
}

TEST_F(CloseOutTest, CloseAllAsksRulesInOrderAndSendsEveryClosableOneWhateverTheFilter)
{
    open(PositionModes::email(), 8);
    logic()->changePositionListType(1);
    // Holds the server's answers back for a second, so the batch is still running when the second
    // presses come.
    m_trade->replyDelayMs = 1000;
    logic()->closeAllPosition();
    ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
    ASSERT_TRUE(confirm());
    // A second press during the batch opens nothing and sends nothing.
    ASSERT_TRUE(waitUntil([&] { return orders().size() == 6; }));
    logic()->closeAllPosition();
    logic()->onPositionClick(row(PositionModes::kHkCent));
    logic()->closePosition();
    settle(100);
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    EXPECT_TRUE(m_overlay->isLoading());
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("委托请求成功"); }));
    settle(100);
    EXPECT_FALSE(m_overlay->isLoading());

    QStringList asked;
    // The rules are asked for all eight, even for the position without a closable quantity, and in
    // the order of the list.
    for (const PeerRequest &r : m_peer.requestsTo(kRules))
        asked << r.json.value("id").toString();
    EXPECT_EQ(
        asked,
        (QStringList { "40001", "40002", "40003", "40004", "40005", "40006", "40007", "40008" }));
    QList<qint64> ids;
    for (const auto &order : orders()) {
        ids << order.stockid();
        EXPECT_EQ(order.ordertype(), 9);
    }
    EXPECT_EQ(ids, (QList<qint64> { 40001, 40002, 40003, 40004, 40005, 40006 }))
        << "no order for the zero quantity nor for refused rules";
    // The batch reports once at its end, not once for each accepted order.
    EXPECT_EQ(m_toasts.count("委托请求成功"), 1);
}

TEST_F(CloseOutTest, CloseAllEndsAtItsLastAnswerWhateverItSays)
{
    open(PositionModes::email(), 8);
    // Three orders: the second refused.
    QJsonArray three;
    for (int i : { 0, 1, 2 })
        three.append(PositionModes::positions().at(i));
    account(PositionModes::email()).positions = three;
    logic()->refreshList(0, false);
    // Waits until the reload has filed the shorter list; a batch started earlier would still work
    // on the eight positions.
    ASSERT_TRUE(waitUntil([&] { return m_main->state().positionList.size() == 3; }));
    m_trade->script = [](quint8, int index, const QByteArray &) {
        TradeServer::Answer answer;
        // Counts from 0, so this refuses the second of the three orders.
        if (index == 1) {
            answer.errorCode = 31;
            answer.errorMsg = QStringLiteral("资金不足");
        }
        return answer;
    };
    logic()->closeAllPosition();
    ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("资金不足"); }));
    settle(300);
    // The refusal in the middle does not keep the third order from going out, but it does suppress
    // the success toast of the whole batch.
    EXPECT_EQ(orders().size(), 3);
    EXPECT_FALSE(m_toasts.contains("委托请求成功"));
    EXPECT_FALSE(m_overlay->isLoading());

    // The connection closes under the batch: it ends, another batch may start.
    m_toasts.clear();
    m_trade->clearRecords();
    m_trade->script = [](quint8, int index, const QByteArray &) {
        TradeServer::Answer answer;
        // The second order closes the connection and the third would get no answer, so the batch
        // cannot end by waiting for three answers; the lost connection has to end it.
        answer.closeConnection = index == 1;
        answer.never = index == 2;
        return answer;
    };
    logic()->closeAllPosition();
    ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
    ASSERT_TRUE(confirm());
    // Waits on the flag, as no particular toast is expected for this ending.
    ASSERT_TRUE(waitUntil([&] { return !logic()->state().closingAll; }));
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_FALSE(m_toasts.contains("委托请求成功"));

    // Nothing closable at all.
    QJsonArray zero { PositionModes::positions().at(6), PositionModes::positions().at(6) };
    // Takes a second instrument and sets its closable quantity to 0. The same position listed
    // twice would be filed once, and the wait for two positions would never be met.
    QJsonObject other = PositionModes::positions().at(7).toObject();
    other["availableCount"] = 0;
    zero = QJsonArray { PositionModes::positions().at(6), other };
    account(PositionModes::email()).positions = zero;
    // The batch before lost its connection, so the socket has to be running again before the next
    // one starts.
    ASSERT_TRUE(waitUntil([] { return SocketManager::instance()->heartbeatRunning(); }));
    m_toasts.clear();
    logic()->refreshList(0, false);
    ASSERT_TRUE(waitUntil([&] { return m_main->state().positionList.size() == 2; }));
    // Drops the orders of the earlier batch, so the check for no orders speaks for this one alone.
    m_trade->clearRecords();
    logic()->closeAllPosition();
    ASSERT_TRUE(waitUntil([&] { return m_overlay->topDialog() != nullptr; }));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("没有可平持仓"); }));
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_FALSE(m_overlay->isLoading());
}

} // namespace
