// The trade page in the main window of a logged-in session, offscreen: the rail opens it, the
// head row, tabs, expand icon and side switch show and act, and a watch-list row loads the
// chart a moment after the click.
#include <limits>

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include "common/color/qx_color_config.h"
#include "kline_chart/zk_kline_chart.h"
#include "kline_chart/kline_gestures.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "pages/main/main_page.h"
#include "peer_fault.h"
#include "pages/main/side_navigation.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/account/trade_account_page.h"
#include "pages/trade/position/trade_position_logic.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "pages/trade/pool/trade_pool_page.h"
#include "pages/trade/trade_new/view/trade_new_page.h"
#include "pages/trade/trade_page.h"
#include "trade_page_fixture.h"
#include "widgets/button_switch_page.h"
#include "widgets/keep_alive_page.h"
#include "widgets/qx_icon_button.h"

namespace {

// Each view test starts with the trade page in front of a shown main window and the user's four
// bottom tabs loaded. It then clicks real widgets, calls the controller or fires bus events, lets
// the updates through, and compares the controller's state with what the widgets show. m_page is
// only borrowed: it is found inside m_main and goes when that window is reset.
class TradePageView : public TradePageFixture
{
protected:
    void SetUp() override
    {
        TradePageFixture::SetUp();
        // An ASSERT that fails in a called function returns from that function alone, so each step
        // here is followed by its own check before the next one uses what it set up.
        if (HasFatalFailure())
            return;
        startTrade();
        showTradeInMain(m_main, m_page);
        if (HasFatalFailure())
            return;
        // The page must draw from the very controller that startTrade registered; otherwise st()
        // would read one object while the widgets followed another.
        ASSERT_EQ(m_page->logic(), m_logic);
        ASSERT_TRUE(
            waitFor([&] { return m_main->pageView()->currentIndex() == TradeLogic::kPage; }));
        // The tests address tabs by position, with 3 as the last, so none may start before all
        // four are known.
        ASSERT_TRUE(waitFor([&] { return st().isVisible && st().listType.size() == 4; }));
        drainEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the session its pages work with is still set up.
        m_main.reset();
        TradePageFixture::TearDown();
    }
    void drainEvents()
    {
        // Events are delivered before the flush, so that state changed by a delivered event is
        // also drawn. The call is qualified because this method hides the helper of the same name.
        testsupport::drainEvents();
        m_logic->flushUpdates();
    }
    // The chart head's own labels (the order form has fields of the same names).
    QLabel *headLabel(const char *name) const
    {
        // Both object names must exist in the page, as neither result is checked before use.
        return m_page->findChild<QWidget *>(QStringLiteral("chartHead"))
            ->findChild<QLabel *>(QString::fromLatin1(name));
    }
    QStringList head() const
    {
        // The order is fixed: callers take the code at 0 and compare the whole row with the change
        // at 3 and the rate at 4.
        QStringList out;
        for (const char *name : { "code", "name", "price", "change", "rate" })
            out << headLabel(name)->text();
        return out;
    }
    QColor headColor(const char *name) const
    {
        return headLabel(name)->palette().color(QPalette::WindowText);
    }
    void tap(ButtonSwitchPage *bar, int i)
    {
        // The index counts from 0. The click position is in the segment's own coordinates, so it
        // holds wherever the bar is laid out.
        QWidget *segment = bar->segment(i);
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->rect().center());
        drainEvents();
    }
    ButtonSwitchPage *bar(const char *name)
    {
        return m_page->findChild<ButtonSwitchPage *>(QString::fromLatin1(name));
    }

    std::unique_ptr<MainPage> m_main;
    TradePage *m_page = nullptr;
};

