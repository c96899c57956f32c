// The trade page's controller against the test peer over loopback: the bottom tabs of each
// user, tab changes and the algorithmic order's id, instruments chosen elsewhere, and the
// chart's loads, builds and live folds.
#include "trade_page_fixture.h"

#include "kline_chart/zk_data_util.h"

namespace {

using peer::TradePageModes;

// The titles are UTF-8 literals, so they are decoded with fromUtf8. Comparing the resulting lists
// checks the order of the tabs as well as their presence.
QStringList tabs(std::initializer_list<const char *> titles)
{
    QStringList out;
    for (const char *t : titles)
        out << QString::fromUtf8(t);
    return out;
}

TEST_F(TradePageFixture, EachUsersFlagsGiveTheirTabs)
{
    // Neighbouring cases differ in their tabs, so the wait below cannot be met by the list left
    // from the user before. Keep that when adding or reordering cases.
    const struct
    {
        QString email;
        QStringList titles;
    } cases[] = {
        { TradePageModes::plainEmail, tabs({ "持仓", "委托", "历史" }) },
        { TradePageModes::algoEmail, tabs({ "持仓", "委托", "算法单", "历史" }) },
        { TradePageModes::lendEmail, tabs({ "持仓", "委托", "历史", "券池" }) },
        { TradePageModes::bothEmail, tabs({ "持仓", "委托", "算法单", "历史", "券池" }) },
        // A lending flag other than 0 or 1 counts as 0.
        { TradePageModes::oddEmail, tabs({ "持仓", "委托", "历史" }) },
    };
    // The page is started once and then reconfigured for each user, so tabs must also go away: the
    // third case has to lose the 算法单 tab that the second one gained.
    startTrade(TradePageModes::plainEmail);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        logIn(c.email);
        m_logic->configureRQType();
        ASSERT_TRUE(waitFor([&] { return st().listType == c.titles; }))
            << st().listType.join(',').toStdString();
        // pageList has to stay in step with the titles: one page for each title, and Pool at the
        // end just when 券池 is the last tab.
        EXPECT_EQ(st().pageList.size(), c.titles.size());
        EXPECT_EQ(st().pageList.last(),
                  c.titles.last() == QStringLiteral("券池") ? TradeTab::Pool : TradeTab::History);
    }
}

TEST_F(TradePageFixture, AlgorithmSwitchRebuildsTheTabsAndKeepsTheSelection)
{
    startTrade(TradePageModes::bothEmail);
    ASSERT_TRUE(waitFor([&] { return st().listType.size() == 5; }));
    // In the five-tab list index 3 is 历史. After the next login the same index is 券池: what is kept
    // is the number, not the tab it stood for.
    m_logic->changeListType(3);
    settle();
    ASSERT_EQ(st().listSelectedType, 3);

    // The setting is turned off: 算法单 goes, 历史 moves to 2, the selection stays.
    logIn(TradePageModes::lendEmail);
    eventbus().fire(EventAlgorithmSwitch {});
    ASSERT_TRUE(waitFor([&] { return st().listType.size() == 4; }));
    EXPECT_EQ(st().listType.at(2), QStringLiteral("历史"));
    EXPECT_EQ(st().listSelectedType, 3);
    EXPECT_EQ(st().pageController.page, 3);

    // A selection past a shrunk list is drawn back to the last tab.
    m_logic->changeListType(3);
    logIn(TradePageModes::plainEmail);
    // Cleared after the tab change and the login, so the count below covers just what the switch
    // event brings.
    m_changes.clear();
    eventbus().fire(EventAlgorithmSwitch {});
    ASSERT_TRUE(waitFor([&] { return st().listType.size() == 3; }));
    settle();
    EXPECT_EQ(st().listSelectedType, 2);
    EXPECT_EQ(st().pageController.page, 2);
    // Drawing the selection back from 3 to 2, the last index of three tabs, is announced once like
    // a tab change.
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes.first().page, 2.0);
}

