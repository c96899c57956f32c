/*
 * Runs the main controller against the in-process peer and checks what it leaves in its state, the
 * shared preferences, the socket hooks and the toasts. A test logs in, shapes the peer's data or
 * the reference store, and then calls start(), since the first round of requests goes out from
 * there. Later loads are called directly or set off by events, and answered() waits for them with
 * a request count that includes that first round. The state is read through a live reference, so
 * the assertions have to come after the wait.
 */
#include <QJsonArray>

#include "main_session_fixture.h"
#include "peer_fault.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class MainSessionTest : public MainSessionFixture
{ };

QStringList innerCodes(const QJsonArray &rows)
{
    QStringList codes;
    for (const QJsonValue &row : rows)
        codes << row.toObject().value("innerCode").toString();
    return codes;
}

// Compares as strings: a number in the field reads as an empty string and does not match. The
// first match wins, and without one the object is empty.
QJsonObject rowOf(const QJsonArray &rows, const QString &key, const QString &value)
{
    for (const QJsonValue &row : rows)
        if (row.toObject().value(key).toString() == value)
            return row.toObject();
    return {};
}

TEST_F(MainSessionTest, LoggedInSessionLoadsItsStateAndSubscribesThePositions)
{
    logIn(kDemo);
    for (const auto &[code, index] : m_store.stockIndexListMaps)
        index->lastPrice = 0; // the index reply must write the quotes
    int refreshOver = 0;
    auto over = eventbus().on<EventPositionRefreshOver>(
        [&](const EventPositionRefreshOver &) { ++refreshOver; });
    // Starts from the opposite of the expected result; otherwise a controller that did not write
    // the flag would pass.
    SharedPrefs::set(PrefKeys::isDelayMarket, true);

    MainLogic *logic = start();
    MainState &state = logic->state();
    // The replies arrive in no fixed order, so the wait names results of several loads. The drain
    // after it lets queued work finish before the event count and the socket calls are read.
    ASSERT_TRUE(waitUntil([&] {
        return state.positionList.size() == 5 && state.hkdUnitAsset && state.cnhUnitAsset
            && state.indexInfos.size() == 3 && state.showMessageDot && state.user
            && state.tradeAccount && m_socketCalls.contains("bind");
    }));
    drainEvents();

    EXPECT_EQ(state.loginType, 2);
    EXPECT_EQ(state.user->realName, QStringLiteral("陈大文"));
    EXPECT_EQ(state.tradeAccount->accountNo, QStringLiteral("80012345"));
    EXPECT_EQ(state.organUserType, 0);

    QStringList indexCodes;
    for (const auto &index : state.indexInfos) {
        indexCodes << index->innerCode;
        // Pointer equality: state and store must share one object, so that a price written through
        // either is seen through both.
        EXPECT_EQ(index, m_store.stockIndexListMaps.value(index->innerCode))
            << "the store's object";
        EXPECT_NE(index->lastPrice, 0);
    }
    EXPECT_EQ(indexCodes, stateA().mainIndexCodes);

    const QJsonArray rows = demoAccount().positions;
    EXPECT_EQ(state.positionList.keys(), innerCodes(rows));
    const StockPositionInfo &aapl = *state.positionList.value("AAPL_XNAS");
    const double usdSell = m_store.rateMaps.value("RATE_USD_HKD_STOCK_SELL").value.toDouble();
    // 227.52 × 50 is 11,376 USD, converted at the sell rate because the holding is long.
    EXPECT_DOUBLE_EQ(aapl.hkdValue, 227.52 * 50 * usdSell);
    // The HKD figure is the value at today's rate less the cost in HKD the server reports.
    EXPECT_GT(aapl.hkdTotalValue, 180.0 * 50) << "a US cost reported in HKD";
    // After a subtraction a rounding difference weighs more, and EXPECT_DOUBLE_EQ allows only four
    // units in the last place, so the order of the multiplications matters here.
    EXPECT_DOUBLE_EQ(aapl.hkdYk, (227.52 * usdSell) * 50 - aapl.hkdTotalValue);
    double hkdYk = 0, hkdValue = 0;
    for (const auto &[code, p] : state.positionList) {
        hkdYk += p->hkdYk;
        hkdValue += p->hkdValue;
    }
    EXPECT_EQ(state.hkdUnitAsset->currency, QStringLiteral("HKD"));
    EXPECT_EQ(state.cnhUnitAsset->currency, QStringLiteral("CNH"));
    EXPECT_DOUBLE_EQ(state.hkdUnitAsset->holdyk, hkdYk);
    EXPECT_DOUBLE_EQ(state.hkdUnitAsset->totalValue, hkdValue);

    EXPECT_EQ(refreshOver, 1);
    // indexOf gives -1 when nothing was dropped, and drop + 1 would then point at the first call,
    // hence the assertion before the lookup.
    const int drop = int(m_socketCalls.indexOf("drop"));
    ASSERT_GE(drop, 0) << m_socketCalls.join(' ').toStdString();
    // The new keys must follow the drop: the other way round, the drop would take the fresh
    // subscriptions with it.
    EXPECT_EQ(m_socketCalls.value(drop + 1), "add:" + innerCodes(rows).join(','));
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::isDelayMarket, true)) << "real-time rights";

    const QJsonObject notices = m_peer.lastRequest(kNotices).json;
    EXPECT_EQ(notices.value("start").toInt(), 0);
    EXPECT_EQ(notices.value("size").toInt(), 1);
    EXPECT_EQ(notices.value("state").toInt(), 2);
    EXPECT_EQ(m_peer.lastRequest(kPositions).json.value("ispush").toInt(), 0);
    EXPECT_TRUE(m_toasts.isEmpty()) << m_toasts.join(' ').toStdString();
}

