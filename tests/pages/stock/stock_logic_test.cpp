// The stock page's controller against the test peer over loopback: the requests of a shown
// instrument, charts built when both the reply and the session string are in, late replies
// dropped, live quotes and the watch-list buttons.
#include <gtest/gtest.h>

#include "../main/main_session_fixture.h"
#include "kit/clock.h"
#include "pages/stock/stock_logic.h"
#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"

namespace {

// The test peer is addressed by these strings: the same path picks the last request, counts
// requests, and chooses which endpoint gets an injected fault or a replaced reply.
const QString kTickPath = QStringLiteral("HqQueryApi/GetTick");
const QString kKLine = QStringLiteral("HqQueryApi/GetCurrentKline");
const QString kMinute = QStringLiteral("HqQueryApi/GetCurrentFenShi");
const QString kPeriods = QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime");
const QString kMember = QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity");
const QString kAdd = QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity");
const QString kDelete = QStringLiteral("FinanceAppAPI/trade/deleteOptionalCommodity");

// Each test starts logged in, with the clock fixed, one instrument from the store in m_stock and a
// StockLogic in the registry. The tests drive the logic by events or direct calls, then read its
// state and what the peer was asked.
class StockLogicPeer : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        // POSIX writes the offset with its sign turned, so "HKT-8" is eight hours ahead of UTC.
        // tzset() makes the C library read the new value, before the base fixture and the local
        // time below depend on it.
        qputenv("TZ", "HKT-8");
        tzset();
        MainSessionFixture::SetUp();
        // A fatal assertion inside the base SetUp leaves just that function, so without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        logIn(kDemo);
        // A Monday at 10:00 local time, inside the morning session 09:30-11:30; the expected
        // current session rests on it.
        kit::Clock::fix(QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::LocalTime));
        ASSERT_FALSE(m_store.hsStockListMaps.isEmpty());
        // The pointer is shared with the store, so figures the logic writes into the instrument
        // can be read through m_stock without another lookup.
        m_stock = m_store.hsStockListMaps.values().first();
        // The registry takes ownership; m_logic is a borrowed pointer and must not be deleted here
        // or used once the registry has let the object go.
        m_logic = kit::Registry::instance().put<StockLogic>(std::make_unique<StockLogic>());
    }
    void TearDown() override
    {
        kit::Clock::setSource({});
        MainSessionFixture::TearDown();
    }

    // Chooses the instrument and shows page 2.
    void show()
    {
        // The choice is fired before the page change, so page 2 opens with an instrument to load.
        // The last flag marks an index instrument, the middle one a choice that applies only while
        // none is shown.
        eventbus().fire(EventChooseStock { m_stock, false, false });
        eventbus().fire(EventPageViewChange { 2, false });
    }
    bool waitFor(const std::function<bool()> &done) { return testsupport::waitUntil(done); }
    StockState &st() { return m_logic->state(); }

    std::shared_ptr<YsHqInfo> quote(const char *time, double price, double qty)
    {
        // Each call builds a new message, so a test may change its contract number without
        // touching another quote. The high is derived from the price: 12.5 gives 13.5, and a NaN
        // price gives a NaN high too.
        auto q = std::make_shared<YsHqInfo>();
        q->set_contractno1(m_stock->innerCode.toStdString());
        q->set_tapidtstamp(time);
        q->set_qlastprice(price);
        q->set_qlastqty(qty);
        q->set_qhighprice(price + 1);
        return q;
    }

    std::shared_ptr<StockInfo> m_stock;
    StockLogic *m_logic = nullptr;
};