TEST_F(TradePageFixture, TabChangesAnnounceThePageAndTheAlgorithmicOrderForOneMoment)
{
    startTrade(TradePageModes::bothEmail);
    ASSERT_TRUE(waitFor([&] { return st().listType.size() == 5; }));

    // The tab shown chosen again: announced with id 0, the view stays.
    m_logic->changeListType(0);
    settle();
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes.first().page, 0.0);
    EXPECT_EQ(m_changes.first().algorithmId, 0);
    EXPECT_EQ(st().pageController.page, 0);

    // The jump from an algorithmic order: page 1 with the order's id, then 0 again.
    m_changes.clear();
    // The id is larger than 32 bits can hold: cut to that width it would arrive as 410065409 and
    // the checks below would fail.
    eventbus().fire(EventSkipToOrderPage { 9000000001LL });
    ASSERT_TRUE(waitFor([&] { return m_changes.size() == 1; }));
    EXPECT_EQ(m_changes.first().page, 1.0);
    EXPECT_EQ(m_changes.first().algorithmId, 9000000001LL);
    EXPECT_EQ(st().listSelectedType, 1);
    // The id is held only briefly and goes back to 0 by itself, so it is read straight after the
    // wait. A settle() before this line could miss it.
    EXPECT_EQ(st().algorithmId, 9000000001LL);
    ASSERT_TRUE(waitFor([&] { return st().algorithmId == 0; }));
    m_logic->changeListType(3);
    settle();
    // One change from the jump and one from the tab chosen after it: setting the id back to 0
    // announces nothing.
    ASSERT_EQ(m_changes.size(), 2);
    EXPECT_EQ(m_changes.last().page, 3.0);
    EXPECT_EQ(m_changes.last().algorithmId, 0);

    // A tab the list does not hold moves nothing.
    m_logic->changeListType(7);
    settle();
    EXPECT_EQ(st().listSelectedType, 3);
    EXPECT_EQ(m_changes.size(), 2);
}

TEST_F(TradePageFixture, InstrumentsChosenElsewhereReachTheChartOnTheSecuritiesSideOnly)
{
    startTrade();
    m_logic->clickOptionList(QStringLiteral("no-such-code"));
    settle();
    EXPECT_FALSE(st().stockInfo);
    // The code is looked up before anything is loaded, so an unknown one costs no minute request.
    EXPECT_EQ(m_peer.requestCount(kMinute), 0);

    // The same known code is used on both sides, so the top type alone decides whether it reaches
    // the chart.
    m_logic->changeTopType(1);
    m_logic->clickOptionList(m_stock->innerCode);
    settle();
    EXPECT_FALSE(st().stockInfo);

    m_logic->changeTopType(0);
    m_logic->clickOptionList(m_stock->innerCode);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    EXPECT_EQ(st().stockInfo, m_stock);
    EXPECT_EQ(st().decimals, 2);
    // The two requests name the instrument differently: ticks by innerCode in the query, trading
    // periods by the numeric id, sent as a string in the JSON body.
    EXPECT_EQ(m_peer.lastRequest(kTick).query.queryItemValue("contractNo"), m_stock->innerCode);
    EXPECT_EQ(m_peer.lastRequest(kPeriods).json.value("id").toString(),
              QString::number(m_stock->id));
}