TEST_F(MainSessionTest, RepliesReplaceHoldingsAndAssetsAsTheyCome)
{
    logIn(kDemo);
    QJsonArray positions = demoAccount().positions;
    QJsonObject twin = positions.at(0).toObject();
    twin["holdCount"] = 1;
    positions.append(twin);
    demoAccount().positions = positions;
    MainLogic *logic = start();
    MainState &state = logic->state();
    // Six rows are served, but the twin shares its code with the first row, so the list settles at
    // five.
    ASSERT_TRUE(waitUntil([&] { return state.positionList.size() == 5 && state.cnhUnitAsset; }));
    EXPECT_EQ(state.positionList.value(twin.value("innerCode").toString())->holdCount, 500)
        << "the first of two positions of one instrument stays";

    // Assets without CNH drop it; assets without HKD keep the last HKD record.
    const QJsonArray assets = demoAccount().unitAssets;
    demoAccount().unitAssets = QJsonArray { rowOf(assets, "currency", "HKD") };
    logic->getUserTradeInfoList(false);
    answered(kAssets, 2);
    EXPECT_FALSE(state.cnhUnitAsset);
    const auto hkd = state.hkdUnitAsset;
    // Without this, two null pointers would compare equal below and the check would prove nothing.
    ASSERT_TRUE(hkd);
    demoAccount().unitAssets = QJsonArray { rowOf(assets, "currency", "USD") };
    logic->getUserTradeInfoList(false);
    answered(kAssets, 3);
    EXPECT_EQ(state.hkdUnitAsset, hkd);

    // An empty holdings reply clears the positions and their subscriptions; only a load
    // with the loading indicator says there is nothing.
    demoAccount().positions = QJsonArray();
    m_socketCalls.clear();
    logic->getPositionList();
    answered(kPositions, 2);
    EXPECT_TRUE(state.positionList.isEmpty());
    // An empty code list joins to nothing and leaves the bare "add:". The drop is still needed to
    // remove the old keys.
    EXPECT_EQ(m_socketCalls, (QStringList { "drop", "add:" }));
    EXPECT_FALSE(m_toasts.contains("暂无数据"));
    logic->getPositionList(1, true);
    answered(kPositions, 3);
    EXPECT_EQ(m_peer.lastRequest(kPositions).json.value("ispush").toInt(), 1);
    EXPECT_TRUE(m_toasts.contains("暂无数据"));

    // While the quote socket is down the position keys stay as they are.
    m_quotesConnected = false;
    // The hook reads m_quotesConnected at each call, so the running controller sees the socket as
    // down from here on.
    m_socketCalls.clear();
    demoAccount().positions = positions;
    logic->getPositionList();
    answered(kPositions, 4);
    EXPECT_EQ(state.positionList.size(), 5);
    EXPECT_TRUE(m_socketCalls.isEmpty());

    // A funds movement elsewhere asks for the assets again.
    demoAccount().unitAssets = assets;
    eventbus().fire(EventAssetRefresh {});
    answered(kAssets, 4);
    EXPECT_TRUE(state.cnhUnitAsset);
}