TEST_F(StockLogicPeer, ShownInstrumentAsksEverythingAndBuildsTheMinuteChart)
{
    show();
    // The chart needs both the minute reply and the session string, so its presence shows both are
    // in. The snapshot's price and time may still be under way and are waited for separately at
    // the end of this block.
    ASSERT_TRUE(waitFor([&] { return st().minuteParam.has_value(); }));
    EXPECT_EQ(m_peer.lastRequest(kTickPath).query.queryItemValue("contractNo"), m_stock->innerCode);
    EXPECT_EQ(m_peer.lastRequest(kTickPath).query.queryItemValue("businType"), QStringLiteral("2"));
    EXPECT_EQ(m_peer.lastRequest(kPeriods).json.value("id").toString(),
              QString::number(m_stock->id));
    EXPECT_EQ(m_peer.lastRequest(kMember).json.value("types").toInteger(), 3);
    EXPECT_EQ(m_peer.requestCount(kMinute), 1);
    EXPECT_EQ(st().tradeTime, QStringLiteral("09:30-11:30|13:00-15:00"));
    // Of the two sessions joined by "|", the fixed 10:00 falls in the first.
    EXPECT_EQ(st().currentSession, QStringLiteral("09:30-11:30"));
    EXPECT_EQ(st().decimals, 2);
    EXPECT_GT(st().minuteParam->minuteList.size(), 10);
    EXPECT_TRUE(waitFor([&] { return m_stock->lastPrice != 0 && !m_stock->quoteTime.isEmpty(); }));

    // Tab 2 asks klineType 5 for this instrument; for an index instrument the same tab asks 30, as
    // the next test shows.
    m_logic->changeKChartType(2);
    ASSERT_TRUE(waitFor([&] { return st().kLineParam.has_value(); }));
    const PeerRequest k = m_peer.lastRequest(kKLine);
    EXPECT_EQ(k.query.queryItemValue("klineType"), QStringLiteral("5"));
    EXPECT_EQ(k.query.queryItemValue("limit"), QStringLiteral("200"));
    EXPECT_EQ(st().kLineParam->selectedType, 2);
    EXPECT_GT(st().kLineParam->kLineList.size(), 100);
}

TEST_F(StockLogicPeer, IndexInstrumentsAskTheIndexPeriods)
{
    ASSERT_FALSE(m_store.stockIndexListMaps.isEmpty());
    m_stock = m_store.stockIndexListMaps.values().first();
    eventbus().fire(EventChooseStock { m_stock, false, true });
    eventbus().fire(EventPageViewChange { 2, false });
    ASSERT_TRUE(
        waitFor([&] { return st().stockInfo == m_stock && m_peer.requestCount(kMinute) == 1; }));
    EXPECT_EQ(st().kChartType.at(6), QStringLiteral("月K"));
    for (const auto &[tab, type] :
         { std::pair { 2, "30" }, { 3, "60" }, { 5, "168" }, { 6, "720" } }) {
        // Counted before the tab changes, so waiting for one more guarantees that the last request
        // read below belongs to this tab and not to the previous round.
        const int before = m_peer.requestCount(kKLine);
        m_logic->changeKChartType(tab);
        ASSERT_TRUE(waitFor([&] { return m_peer.requestCount(kKLine) == before + 1; }));
        EXPECT_EQ(m_peer.lastRequest(kKLine).query.queryItemValue("klineType"),
                  QString::fromLatin1(type));
    }
    // An instrument chosen only if none is shown changes nothing now.
    eventbus().fire(EventChooseStock { m_store.hsStockListMaps.values().first(), true, false });
    // Nothing is expected to happen, so there is no condition to wait for; running the pending
    // events gives a wrong change its chance to show.
    testsupport::drainEvents();
    EXPECT_EQ(st().stockInfo, m_stock);
}