TEST_F(TradePageView, OpensWithEmptyHeadTheLeftColumnAndTheDemoUsersTabs)
{
    const QString none = QStringLiteral("--");
    // With no instrument chosen, the rate keeps its percent sign while the other four fields are
    // bare dashes.
    EXPECT_EQ(head(), QStringList({ none, none, none, none, "--%" }));
    // A null instrument is a valid argument and gives the neutral colour, the same one as for an
    // unchanged price.
    EXPECT_EQ(TradePage::getColor(nullptr), QxColorConfig().color32);
    EXPECT_EQ(headColor("price"), QxColorConfig().color32);
    // The chart widget does not exist until there is minute data to show.
    EXPECT_FALSE(m_page->findChild<ZkMinuteLineChart *>());

    ASSERT_TRUE(m_page->watchList());
    EXPECT_TRUE(m_page->watchList()->isVisible());
    EXPECT_TRUE(m_page->accountStrip()->isVisible());
    EXPECT_EQ(m_page->accountStrip()->height(), TradeAccountPage::kHeight);
    // Integer division: at the requested window width of 1400 the strip is 280 wide.
    EXPECT_EQ(m_page->accountStrip()->width(), m_main->width() / 5);

    ButtonSwitchPage *tabs = bar("tabSwitch");
    ASSERT_EQ(tabs->segmentCount(), 4);
    EXPECT_EQ(m_page->tabPages()->count(), 4);
    // The stack holds wrappers rather than the pages themselves, so the page's type is checked
    // through page().
    auto *first = qobject_cast<KeepAlivePage *>(m_page->tabPages()->currentWidget());
    ASSERT_TRUE(first);
    EXPECT_TRUE(qobject_cast<TradePositionPage *>(first->page()));

    // 券池, the last tab: the pool's page in front, made once.
    tap(tabs, 3);
    EXPECT_EQ(st().listSelectedType, 3);
    EXPECT_EQ(tabs->index(), 3);
    auto *pool = qobject_cast<KeepAlivePage *>(m_page->tabPages()->currentWidget());
    ASSERT_TRUE(pool);
    EXPECT_TRUE(qobject_cast<TradePoolPage *>(pool->page()));
    eventbus().fire(EventAlgorithmSwitch {});
    settle();
    m_logic->flushUpdates();
    // Comparing pointers also catches a wrapper that was rebuilt, which a check of the index or
    // page type would miss.
    EXPECT_EQ(m_page->tabPages()->currentWidget(), pool);
}

TEST_F(TradePageView, ExpandIconFoldsFormAndChartAndTheSideSwitchKeepsTheLeftColumn)
{
    auto *form = m_page->findChild<TradeNewPage *>();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    auto *expand = m_page->findChild<QxIconButton *>(QStringLiteral("expand"));
    ASSERT_TRUE(expand);
    QTest::mouseClick(expand, Qt::LeftButton, {}, expand->rect().center());
    drainEvents();
    EXPECT_TRUE(st().isListExpanded);
    EXPECT_FALSE(m_page->upperArea()->isVisible());
    EXPECT_TRUE(m_page->tabPages()->isVisible());
    QTest::mouseClick(expand, Qt::LeftButton, {}, expand->rect().center());
    drainEvents();
    EXPECT_TRUE(m_page->upperArea()->isVisible());
    // The same pointer as before the fold: the form was hidden and shown again, not built anew.
    EXPECT_EQ(m_page->findChild<TradeNewPage *>(), form);

    tap(bar("topSwitch"), 1);
    EXPECT_EQ(m_page->sides()->currentIndex(), 1);
    // The form and the bottom tabs belong to side 0 and vanish with it, while the watch list and
    // account strip must stay on both sides.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(m_page->tabPages()->isVisible());
    EXPECT_TRUE(m_page->watchList()->isVisible());
    EXPECT_TRUE(m_page->accountStrip()->isVisible());
    tap(bar("optionSwitch"), 1);
    EXPECT_EQ(st().optionSelectedType, 1);
    tap(bar("topSwitch"), 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TradePageView, WatchListRowLoadsTheChartAfterTheDelayAndPeriodsSwitchIt)
{
    OptionalLogic *watch = kit::Registry::instance().find<OptionalLogic>();
    ASSERT_TRUE(watch);
    ASSERT_TRUE(waitFor([&] { return !watch->state().stockAllListMaps.isEmpty(); }));
    // The rows must be drawn before the click, since rowRect(0) is read from the view.
    drainEvents();
    OptionalListView *list = m_page->watchList();
    // The first entry is taken to be the view's row 0; the inner code compared after the click
    // confirms it.
    const OptionalRow row = watch->state().stockAllListMaps.first();
    QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(0).center().toPoint());
    EXPECT_FALSE(st().stockInfo) << "the click waits a moment before it acts";
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    drainEvents();
    EXPECT_EQ(st().stockInfo->innerCode, row->innerCode);
    auto *minute = m_page->findChild<ZkMinuteLineChart *>();
    ASSERT_TRUE(minute);
    EXPECT_TRUE(minute->isVisible());
    EXPECT_EQ(head().at(0), row->code);
    // The expected colour is worked out from the loaded instrument, so the check holds for a rise,
    // a fall or no change.
    EXPECT_EQ(headColor("price"), TradePage::getColor(st().stockInfo.get()));

    tap(bar("periodSwitch"), 6);
    EXPECT_EQ(st().kChartSelectedType, 6);
    // On a timeout the streamed values show how far the load got: requests sent, the trade time
    // held, and whether an answer was stored.
    ASSERT_TRUE(waitFor([&] { return st().kLineChartParamInfo.has_value(); }))
        << m_peer.requestCount(kKLine) << " " << st().tradeTime.toStdString() << " "
        << st().respStockKLine.has_value();
    drainEvents();
    auto *kline = m_page->findChild<ZkKLineChart *>();
    ASSERT_TRUE(kline);
    EXPECT_TRUE(kline->isVisible());
    // This pointer dates from before the switch, so the minute chart must still exist, only
    // hidden.
    EXPECT_FALSE(minute->isVisible());
}