TEST_F(MainSessionTest, FailedLoadsKeepTheStateAndOnlyPositionsAndNoticesSayWhy)
{
    logIn(kDemo);
    // Has to happen before the start, since the index reply is matched against the store. Two of
    // the three indexes are left.
    m_store.stockIndexListMaps.remove("399001_XSHE");
    MainLogic *logic = start();
    MainState &state = logic->state();
    ASSERT_TRUE(waitUntil([&] {
        return state.positionList.size() == 5 && state.hkdUnitAsset && state.indexInfos.size() == 2
            && state.showMessageDot;
    }));
    QStringList indexCodes;
    for (const auto &index : state.indexInfos)
        indexCodes << index->innerCode;
    EXPECT_EQ(indexCodes, (QStringList { "000001_XSHG", "000300_XSHG" }))
        << "an index the store does not know is skipped";

    // Kept to compare pointers later: a failed reply must leave the same objects in place, not
    // equal new ones.
    const auto hkd = state.hkdUnitAsset;
    const auto first = state.positionList.at(0).second;
    for (const QString &path : { kPositions, kNotices, kAssets, kIndexes })
        m_peer.injectFault(path, PeerFault::errorEnvelope("1", "服务繁忙 " + path));
    logic->getPositionList();
    logic->getMessageList();
    logic->getUserTradeInfoList(false);
    logic->getStockMarketIndex();
    answered(kPositions, 2);
    answered(kNotices, 2);
    answered(kAssets, 2);
    answered(kIndexes, 2);
    m_toasts.sort(); // the replies come in any order
    EXPECT_EQ(m_toasts, (QStringList { "服务繁忙 " + kPositions, "服务繁忙 " + kNotices }));
    EXPECT_EQ(state.positionList.at(0).second, first);
    EXPECT_EQ(state.hkdUnitAsset, hkd);
    EXPECT_EQ(state.indexInfos.size(), 2);
    EXPECT_TRUE(state.showMessageDot);
}

TEST_F(MainSessionTest, QuoteRightsDecideDelayedQuotesAndTheKeysAreBoundEitherWay)
{
    struct Row
    {
        int open;
        bool fail;
        bool delayed;
    };
    logIn(kDemo);
    // Levels 2 and 3 give real-time quotes, 1 and 0 delayed ones. A failed query counts as delayed
    // even at level 2.
    for (const Row row : { Row { 2, false, false }, Row { 3, false, false }, Row { 1, false, true },
                           Row { 0, false, true }, Row { 2, true, true } }) {
        SCOPED_TRACE(QStringLiteral("open %1 fail %2").arg(row.open).arg(row.fail).toStdString());
        stateA().userByEmail(kDemo)->quoteOpen = row.open;
        if (row.fail)
            m_peer.injectFault(kRights, PeerFault::errorEnvelope("1"));
        // Set to the opposite of the expected value, which is also the default of the read below,
        // so that only a real write passes.
        SharedPrefs::set(PrefKeys::isDelayMarket, !row.delayed);
        m_socketCalls.clear();
        MainLogic *logic = start();
        ASSERT_TRUE(waitUntil([&] { return m_socketCalls.contains("bind"); }));
        // Read straight after the bind with no further wait, so the flag has to be written before
        // the keys are bound.
        EXPECT_EQ(SharedPrefs::getBool(PrefKeys::isDelayMarket, !row.delayed), row.delayed);
        EXPECT_EQ(m_toasts, QStringList());
        ASSERT_TRUE(logic);
        // Ends this row's controller so that the next row starts a fresh one; logic must not be
        // used after this.
        kit::Registry::instance().clear();
        drainEvents();
    }
}

