// The trade page's bottom tabs in the main window of a user with every tab (algorithmic orders
// and the lending pool) and a logged-in securities account: a tab that loads asks for nothing
// until the trade page and that tab are shown, then loads once; a lending-quota push reloads
// the pool only once its tab has been shown.
#include <algorithm>

#include <QStackedWidget>
#include <QTest>

#include "algo_modes.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/trade/algo/view/trade_algorithm_page.h"
#include "pages/trade/history/trade_history_page.h"
#include "pages/trade/order_list/trade_order_list_page.h"
#include "pages/trade/order_test_support.h"
#include "pages/trade/pool/trade_pool_page.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/trade_page.h"
#include "services/api/trade_info_api.h"
#include "trade_page_fixture.h"
#include "widgets/keep_alive_page.h"

namespace {

class TradeTabsFirstShow : public TradePageFixture
{
protected:
    void SetUp() override
    {
        TradePageFixture::SetUp();
        if (HasFatalFailure())
            return;
        ordertest::useChinese();
        startTrade(peer::AlgoModes::email());
        storeTradeLogin(peer::AlgoModes::email());
        if (HasFatalFailure())
            return;

        m_main = std::make_unique<MainPage>();
        m_main->resize(1400, 860);
        m_main->show();
        m_page = m_main->findChild<TradePage *>();
        ASSERT_TRUE(m_page);
        // The session's own start-up loads have landed.
        answered(kPositions);
        ASSERT_TRUE(waitFor([&] { return st().listType.size() == 5; }));
        settle(300);
    }
    void TearDown() override
    {
        m_main.reset();
        TradePageFixture::TearDown();
    }

    struct Tab
    {
        int index;
        QString path;
    };
    // The tabs that load, by their place in the tab row, with the path of their first load.
    static QList<Tab> loadingTabs()
    {
        return { { 1, TradeInfoApi::ordersPath },
                 { 2, TradeInfoApi::algoListPath },
                 { 3, TradeInfoApi::dealsPath },
                 { 4, TradeInfoApi::poolPath } };
    }
    // The deals are also read, without a date range, by the positions' reload when a position
    // traded today: only the history tab's query (it carries its start date) counts as its load.
    int loads(const QString &path) const
    {
        if (path != TradeInfoApi::dealsPath)
            return m_peer.requestCount(path);
        const QList<PeerRequest> sent = m_peer.requestsTo(path);
        return int(std::count_if(sent.begin(), sent.end(), [](const PeerRequest &request) {
            return !request.json.value(QStringLiteral("startDate")).toString().isEmpty();
        }));
    }

    void openTradePage()
    {
        SideNavigation *rail = m_main->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->itemRect(TradeLogic::kPage).center());
        ASSERT_TRUE(waitFor([&] { return st().isVisible; }));
        settle();
    }
    void showTab(int index)
    {
        m_logic->changeListType(index);
        m_logic->flushUpdates();
        settle();
    }
    QWidget *shownTabPage() const
    {
        auto *kept = qobject_cast<KeepAlivePage *>(m_page->tabPages()->currentWidget());
        return kept ? kept->page() : nullptr;
    }

    std::unique_ptr<MainPage> m_main;
    TradePage *m_page = nullptr;
};

TEST_F(TradeTabsFirstShow, NoTabLoadsBeforeItIsShownAndEachLoadsOnceWhenFirstShown)
{
    for (const Tab &tab : loadingTabs())
        EXPECT_EQ(loads(tab.path), 0) << "at login: " << tab.path.toStdString();
    EXPECT_FALSE(m_toasts.contains(QStringLiteral("暂无数据"))) << m_toasts.join('|').toStdString();
    EXPECT_FALSE(m_page->findChild<TradePoolPage *>());
    EXPECT_FALSE(m_page->findChild<TradeHistoryPage *>());
    EXPECT_FALSE(m_page->findChild<TradeAlgorithmPage *>());
    EXPECT_FALSE(m_page->findChild<TradeOrderListPage *>());

    // A lending-quota push before the pool was ever shown reloads nothing.
    eventbus().fire(EventRQChange {});
    settle();
    EXPECT_EQ(loads(TradeInfoApi::poolPath), 0);

    // The trade page opens on the positions tab: still no other tab loads.
    openTradePage();
    EXPECT_TRUE(qobject_cast<TradePositionPage *>(shownTabPage()));
    for (const Tab &tab : loadingTabs())
        EXPECT_EQ(loads(tab.path), 0) << "trade page shown: " << tab.path.toStdString();

    for (const Tab &tab : loadingTabs()) {
        showTab(tab.index);
        ASSERT_TRUE(shownTabPage()) << tab.path.toStdString();
        ASSERT_TRUE(waitFor([&] { return loads(tab.path) >= 1; })) << tab.path.toStdString();
        settle();
        EXPECT_EQ(loads(tab.path), 1) << tab.path.toStdString();
    }
    // Back and forth: the pages stay, nothing loads again.
    QWidget *pool = shownTabPage();
    showTab(0);
    showTab(4);
    EXPECT_EQ(shownTabPage(), pool);
    for (const Tab &tab : loadingTabs())
        EXPECT_EQ(loads(tab.path), 1) << "again: " << tab.path.toStdString();

    // Once shown, the pool reloads on a push even while another tab is in front.
    showTab(0);
    eventbus().fire(EventRQChange {});
    ASSERT_TRUE(waitFor([&] { return loads(TradeInfoApi::poolPath) == 2; }));
}

TEST_F(TradeTabsFirstShow, TheOrdersTabFirstShownFromAnAlgorithmicOrderIsFilteredByIt)
{
    openTradePage();
    showTab(2);
    auto *algo = qobject_cast<TradeAlgorithmPage *>(shownTabPage());
    ASSERT_TRUE(algo);
    ASSERT_TRUE(waitFor([&] { return !algo->rows().isEmpty(); }));
    ASSERT_EQ(loads(TradeInfoApi::ordersPath), 0);
    const auto &rows = algo->logic()->state().algoList;
    int i = 0;
    while (i < rows.size() && !rows.at(i)->uid)
        ++i;
    ASSERT_LT(i, rows.size());
    const qint64 uid = *rows.at(i)->uid;
    eventbus().fire(EventSkipToOrderPage { uid });
    ASSERT_TRUE(waitFor([&] { return loads(TradeInfoApi::ordersPath) == 1; }));
    settle();
    EXPECT_EQ(m_peer.lastRequest(TradeInfoApi::ordersPath).json.value("algoId").toInteger(), uid);
    EXPECT_TRUE(qobject_cast<TradeOrderListPage *>(shownTabPage()));
}

} // namespace