TEST_F(TradePageFixture, NewInstrumentStartsOnTheMinuteChartAndReloadKeepsThePeriod)
{
    startTrade();
    m_logic->onStockClick(m_stock);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    // 09:30-11:30 and 13:00-15:00: 242 slots, 11:30 the 121st, 13:00 the 122nd.
    EXPECT_EQ(st().minuteChartParamInfo->totalMinutes, 242);
    // slotOf takes minutes since midnight and counts slots from 0: 11 * 60 + 30 = 690 gives 120,
    // and 13 * 60 = 780 gives 121. The lunch break takes no slots, and both ends of each session
    // count, so 121 + 121 = 242.
    EXPECT_EQ(st().minuteChartParamInfo->minuteMap->slotOf(690), 120);
    EXPECT_EQ(st().minuteChartParamInfo->minuteMap->slotOf(780), 121);

    // Each pair is a tab index and the klineType it must send: tab 2 asks for "5", tab 6 for "24".
    for (const auto &[tab, type] :
         { std::pair { 1, "1" }, { 2, "5" }, { 3, "10" }, { 4, "30" }, { 5, "60" }, { 6, "24" } }) {
        const int before = m_peer.requestCount(kKLine);
        m_logic->changeKChartType(tab);
        // The count shows that one new request went out, and selectedType that the chart is no
        // longer the previous tab's. The init capture is there because a structured binding cannot
        // be captured by name before C++20.
        ASSERT_TRUE(waitFor([&, tab = tab] {
            return m_peer.requestCount(kKLine) == before + 1 && st().kLineChartParamInfo
                && st().kLineChartParamInfo->selectedType == tab;
        }));
        const PeerRequest k = m_peer.lastRequest(kKLine);
        EXPECT_EQ(k.query.queryItemValue("klineType"), QString::fromLatin1(type));
        EXPECT_EQ(k.query.queryItemValue("limit"), QStringLiteral("200"));
        EXPECT_EQ(k.query.queryItemValue("contractNo"), m_stock->innerCode);
    }

    // Reload: the same period again, freshly loaded.
    const int klines = m_peer.requestCount(kKLine);
    m_logic->reload();
    // Checked before the wait: reload() drops the old chart at once, otherwise the wait would pass
    // on it without a new load.
    EXPECT_FALSE(st().kLineChartParamInfo);
    ASSERT_TRUE(waitFor([&] { return st().kLineChartParamInfo.has_value(); }));
    EXPECT_EQ(st().kChartSelectedType, 6);
    EXPECT_EQ(m_peer.requestCount(kKLine), klines + 1);

    // The same instrument chosen again leaves the chart as it is.
    const int ticks = m_peer.requestCount(kTick);
    m_logic->onStockClick(m_stock);
    settle();
    EXPECT_EQ(m_peer.requestCount(kTick), ticks);
    EXPECT_EQ(st().kChartSelectedType, 6);

    // Another one starts on 分时.
    m_logic->onStockClick(m_other);
    // Read without a wait, since onStockClick itself puts the period back to 0 before any reply
    // arrives.
    EXPECT_EQ(st().kChartSelectedType, 0);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));

    // A period outside the tabs is kept and loads nothing.
    const int minutes = m_peer.requestCount(kMinute);
    m_logic->changeKChartType(9);
    settle();
    EXPECT_EQ(st().kChartSelectedType, 9);
    EXPECT_EQ(m_peer.requestCount(kKLine), klines + 1);
    EXPECT_EQ(m_peer.requestCount(kMinute), minutes);
}

TEST_F(TradePageFixture, TheChartIsBuiltByTheLaterOfReplyAndTradingPeriods)
{
    startTrade();
    // The fault is set before the click that sends the request. With the periods held back, the
    // minute reply is stored first and the chart has to wait for them.
    m_peer.injectFault(kPeriods, PeerFault::delay(300));
    m_logic->onStockClick(m_stock);
    ASSERT_TRUE(waitFor([&] { return st().respStockMinute.has_value(); }));
    EXPECT_FALSE(st().minuteChartParamInfo);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));

    // The opposite order: the periods are already held from the first half, so here the K-line
    // reply is the later one and builds the chart.
    m_peer.injectFault(kKLine, PeerFault::delay(300));
    m_logic->changeKChartType(2);
    EXPECT_FALSE(st().kLineChartParamInfo);
    ASSERT_TRUE(waitFor([&] { return st().kLineChartParamInfo.has_value(); }));
}