TEST_F(MainSessionTest, WithoutTradeLoginOnlyIndexesLoadAndQuotesAreDelayed)
{
    logIn(kNobody);
    SharedPrefs::set(PrefKeys::isDelayMarket, false);
    MainLogic *logic = start();
    ASSERT_TRUE(waitUntil([&] { return m_socketCalls.contains("bind"); }));
    answered(kIndexes);
    logic->getOptionList(RepTradeOption {});
    logic->unitAssetRefresh();
    // A request that must not come cannot be waited for, so the pause gives a wrong one time to
    // reach the peer.
    testsupport::pause(200);
    drainEvents();
    EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::isDelayMarket, false));
    EXPECT_EQ(logic->state().loginType, 0);
    EXPECT_EQ(logic->state().indexInfos.size(), 3);
    for (const QString &path : { kPositions, kAssets, kNotices, kRights, kUserInfo,
                                 QStringLiteral("FinanceAppAPI/trade/getUsersOption") })
        EXPECT_EQ(m_peer.requestCount(path), 0) << path.toStdString();
}

TEST_F(MainSessionTest, MessageRefreshSetsTheDotAtOnceAndOnlyAnEmptyNoticeReplyClearsIt)
{
    logIn(kDemo);
    peer::DemoUser *demo = stateA().userByEmail(kDemo);
    // With these notices read, the peer's reply is empty and the dot starts out off.
    for (const peer::DemoNotice &n : stateA().notices)
        demo->readNotices.insert(n.id);
    MainLogic *logic = start();
    QObject view;
    int redraws = 0;
    logic->bind("message_btn", &view, [&] { ++redraws; });
    answered(kNotices);
    EXPECT_FALSE(logic->state().showMessageDot);
    // A lower bound, as the index reply redraws this view too.
    EXPECT_GE(redraws, 1);

    redraws = 0;
    eventbus().fire(EventMessageRefresh {});
    drainEvents();
    EXPECT_TRUE(logic->state().showMessageDot);
    EXPECT_EQ(redraws, 1);

    demo->readNotices.clear();
    logic->getMessageList();
    answered(kNotices, 2);
    EXPECT_TRUE(logic->state().showMessageDot);
    for (const peer::DemoNotice &n : stateA().notices)
        demo->readNotices.insert(n.id);
    logic->getMessageList();
    answered(kNotices, 3);
    EXPECT_FALSE(logic->state().showMessageDot);
}

TEST_F(MainSessionTest, OptionContractsLoadAndAFailureSaysWhy)
{
    logIn(kDemo);
    MainLogic *logic = start();
    answered(kIndexes); // the index reply redraws every view
    QObject view;
    int redraws = 0;
    logic->bind("OptionList", &view, [&] { ++redraws; });
    RepTradeOption filter;
    filter.userid = stateA().userByEmail(kDemo)->id;
    logic->getOptionList(filter);
    const QString path = QStringLiteral("FinanceAppAPI/trade/getUsersOption");
    answered(path);
    MainState &state = logic->state();
    ASSERT_FALSE(state.optionList.isEmpty());
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(m_toasts.contains("暂无数据"));

    m_peer.injectFault(path, PeerFault::errorEnvelope("1", "合约查询失败"));
    logic->getOptionList(filter);
    answered(path, 2);
    // value() returns an empty string if there was no toast at all, so the check fails instead of
    // reading out of range.
    EXPECT_EQ(m_toasts.value(m_toasts.size() - 1), QStringLiteral("合约查询失败"));
    EXPECT_FALSE(state.optionList.isEmpty());
}

} // namespace