TEST_F(StockLogicPeer, ChartsWaitForTheLaterOfReplyAndSessionString)
{
    // Holding the session string back 400 ms lets the minute reply arrive first. It is kept in
    // minuteResp, and the chart is built from it once the string is in.
    m_peer.injectFault(kPeriods, PeerFault::delay(400));
    show();
    ASSERT_TRUE(waitFor([&] { return st().minuteResp.has_value(); }));
    EXPECT_FALSE(st().minuteParam);
    ASSERT_TRUE(waitFor([&] { return st().minuteParam.has_value(); }));

    // The other order: the session string is in, the bars come late.
    m_peer.injectFault(kKLine, PeerFault::delay(300));
    m_logic->changeKChartType(6);
    // No K-line chart was loaded before and the bars are 300 ms away, so this must still be empty
    // although the session string is known.
    EXPECT_FALSE(st().kLineParam);
    ASSERT_TRUE(waitFor([&] { return st().kLineParam.has_value(); }));
    EXPECT_EQ(st().kLineParam->selectedType, 6);
}

TEST_F(StockLogicPeer, LateRepliesForAnotherTabOrInstrumentAreDropped)
{
    show();
    ASSERT_TRUE(waitFor([&] { return st().minuteParam.has_value(); }));
    // Tab 2 is asked first and its reply held back, so tab 3's chart is up when it lands. Taken
    // without a check, it would put selectedType back to 2.
    m_peer.injectFault(kKLine, PeerFault::delay(400));
    m_logic->changeKChartType(2);
    m_logic->changeKChartType(3);
    ASSERT_TRUE(
        waitFor([&] { return m_peer.requestCount(kKLine) == 2 && st().kLineParam.has_value(); }));
    // Both replies are in, the late one included.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    // An answered request may still have its handler queued. Without this the check below could
    // pass just because the late reply had not been handled yet.
    testsupport::drainEvents();
    EXPECT_EQ(st().kLineParam->selectedType, 3);

    // A snapshot asked for the first instrument lands after the second is shown.
    const auto other = m_store.hsStockListMaps.values().last();
    // With a single instrument in the store, first and last would be the same and the late
    // snapshot would rightly be applied.
    ASSERT_NE(other->innerCode, m_stock->innerCode);
    // A copy with price and quote time wiped, since show() may already have filled the store's
    // object. If both are still blank at the end, the late snapshot wrote nothing into it.
    auto first = std::make_shared<StockInfo>(*m_stock);
    first->lastPrice = 0;
    first->quoteTime.clear();
    m_peer.injectFault(kTickPath, PeerFault::delay(400));
    m_logic->onStockClick(first, false, true);
    m_logic->onStockClick(other);
    // Both snapshots are in, the late one included.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    testsupport::drainEvents();
    EXPECT_EQ(st().stockInfo, other);
    EXPECT_EQ(first->lastPrice, 0);
    EXPECT_TRUE(first->quoteTime.isEmpty());
}