TEST_F(TradePageView, TheKLineChartStartsAfreshForAnotherInstrumentAndAfterTheMinuteTab)
{
    const auto showDaily = [&] {
        tap(bar("periodSwitch"), 6);
        // EXPECT is used because ASSERT cannot appear in a lambda that returns a value. The chart
        // is looked up again on each call, as an earlier pointer may no longer be the one shown.
        EXPECT_TRUE(waitFor([&] { return st().kLineChartParamInfo.has_value(); }));
        drainEvents();
        return m_page->findChild<ZkKLineChart *>();
    };
    const auto showMinute = [&] {
        tap(bar("periodSwitch"), 0);
        EXPECT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
        drainEvents();
    };
    m_logic->onStockClick(m_stock);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    drainEvents();
    ZkKLineChart *chart = showDaily();
    ASSERT_TRUE(chart);
    ASSERT_TRUE(chart->isVisible());
    // These values come from an untouched chart and are the baseline that fresh() compares with.
    const double scale = chart->scale();
    const double offset = chart->scrollOffset();
    const int indicator = chart->indicatorIndex();
    testsupport::zoomScrollAndSelect(chart);
    // Without proof that the gestures changed something, the later comparison with the baseline
    // would pass even if nothing had been reset.
    ASSERT_NE(chart->scale(), scale);
    // A maximum of 0 means there is nowhere to scroll, so the offset cannot differ.
    if (chart->maxScrollOffset() > 0) {
        ASSERT_NE(chart->scrollOffset(), offset);
    }
    ASSERT_NE(chart->indicatorIndex(), indicator);
    const auto fresh = [&](ZkKLineChart *c) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(c->scale(), scale);
        EXPECT_EQ(c->scrollOffset(), offset);
        EXPECT_EQ(c->indicatorIndex(), indicator);
        EXPECT_FALSE(c->selectedBar().has_value());
    };

    // A trip to the minute tab and back.
    showMinute();
    fresh(showDaily());

    // Another instrument.
    testsupport::zoomScrollAndSelect(m_page->findChild<ZkKLineChart *>());
    m_logic->onStockClick(m_other);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    drainEvents();
    fresh(showDaily());
    // Whether the chart is reset in place or replaced, just one may remain under the page.
    EXPECT_EQ(m_page->findChildren<ZkKLineChart *>().size(), 1);
}

