// The trade page's tables in the main window as the terminal composes it, for a user with every
// tab: a controller replaces its list at once and redraws on the next turn of the event loop, so
// a table drawn in between must draw only rows it holds, never a row past the end of the new
// list; the redraw then shows the new list.
#include <QAbstractItemView>
#include <QTest>

#include "algo_modes.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/trade/history/history_table.h"
#include "pages/trade/history/order_deal_history_page.h"
#include "pages/trade/history/order_hz_record_page.h"
#include "pages/trade/history/order_record_history_page.h"
#include "pages/trade/history/trade_history_page.h"
#include "pages/trade/option/option_history_page.h"
#include "pages/trade/option/option_table.h"
#include "pages/trade/option/option_trade_page.h"
#include "pages/trade/order_list/trade_order_list_model.h"
#include "pages/trade/order_list/trade_order_list_page.h"
#include "pages/trade/pool/trade_pool_page.h"
#include "pages/trade/trade_page.h"
#include "trade_page_fixture.h"

namespace {

class TradeTablesRows : public TradePageFixture
{
protected:
    void SetUp() override
    {
        TradePageFixture::SetUp();
        if (HasFatalFailure())
            return;
        startTrade(peer::AlgoModes::email());
        storeTradeLogin(peer::AlgoModes::email());
        if (HasFatalFailure())
            return;
        showTradeInMain(m_main, m_page);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return st().isVisible && st().listType.size() == 5; }));
        settle(0);
    }
    void TearDown() override
    {
        m_main.reset();
        TradePageFixture::TearDown();
    }

    // Brings a tab (by its place in the tab row) to the front and lets its load land.
    void showTab(int index)
    {
        m_logic->changeListType(index);
        m_logic->flushUpdates();
        settle(0);
    }
    template <class Page> Page *shown()
    {
        Page *page = m_main->findChild<Page *>();
        return page && page->isVisible() ? page : nullptr;
    }

    // Gives `list` three rows made by `make` and shows them; then replaces it with one row and
    // with none, each time drawing `table` before the queued redraw and reading the rows it
    // shows after it.
    template <class Row>
    void shrinkBeforeTheRedraw(kit::Logic *logic, const QStringList &ids, QList<Row> &list,
                               QAbstractItemView *table, const std::function<int()> &rowsShown,
                               const std::function<Row()> &make)
    {
        ASSERT_TRUE(logic && table);
        ASSERT_TRUE(table->isVisible());
        list = QList<Row> { make(), make(), make() };
        logic->update(ids);
        logic->flushUpdates();
        ASSERT_EQ(rowsShown(), 3);
        for (int left : { 1, 0 }) {
            SCOPED_TRACE(left);
            // A new list holding exactly what it has, so a read past its end leaves it.
            list = left == 1 ? QList<Row> { make() } : QList<Row>();
            logic->update(ids);
            const QImage drawn = table->viewport()->grab().toImage();
            EXPECT_FALSE(drawn.isNull());
            logic->flushUpdates();
            EXPECT_EQ(rowsShown(), left);
            EXPECT_FALSE(table->viewport()->grab().toImage().isNull());
        }
    }

    std::unique_ptr<MainPage> m_main;
    TradePage *m_page = nullptr;
};

TEST_F(TradeTablesRows, AListReplacedByAShorterOrEmptyOneIsNeverReadPastItsEnd)
{
    {
        SCOPED_TRACE("orders");
        showTab(1);
        auto *orders = shown<TradeOrderListPage>();
        ASSERT_TRUE(orders);
        shrinkBeforeTheRedraw<TradeOrderListState::Row>(
            orders->logic(), {}, orders->logic()->state().showList, orders->table(),
            [orders] { return orders->model()->rowCount(); },
            [] { return std::make_shared<StockOrderListInfo>(); });
    }
    {
        SCOPED_TRACE("lending pool");
        showTab(4);
        auto *pool = shown<TradePoolPage>();
        ASSERT_TRUE(pool);
        shrinkBeforeTheRedraw<TradePoolList>(
            pool->logic(), {}, pool->logic()->state().poolList, pool->table(),
            [pool] { return pool->table()->rowCountShown(); }, [] { return TradePoolList(); });
    }
    showTab(3);
    auto *history = shown<TradeHistoryPage>();
    ASSERT_TRUE(history);
    // 成交记录, 成交汇总 and 委托记录.
    {
        SCOPED_TRACE("deals");
        history->logic()->changeHistoryListType(0);
        settle(0);
        auto *deals = shown<OrderDealHistoryPage>();
        ASSERT_TRUE(deals);
        shrinkBeforeTheRedraw<StockOrderDealInfo>(
            deals->logic(), {}, deals->logic()->state().dealList, deals->table(),
            [deals] { return deals->table()->rowCountShown(); },
            [] { return StockOrderDealInfo(); });
    }
    {
        SCOPED_TRACE("summaries");
        history->logic()->changeHistoryListType(1);
        settle(0);
        auto *summaries = shown<OrderHzRecordPage>();
        ASSERT_TRUE(summaries);
        shrinkBeforeTheRedraw<StockHzInfoModel>(
            summaries->logic(), {}, summaries->logic()->state().hzList, summaries->table(),
            [summaries] { return summaries->table()->rowCountShown(); },
            [] { return StockHzInfoModel(); });
    }
    {
        SCOPED_TRACE("order records");
        history->logic()->changeHistoryListType(2);
        settle(0);
        auto *records = shown<OrderRecordHistoryPage>();
        ASSERT_TRUE(records);
        shrinkBeforeTheRedraw<StockOrderListInfo>(
            records->logic(), {}, records->logic()->state().orderList, records->table(),
            [records] { return records->table()->rowCountShown(); },
            [] { return StockOrderListInfo(); });
    }
    // The option contracts, current and past.
    m_logic->changeTopType(1);
    m_logic->flushUpdates();
    settle(0);
    {
        SCOPED_TRACE("current options");
        m_logic->changeOptionListType(0);
        m_logic->flushUpdates();
        settle(0);
        auto *current = shown<OptionTradePage>();
        ASSERT_TRUE(current);
        auto *main = kit::Registry::instance().find<MainLogic>();
        ASSERT_TRUE(main);
        shrinkBeforeTheRedraw<TradeOptionModel>(
            main, { QStringLiteral("OptionList") }, main->state().optionList, current->table(),
            [current] { return current->table()->rowCountShown(); },
            [] { return TradeOptionModel(); });
    }
    {
        SCOPED_TRACE("past options");
        m_logic->changeOptionListType(1);
        m_logic->flushUpdates();
        settle(0);
        auto *past = shown<OptionHistoryPage>();
        ASSERT_TRUE(past);
        shrinkBeforeTheRedraw<TradeOptionModel>(
            past->logic(), {}, past->logic()->state().historyList, past->table(),
            [past] { return past->table()->rowCountShown(); }, [] { return TradeOptionModel(); });
    }
}

} // namespace