TEST_F(StockLogicPeer, AFailedChartRequestSelectsTheTabOfTheChartShownAgain)
{
    show();
    ASSERT_TRUE(waitFor([&] { return st().minuteParam.has_value(); }));
    // Loads a good chart first: tab 5 is what each failure below must fall back to.
    m_logic->changeKChartType(5);
    ASSERT_TRUE(waitFor([&] { return st().kLineParam && st().kLineParam->selectedType == 5; }));
    // The cases cover a refusal inside a normal reply, an HTTP error, and a failure of the minute
    // chart, which has its own request. The path member is a reference to the constants above,
    // which outlive the array.
    const struct
    {
        const QString &path;
        int tab;
        PeerFault fault;
    } cases[] = {
        { kKLine, 6, PeerFault::errorEnvelope("1", "busy") },
        { kKLine, 2, PeerFault::httpStatus(500) },
        { kMinute, 0, PeerFault::errorEnvelope("1", "busy") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        m_peer.injectFault(c.path, c.fault);
        const int asked = m_peer.requestCount(c.path);
        m_logic->changeKChartType(c.tab);
        // The tab is selected at once, before any reply; the failure then moves the selection
        // from, say, 6 back to 5.
        EXPECT_EQ(st().kChartSelectedType, c.tab);
        ASSERT_TRUE(waitFor([&] {
            return m_peer.requestCount(c.path) == asked + 1 && st().kChartSelectedType == 5;
        }));
        EXPECT_EQ(st().kLineParam->selectedType, 5);
    }
}

TEST_F(StockLogicPeer, MalformedSessionStringLeavesLiveFiguresWithoutCharts)
{
    // Minute 75 does not exist, so the string arrives but yields no session. It is keyed by the
    // instrument's id and must be set before show() asks for it.
    stateA().tradingPeriodsOverride.insert(m_stock->id, QStringLiteral("09:75-11:30"));
    show();
    // Waiting for both inputs matters: the chart is then missing because the string is unusable,
    // not because something is still under way.
    ASSERT_TRUE(waitFor([&] { return st().minuteResp.has_value() && !st().tradeTime.isEmpty(); }));
    EXPECT_FALSE(st().minuteParam);
    EXPECT_TRUE(st().currentSession.isEmpty());
    eventbus().fire(EventMarket { quote("2026-12-14 10:05:00", 12.5, 300) });
    ASSERT_TRUE(waitFor([&] { return st().detailList.size() == 1; }));
    EXPECT_EQ(m_stock->lastPrice, 12.5);
}

// A snapshot whose figures no instrument can have: the instrument holds them as unknown (NaN,
// or the unknown count) and keeps the sound ones, changes with their sign.
TEST_F(StockLogicPeer, SnapshotFiguresNoInstrumentCanHaveAreUnknown)
{
    // Copied into the handler by value, since the handler runs later, when the peer answers the
    // request.
    const QString code = m_stock->innerCode;
    m_peer.route("GET", kTickPath, [code](const PeerRequest &) {
        const QString row = QStringLiteral(R"({"ContractNo1":"%1",
            "TAPIDTSTAMP":"2026-12-14 10:00:00.000","QLastPrice":-5,"QOpeningPrice":10.1,
            "QHighPrice":1.5e9,"QLowPrice":-5,"QPreClosingPrice":-0.01,"QAveragePrice":-5,
            "QLimitUpPrice":-5,"QLimitDownPrice":9.5,"QChangeValue":-5,"QChangeRate":-1e308,
            "QTurnoverRatio":1e300,"QVolRatio":1.5,"QEntrustRate":-12.5,"QTotalTurnover":-5,
            "QTotalQty":9000000000000000000,"QBidPrice":[-5,10.2],"QBidQty":[-5,500],
            "QAskPrice":[10.3],"QAskQty":[2000000000000000],"QCirculationAmount":2e15})")
                                .arg(code);
        return PeerReply::raw(
            QStringLiteral(R"({"code":0,"msg":"success","count":1,"data":[%1]})").arg(row).toUtf8(),
            "application/json;charset=utf-8");
    });
    show();
    ASSERT_TRUE(waitFor([&] { return m_stock->quoteTime == "2026-12-14 10:00:00.000"; }));
    const StockInfo &s = *m_stock;
    // An absent optional or a short list falls back to 0, which is not NaN, so a figure that was
    // dropped instead of marked unknown fails here.
    for (const double unknown :
         { s.lastPrice, s.highPrice, s.lowPrice, s.preClosingPrice, s.averagePrice.value_or(0),
           s.limitUpPrice, s.risePercent, s.bidPrices.value(0), s.turnoverRatio.value_or(0),
           s.totalTurnover.value_or(0) })
        EXPECT_TRUE(std::isnan(unknown)) << unknown;
    EXPECT_EQ(s.openingPrice, 10.1);
    EXPECT_EQ(s.limitDownPrice, 9.5);
    // The same -5 is refused as a price but kept as a change, which may be negative.
    EXPECT_EQ(s.riseNum, -5);
    EXPECT_EQ(s.entrustRate, -12.5);
    EXPECT_EQ(s.volRatio, 1.5);
    EXPECT_EQ(s.bidPrices.value(1), 10.2);
    EXPECT_EQ(s.totalQty, double(quote_bounds::kUnknownCount));
    // An unknown quantity keeps its place in the list, so 500 stays at the second level, beside
    // the bid of 10.2.
    EXPECT_EQ(s.bidQtys, (QList<qint64> { quote_bounds::kUnknownCount, 500 }));
    EXPECT_EQ(s.askQtys, QList<qint64> { quote_bounds::kUnknownCount });
    EXPECT_EQ(s.circulationAmount, quote_bounds::kUnknownCount);
}