TEST_F(TradePageFixture, RepliesForAnEarlierInstrumentOrPeriodAreDropped)
{
    startTrade();
    m_logic->onStockClick(m_stock);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));

    // Two periods in a row, the first reply arriving late: only the second is drawn.
    m_peer.injectFault(kKLine, PeerFault::delay(300));
    m_logic->changeKChartType(2);
    m_logic->changeKChartType(3);
    ASSERT_TRUE(waitFor([&] { return m_peer.requestCount(kKLine) == 2; }));
    // Waits longer than the delay of 300, so the late reply has landed before the check. Without
    // this the test could pass before the reply had its chance to overwrite the chart.
    settle(500);
    ASSERT_TRUE(st().kLineChartParamInfo);
    EXPECT_EQ(st().kLineChartParamInfo->selectedType, 3);

    // A slow minute reply and trading periods of the first instrument land after the second
    // was chosen: the second's chart stays its own.
    m_logic->changeKChartType(0);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    // Set before m_other is chosen, as its periods are requested then. One session of 60 minutes
    // with both ends gives 61 slots against 242 for m_stock, so a mix-up shows in the total.
    stateA().tradingPeriodsOverride.insert(m_other->id, QStringLiteral("09:30-10:30"));
    m_peer.injectFault(kMinute, PeerFault::delay(300));
    m_peer.injectFault(kPeriods, PeerFault::delay(300));
    // The reload sends the first instrument's requests, which take the two delays. The second
    // instrument is chosen right after, while those replies are still on their way.
    m_logic->reload();
    m_logic->onStockClick(m_other);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    settle(500);
    EXPECT_EQ(st().tradeTime, QStringLiteral("09:30-10:30"));
    EXPECT_EQ(st().minuteChartParamInfo->totalMinutes, 61);
}

TEST_F(TradePageFixture, TradingPeriodsThatAreNotPeriodsBuildNoChart)
{
    startTrade();
    m_peer.injectFault(kPeriods, PeerFault::nestedBody(2));
    m_logic->onStockClick(m_stock);
    // The minute reply does arrive, so the chart is missing because of the periods alone.
    ASSERT_TRUE(waitFor([&] { return st().respStockMinute.has_value(); }));
    settle();
    EXPECT_TRUE(st().tradeTime.isEmpty());
    EXPECT_FALSE(st().minuteChartParamInfo);

    // 75 is no minute of an hour. The text is refused as a whole, so tradeTime stays empty and is
    // not filled with the part that could be read.
    stateA().tradingPeriodsOverride.insert(m_other->id, QStringLiteral("09:75-11:30"));
    m_logic->onStockClick(m_other);
    ASSERT_TRUE(waitFor([&] { return st().respStockMinute.has_value(); }));
    settle();
    EXPECT_TRUE(st().tradeTime.isEmpty());
    EXPECT_FALSE(st().minuteChartParamInfo);
}

// Starts each test with the trade page visible and the minute chart of m_stock loaded, the state
// in which quotes are folded in.
class TradeLiveQuotes : public TradePageFixture
{
protected:
    void SetUp() override
    {
        TradePageFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so the failure has
        // to be checked here before the peer and the page are used.
        if (HasFatalFailure())
            return;
        startTrade();
        m_logic->onStockClick(m_stock);
        ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
        // Page 3 is the trade page. Quotes are ignored while it is hidden, so this has to come
        // before any push.
        eventbus().fire(EventPageViewChange { 3, false });
        ASSERT_TRUE(waitFor([&] { return st().isVisible; }));
        // The return reloads the instrument: wait for its chart again.
        ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    }
    // Runs the pending events before returning, so tests can check the result right after a push
    // without waiting.
    void push(const std::shared_ptr<YsHqInfo> &q)
    {
        eventbus().fire(EventMarket { q });
        testsupport::drainEvents();
    }
    void showPeriod(int tab)
    {
        m_logic->changeKChartType(tab);
        ASSERT_TRUE(waitFor([&] { return st().kLineChartParamInfo.has_value(); }));
    }
    // Needs a loaded K-line chart, so call showPeriod first. The reference is to the live list,
    // which later quotes change.
    const QList<KLineInfo> &bars() { return st().kLineChartParamInfo->kLineList; }
};

TEST_F(TradeLiveQuotes, TwoQuotesInOneMinuteAddBothVolumes)
{
    // The server's points run to the clock's 10:00; both quotes fall in the minute ending 13:02.
    QList<MinuteInfo> &points = st().minuteChartParamInfo->minuteList;
    const qsizetype count = points.size();
    push(quote("2026-12-14 13:01:10", 12.5, 300));
    push(quote("2026-12-14 13:01:40", 12.6, 200));
    ASSERT_EQ(points.size(), count + 1);
    EXPECT_EQ(points.last().volume, 500);
    EXPECT_EQ(points.last().price, 12.6);
    EXPECT_EQ(points.last().timeStr, QStringLiteral("20261214130200"));
    EXPECT_EQ(m_stock->lastPrice, 12.6);
    // Five seconds past 13:02 belongs to the next minute, so a new point starts with its own
    // volume of 100 instead of raising the last one to 600.
    push(quote("2026-12-14 13:02:05", 12.7, 100));
    EXPECT_EQ(points.size(), count + 2);
    EXPECT_EQ(points.last().volume, 100);
}

