// The stock page with the watch list beside it, against the peer: the compact panel in its
// left slot (a click loads the instrument and selects the row, a double click nothing more),
// the order book in its slot following the shown instrument, and the shown instrument's key
// kept on the quote socket through the watch list's subscriptions.
#include <QTest>

#include "kit/clock.h"
#include "pages/optional/optional_fixture.h"
#include "pages/optional/optional_list_view.h"
#include "pages/stock/stock_page.h"
#include "utils/common/app_tool.h"
#include "widgets/qx_stock_gear_market.h"

namespace {

using namespace optionaltest;

class StockWatchListTest : public OptionalFixture
{
protected:
    void TearDown() override
    {
        m_stockPage.reset();
        OptionalFixture::TearDown();
    }

    StockPage *buildStockPage()
    {
        m_stockPage = std::make_unique<StockPage>();
        m_stockPage->resize(1400, 800);
        m_stockPage->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_stockPage.get()));
        return m_stockPage.get();
    }

    std::unique_ptr<StockPage> m_stockPage;
};

TEST_F(StockWatchListTest, PanelAndOrderBookSitInTheirSlots)
{
    OptionalLogic *watch = open();
    StockPage *page = buildStockPage();
    StockLogic *stock = page->logic();
    ASSERT_NE(page->optionalList(), nullptr);
    EXPECT_EQ(page->optionalList()->parentWidget(), page->optionalListSlot());
    ASSERT_NE(page->gearMarket(), nullptr);
    EXPECT_EQ(page->gearMarket()->parentWidget(), page->gearMarketSlot());
    EXPECT_EQ(page->gearMarket()->size(), QSize(320, 270));
    EXPECT_TRUE(page->gearMarket()->bidPrices().isEmpty()) << "no instrument: an empty book";
    EXPECT_EQ(page->gearMarket()->decimals(), 2);
    EXPECT_NEAR(page->optionalListSlot()->width(), page->window()->width() * 0.2, 1);

    // Page 2 shown: the watch list (still empty) is loaded, and its first row offered.
    eventbus().fire(EventPageViewChange { 2, false });
    answered(kList);
    answered(kTick);
    ASSERT_TRUE(waitUntil([&] { return stock->state().stockInfo != nullptr; }));
    OptionalState &s = watch->state();
    ASSERT_EQ(s.allCount, 3);
    OptionalListView *panel = page->optionalList();
    watch->flushUpdates();
    EXPECT_FALSE(panel->emptyState()->isVisible());

    // A click on row 2: the stock page loads it, the row is selected.
    kit::Clock::fix(QDateTime::fromMSecsSinceEpoch(50'000));
    const QPoint row2 = panel->rowRect(2).center().toPoint();
    QTest::mouseClick(panel, Qt::LeftButton, {}, row2);
    EXPECT_EQ(stock->state().stockInfo, s.stockAllListMaps.at(2));
    EXPECT_TRUE(s.stockAllListMaps.at(2)->isSelected);
    EXPECT_FALSE(s.stockAllListMaps.at(0)->isSelected);
    // Its book reaches the order book with the header's redraw.
    const OptionalRow row = s.stockAllListMaps.at(2);
    ASSERT_TRUE(waitUntil([&] {
        return !page->gearMarket()->bidPrices().isEmpty()
            && page->gearMarket()->bidPrices() == row->bidPrices;
    }));
    EXPECT_EQ(page->gearMarket()->decimals(), getFixed(s.stockAllListMaps.at(2)->innerCode));

    // A second click within 500 ms: no double-click action on this page.
    m_jumpPages.clear();
    kit::Clock::fix(QDateTime::fromMSecsSinceEpoch(50'200));
    QTest::mouseClick(panel, Qt::LeftButton, {}, row2);
    drainEvents();
    EXPECT_TRUE(m_jumpPages.isEmpty());
    kit::Clock::setSource({});
}

TEST_F(StockWatchListTest, TheShownInstrumentKeepsItsKeyThroughAnEmptyWatchList)
{
    setShape(WatchListShape::EmptyGroup);
    OptionalLogic *watch = open();
    StockPage *page = buildStockPage();
    const auto shown = m_store.stockListMaps.value(QStringLiteral("600000_XSHG"));
    ASSERT_TRUE(shown);
    eventbus().fire(EventChooseStock { shown, false, false });
    const int lists = m_peer.requestCount(kList);
    eventbus().fire(EventPageViewChange { 2, false });
    // The empty list's reply runs the watch list's subscription, which drops every screen key.
    answered(kList, lists + 1);
    EXPECT_EQ(watch->state().allCount, 0);
    ASSERT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains("600000_XSHG"); }))
        << m_quotes.subscribed().join(',').toStdString();
    testsupport::pause(200);
    EXPECT_TRUE(m_quotes.subscribed().contains("600000_XSHG"));
    EXPECT_TRUE(m_socket->screenRoutingKeys().contains("600000_XSHG"));
    // The last word on the socket for that key is a subscription.
    const auto &subs = m_quotes.subscriptions();
    int last = -1;
    for (int i = 0; i < subs.size(); ++i)
        if (subs[i].stockCode.contains("600000_XSHG"))
            last = i;
    ASSERT_GE(last, 0);
    EXPECT_EQ(subs[last].control, 1);

    // Another subscription later (the page shown again) keeps it too; hidden, it does not.
    eventbus().fire(EventPageViewChange { 0, false });
    eventbus().fire(EventPageViewChange { 2, false });
    answered(kList, lists + 2);
    testsupport::pause(200);
    EXPECT_TRUE(m_quotes.subscribed().contains("600000_XSHG"));
    eventbus().fire(EventPageViewChange { 1, false });
    answered(kList, lists + 3);
    EXPECT_TRUE(waitUntil([&] { return !m_quotes.subscribed().contains("600000_XSHG"); }))
        << "the watch-list page holds the key list alone";
    Q_UNUSED(page);
}

} // namespace