TEST_F(StockLogicPeer, QuotesAddTicksAndFoldIntoTheCharts)
{
    show();
    ASSERT_TRUE(waitFor([&] { return st().minuteParam.has_value(); }));
    const qsizetype points = st().minuteParam->minuteList.size();
    const qint64 lastTime = st().minuteParam->minuteList.last().time;

    eventbus().fire(EventMarket { quote("2026-12-14 11:29:10", 12.5, 0) });
    auto other = quote("2026-12-14 11:29:11", 99, 5);
    other->set_contractno1("nobody");
    eventbus().fire(EventMarket { other });
    // A quote without a usable price but with quantity 5 still adds a tick; with the 12.6 trade
    // after it that makes the two counted below.
    eventbus().fire(
        EventMarket { quote("2026-12-14 11:29:20", std::numeric_limits<double>::quiet_NaN(), 5) });
    eventbus().fire(EventMarket { quote("2026-12-14 11:29:30", 12.6, 700) });
    // One tick is just the first sign that quotes are being handled; the rest are drained before
    // the exact count is checked.
    ASSERT_TRUE(waitFor([&] { return st().detailList.size() >= 1; }));
    testsupport::drainEvents();
    ASSERT_EQ(st().detailList.size(), 2); // quantity 0 adds none; the other instrument none
    EXPECT_EQ(st().detailList.first().price, 12.6);
    EXPECT_EQ(st().detailList.first().quantity, 700);
    // The 11:29 quotes may fall into the last point or open a new one, so neither the size nor the
    // last time may shrink, while the last price must be the newest, 12.6.
    EXPECT_GE(st().minuteParam->minuteList.size(), points);
    EXPECT_GE(st().minuteParam->minuteList.last().time, lastTime);
    EXPECT_EQ(st().minuteParam->minuteList.last().price, 12.6);

    // The next day's first quote reloads the minute chart.
    const int before = m_peer.requestCount(kMinute);
    // The fixed clock still says 14 December, so the new day can be told just from the quote's own
    // stamp.
    eventbus().fire(EventMarket { quote("2026-12-15 09:31:00", 12.7, 1) });
    EXPECT_TRUE(waitFor([&] { return m_peer.requestCount(kMinute) == before + 1; }));
}

TEST_F(StockLogicPeer, WatchListButtonAddsAndRemoves)
{
    show();
    ASSERT_TRUE(waitFor([&] { return m_peer.requestCount(kMember) == 1; }));
    answered(kMember);
    // Read once the membership reply is in. The test works from either starting state: the first
    // click turns it, the second turns it back, which makes one add and one delete.
    const bool member = st().isOptionalBtn.isSelected;
    m_logic->isOptionalBtnClick();
    ASSERT_TRUE(waitFor([&] { return st().isOptionalBtn.isSelected != member; }));
    EXPECT_TRUE(m_toasts.contains(member ? QStringLiteral("删除自选成功")
                                         : QStringLiteral("添加自选成功")));
    m_logic->isOptionalBtnClick();
    ASSERT_TRUE(waitFor([&] { return st().isOptionalBtn.isSelected == member; }));
    EXPECT_TRUE(m_toasts.contains(QStringLiteral("添加自选成功")));
    EXPECT_TRUE(m_toasts.contains(QStringLiteral("删除自选成功")));
    EXPECT_EQ(m_peer.requestCount(kAdd), 1);
    EXPECT_EQ(m_peer.requestCount(kDelete), 1);
}

} // namespace