TEST_F(TradePageView, QuotesOfALaterDayReloadTheMinuteChartOnce)
{
    m_logic->onStockClick(m_stock);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    drainEvents();
    // The chart's last point fixes its day, so the quotes sent below for the 15th and 16th are
    // both later.
    ASSERT_EQ(st().minuteChartParamInfo->minuteList.last().timeStr.left(8),
              QStringLiteral("20261214"));
    // Later counts are relative to this one, as opening the instrument has already made requests.
    const int loads = m_peer.requestCount(kMinute);

    // The reload is slow to answer: the quotes meanwhile ask for nothing more.
    m_peer.injectFault(kMinute, PeerFault::delay(400));
    // Each quote is drained separately, giving every one of the 20 its own chance to ask for a
    // reload while the first is pending.
    for (int i = 0; i < 20; ++i) {
        eventbus().fire(EventMarket { quote("2026-12-15 09:31:00", 12.0, 100) });
        drainEvents();
    }
    // The wait accepts one request or more; the exact count after settling is what catches a
    // surplus one.
    ASSERT_TRUE(waitFor([&] { return m_peer.requestCount(kMinute) >= loads + 1; }));
    // Its answer brings the same earlier day: shown, and the day's later quotes ask nothing.
    settle(600);
    EXPECT_EQ(m_peer.requestCount(kMinute), loads + 1);
    // The chart still ends on the earlier day, so comparing its last day with the quote's would
    // ask again on each quote. The count must stay at loads + 1.
    for (int i = 0; i < 20; ++i) {
        eventbus().fire(EventMarket { quote("2026-12-15 09:32:00", 12.1, 100) });
        drainEvents();
    }
    settle(200);
    EXPECT_EQ(m_peer.requestCount(kMinute), loads + 1);
    ASSERT_TRUE(st().minuteChartParamInfo.has_value());
    auto *minute = m_page->findChild<ZkMinuteLineChart *>();
    ASSERT_TRUE(minute);
    EXPECT_TRUE(minute->isVisible());
    // The next day reloads once more.
    eventbus().fire(EventMarket { quote("2026-12-16 09:31:00", 12.2, 100) });
    // A second quote of the same new day follows with no drain between, and the two together must
    // still cause one request.
    eventbus().fire(EventMarket { quote("2026-12-16 09:31:10", 12.2, 100) });
    ASSERT_TRUE(waitFor([&] { return m_peer.requestCount(kMinute) >= loads + 2; }));
    settle(300);
    EXPECT_EQ(m_peer.requestCount(kMinute), loads + 2);
}

TEST_F(TradePageView, ThePositionRowsHoldTheirRecordsUntilTheyFollowTheStateAgain)
{
    auto *positions = m_page->findChild<TradePositionPage *>();
    ASSERT_TRUE(positions);
    TradePositionTableModel *model = positions->model();
    ASSERT_TRUE(waitFor([&] { return model->rowCount() > 0; }));
    drainEvents();
    TradePositionLogic *logic = positions->logic();
    // A weak pointer, so that the test does not itself keep the record alive and make the expiry
    // check meaningless.
    std::weak_ptr<StockPositionInfo> record = logic->state().positionList.first();
    const QString code = model->index(0, 1).data().toString();
    ASSERT_FALSE(code.isEmpty());

    // The session drops every record (as a reload of the positions does) while the table has
    // not followed yet: its rows still read the records they show.
    logic->state().positionList.clear();
    // The session's main list is cleared as well as the page's, so that neither can be what keeps
    // the record alive.
    kit::Registry::instance().find<MainLogic>()->state().positionList.clear();
    EXPECT_FALSE(record.expired());
    ASSERT_GT(model->rowCount(), 0);
    EXPECT_EQ(model->index(0, 1).data().toString(), code);

    // Only here does the model take over the emptied list and let its old rows go.
    model->refresh();
    EXPECT_EQ(model->rowCount(), 0);
}

// No session or window is needed: both functions are static and work from the instrument passed
// in.
TEST(TradePageHead, FiguresTakeTheColourOfTheChange)
{
    StockInfo s;
    s.code = QStringLiteral("00700");
    s.name = QStringLiteral("腾讯控股");
    s.lastPrice = 380.2;
    s.riseNum = 0;
    s.risePercent = 0;
    // The second argument sets the decimals of price and change: 380.2 with 3 gives 380.200. The
    // rate is not padded by it, so 0 reads 0%.
    EXPECT_EQ(TradePage::headTexts(&s, 3),
              QStringList({ "00700", "腾讯控股", "380.200", "0.000", "0%" }));
    EXPECT_EQ(TradePage::getColor(&s), QxColorConfig().color32);
    s.riseNum = -1.5;
    s.risePercent = -0.39;
    // mid(3) leaves the change and the rate: -1.5 at two decimals becomes -1.50.
    EXPECT_EQ(TradePage::headTexts(&s, 2).mid(3), QStringList({ "-1.50", "-0.39%" }));
    // A change the quote stream could not give reads as unknown, never "nan%".
    s.risePercent = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TradePage::headTexts(&s, 2).at(4), QStringLiteral("--%"));
    s.risePercent = -0.39;
    EXPECT_EQ(TradePage::getColor(&s), QColor::fromRgba(TradePage::kFall));
    // The percentage is still -0.39 here, so getting the rise colour shows that the sign of
    // riseNum decides.
    s.riseNum = 2;
    EXPECT_EQ(TradePage::getColor(&s), QColor::fromRgba(TradePage::kRise));
}

} // namespace