TEST_F(TradeLiveQuotes, FiveMinuteBarsAppendAfterTheBarEndAndDropOutOfPeriodQuotes)
{
    // The server's last bar is the one under way at the clock's 10:00; the quotes come the
    // next morning.
    showPeriod(2);
    const qsizetype count = bars().size();
    push(quote("2026-12-15 09:31:00", 12.5, 300));
    ASSERT_EQ(bars().size(), count + 1);
    EXPECT_EQ(bars().last().timeStr, QStringLiteral("20261215093500"));
    // 09:33 still lies in the bar ending 09:35: the volume becomes 300 + 100 = 400, the high rises
    // to 12.9 and the open stays at the first quote's 12.5.
    push(quote("2026-12-15 09:33:00", 12.9, 100));
    ASSERT_EQ(bars().size(), count + 1);
    EXPECT_EQ(bars().last().volume, 400);
    EXPECT_EQ(bars().last().high, 12.9);
    EXPECT_EQ(bars().last().open, 12.5);
    // 09:36:30 is past the bar's end at 09:35, so a new bar opens at this quote's price and
    // volume.
    push(quote("2026-12-15 09:36:30", 12.1, 50));
    ASSERT_EQ(bars().size(), count + 2);
    EXPECT_EQ(bars().last().open, 12.1);
    EXPECT_EQ(bars().last().volume, 50);
    // Before the open: no session holds the bar.
    push(quote("2026-12-15 09:10:00", 13.0, 70));
    EXPECT_EQ(bars().size(), count + 2);
    EXPECT_EQ(bars().last().volume, 50);
}

TEST_F(TradeLiveQuotes, DailyBarsMergeEveryQuote)
{
    showPeriod(6);
    const qsizetype count = bars().size();
    // Copied by value because the quotes change this bar in place, and the checks need its figures
    // from before.
    const KLineInfo last = bars().last();
    // 12:10 lies in the lunch break, outside both sessions, yet the daily bar takes the quote: its
    // 70 and the later 30 make the 100 added below.
    push(quote("2026-12-14 12:10:00", last.high + 5, 70));
    push(quote("2026-12-14 14:59:00", last.low - 1, 30));
    ASSERT_EQ(bars().size(), count);
    EXPECT_EQ(bars().last().volume, last.volume + 100);
    EXPECT_EQ(bars().last().high, last.high + 5);
    EXPECT_EQ(bars().last().low, last.low - 1);
    // The close follows the latest quote, which is also the new low, while the high stays from the
    // quote before it.
    EXPECT_EQ(bars().last().close, last.low - 1);
    EXPECT_EQ(bars().last().open, last.open);
}

TEST_F(TradeLiveQuotes, QuotesWhileAnotherPageIsShownChangeNothing)
{
    eventbus().fire(EventPageViewChange { 1, false });
    ASSERT_TRUE(waitFor([&] { return !st().isVisible; }));
    const double price = m_stock->lastPrice;
    const qsizetype count = st().minuteChartParamInfo->minuteList.size();
    // The price differs from the current one by 1, so a quote that got through would show in
    // lastPrice.
    push(quote("2026-12-14 10:01:10", price + 1, 300));
    EXPECT_EQ(m_stock->lastPrice, price);
    EXPECT_EQ(st().minuteChartParamInfo->minuteList.size(), count);

    // Another instrument's quote changes nothing either, shown or not.
    eventbus().fire(EventPageViewChange { 3, false });
    ASSERT_TRUE(waitFor([&] { return st().isVisible; }));
    auto other = quote("2026-12-14 10:01:10", price + 1, 300);
    // The page is visible again by now, so the contract number is the one reason left for this
    // quote to be ignored.
    other->set_contractno1("nobody");
    push(other);
    EXPECT_EQ(m_stock->lastPrice, price);
}

} // namespace
