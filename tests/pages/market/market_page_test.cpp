/*
 * Runs the real market page in a window and checks what a user sees and can do there: columns,
 * cell texts and colours, price flashes, mouse and key input, and the drop-down. Quotes come from
 * the test server through the controller into the shared state, and the table model turns that
 * state into text. The table collects changes, so tests drain the event queue and call
 * flushChanges() before reading a cell or a sweep. Clicks travel the other way, from the table or
 * a tab to the controller.
 */
#include "market_fixture.h"

#include <QTest>

#include "pages/market/market_page.h"
#include "pages/market/market_table_model.h"
#include "widgets/painted_table.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/qx_choose_market_btn.h"
#include "widgets/qx_market_drop_down.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

// The market page inside the test window, over the registered controller (its list view is
// the page's own table).
class MarketPageTest : public MarketFixture
{
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        // The controller is registered before the page is built, because the page takes up the
        // registered one. The short debounce keeps scroll reloads quick in tests.
        auto logic = std::make_unique<MarketLogic>(nullptr, kDebounceMs);
        logic->setSplashState(&m_store);
        m_logic = kit::Registry::instance().put<MarketLogic>(std::move(logic));
        m_page = new MarketPage(&m_window);
        m_page->resize(m_window.size());
        m_window.show();
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        answered(1);
        // Lets the table take in the first snapshot now, so that its changes do not mix with those
        // a test makes.
        m_page->table()->flushChanges();
    }
    void TearDown() override
    {
        kit::Clock::setSource({});
        // The toast manager is shared by the whole program, so a drop-down left open would carry
        // over into the next test. It goes before the page that holds the tab it hangs from.
        PopToastManager::instance()->dissmiss();
        // The page goes before the fixture's own clean-up, while the window and the controller it
        // uses still exist. Deleting it also takes it off its parent window, so it is not deleted
        // twice.
        delete m_page;
        MarketFixture::TearDown();
    }

    PaintedTable *table() const { return m_page->table(); }
    QString shown(qint64 row, int column) const
    {
        return table()->model()->index(int(row), column).data().toString();
    }
    // The vertical middle of a row in widget coordinates, allowing for the scroll offset.
    // Unscrolled, row 4 is at 4.5 * 36.8 = 165.6 below the top of the rows area.
    QPoint rowPoint(qint64 row) const
    {
        return QPoint(
            30, int(table()->rowsArea().top() + (row + 0.5) * 36.8 - table()->verticalOffset()));
    }
    qint64 rowOf(const QString &code) const { return m_logic->state().stockListMaps.indexOf(code); }
    // Pushes a quote and lets the table read it.
    void push(const QString &code, double price, double change)
    {
        // The code must belong to the market now shown, and the price must differ from the row's
        // current one; otherwise the wait below ends before the push has arrived.
        m_quotes.sendQuote(quote(code, price, change));
        const qint64 row = rowOf(code);
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return m_logic->state().stockAt(row)->lastPrice == price; }));
        drainEvents();
        table()->flushChanges();
    }

    // Owned by the registry; this pointer is just for access.
    MarketLogic *m_logic = nullptr;
    MarketPage *m_page = nullptr;
};

TEST_F(MarketPageTest, ShowsTheTableOfTheMarketWithItsColumns)
{
    EXPECT_EQ(m_page->logic(), m_logic);
    EXPECT_EQ(table()->model()->rowCount(), m_logic->state().rowCount);
    ASSERT_EQ(table()->columns().size(), 19);
    int width = 0;
    for (const PaintedColumn &c : table()->columns())
        width += c.width;
    EXPECT_EQ(width, 1872);
    EXPECT_EQ(table()->columns()[15].title, QStringLiteral("涨停"));
    EXPECT_EQ(shown(0, 0), QStringLiteral("1"));
    EXPECT_FALSE(shown(0, 18).isEmpty()) << "the snapshot's quote time";
    EXPECT_TRUE(table()->hasFocus());

    // Hong Kong: no limit columns; the market and time stay under their titles.
    m_page->tabButton(1)->args().onTap();
    answered(2);
    ASSERT_EQ(table()->columns().size(), 17);
    // Columns keep their numbers when others are left out. Without the limit columns 15 and 16,
    // position 15 of the header shows column 17, so cells are still read with the old number.
    EXPECT_EQ(table()->columns()[15].column, 17);
    EXPECT_EQ(table()->model()->rowCount(), m_store.hkStockListMaps.size());
    EXPECT_EQ(shown(0, 17), QStringLiteral("香港"));
}

// Checks the formatting rules on a row built by hand, without the network. Column numbers are
// those of the full table, and the row argument matters for the running number in column 0: row 4
// reads "5".
TEST_F(MarketPageTest, CellTextsAndColours)
{
    StockInfo s;
    s.innerCode = QStringLiteral("600000_XSHG");
    s.type = 3;
    s.riseNum = 0.5;
    s.risePercent = 1.2;
    s.preClosingPrice = 10;
    s.bidPrices = { 10.5 };
    s.askPrices = {};
    s.totalQty = 123456789;
    MarketTableModel model(&m_logic->state());
    const QColor rise(0xFFFB5B51), fall(0xFF27BB81);
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 4, nullptr), QStringLiteral("+0.50"));
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 5, nullptr), QStringLiteral("+1.20%"));
    EXPECT_EQ(model.cellColor(s, 4, "+0.50"), rise);
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 6, nullptr), QStringLiteral("10.50"));
    // A bid is coloured against the previous close: 10.5 is above 10, so it takes the rising
    // colour.
    EXPECT_EQ(model.cellColor(s, 6, "10.50"), rise);
    // The list of ask prices is empty, and a missing price reads as dashes, not as zero.
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 8, nullptr), QStringLiteral("--"));
    // Large quantities are cut to two decimals of a unit: 123456789 / 100000000 gives 1.23, and
    // 150000 / 10000 below gives 15.00. 99999 is still written out in full with a thousands
    // separator.
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 10, nullptr), QStringLiteral("1.23亿"));
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 0, nullptr), QStringLiteral("5"));
    s.totalQty = 150000;
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 10, nullptr), QStringLiteral("15.00万"));
    s.totalQty = 99999;
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 10, nullptr), QStringLiteral("99,999"));
    s.riseNum = -0.5;
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 4, nullptr), QStringLiteral("-0.50"));
    EXPECT_EQ(model.cellColor(s, 4, "-0.50"), fall);
    s.riseNum = 0;
    s.risePercent = 0;
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 4, nullptr), QStringLiteral("0.00"));
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 5, nullptr), QStringLiteral("0.00%"));
    EXPECT_NE(model.cellColor(s, 5, "0.00%"), rise);
    s.lastPrice = std::nan("");
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 3, nullptr), QStringLiteral("--"));
    s.type = 2;
    // For other stock types the limit column is left blank, which differs from the dashes of a
    // missing value.
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 15, nullptr), QString()) << "A-share rows only";
    s.innerCode = QStringLiteral("00700_XHKG");
    s.marketNo = QStringLiteral("103");
    s.lastPrice = 0;
    EXPECT_EQ(MarketTableModel::cellText(s, 4, 3, nullptr), QStringLiteral("--")) << "no price";
}

// A flash should mark a change between two real values. The starting text decides: dashes, "0.00"
// and "0.00%" count as nothing to change from, while Hong Kong's three-decimal "0.000" does not,
// so the change column sweeps there.
TEST_F(MarketPageTest, AFirstPriceAfterNoneDoesNotFlashWhileAHongKongChangeFromZeroDoes)
{
    useTestClock(QDateTime::currentMSecsSinceEpoch());
    // Puts a row on screen with no price (a last price of 0 is none) and no change yet; any
    // sweep that started has ended.
    const auto showZero = [&](qint64 row, const QString &expected) {
        auto stock = m_logic->state().stockAt(row);
        stock->lastPrice = 0;
        stock->riseNum = 0;
        stock->risePercent = 0;
        // The row was edited behind the controller's back, so the table has to be told to read it
        // again.
        m_logic->update({ MarketLogic::itemId(row) });
        drainEvents();
        table()->flushChanges();
        // Moves the test clock on two seconds and ticks once, which ends any sweep that this reset
        // started itself.
        m_now += 2000;
        table()->animation().tick();
        ASSERT_EQ(shown(row, 3), QStringLiteral("--"));
        ASSERT_EQ(shown(row, 4), expected);
        ASSERT_FALSE(table()->animation().isSweeping(PaintedTable::cellKey(row, 3)));
    };

    // An A-share row going from no price and a change of "0.00" to its first price.
    const qint64 aRow = 1;
    showZero(aRow, QStringLiteral("0.00"));
    push(m_logic->state().stockListMaps.at(aRow).first, 12.35, 0.1);
    EXPECT_EQ(shown(aRow, 3), QStringLiteral("12.35"));
    EXPECT_FALSE(table()->animation().isSweeping(PaintedTable::cellKey(aRow, 3)));
    EXPECT_FALSE(table()->animation().isSweeping(PaintedTable::cellKey(aRow, 4)));

    // A Hong Kong row going from no price and a change of "0.000".
    m_page->tabButton(1)->args().onTap();
    answered(2);
    // Three frames since the start: the A-share subscribe, its unsubscribe and the Hong Kong
    // subscribe. After them the row pushed below is subscribed.
    subscriptions(3);
    drainEvents();
    table()->flushChanges();
    showZero(0, QStringLiteral("0.000"));
    push(m_logic->state().stockListMaps.at(0).first, 321.4, 2.2);
    EXPECT_EQ(shown(0, 3), QStringLiteral("321.400"));
    EXPECT_FALSE(table()->animation().isSweeping(PaintedTable::cellKey(0, 3)));
    EXPECT_TRUE(table()->animation().isSweeping(PaintedTable::cellKey(0, 4)))
        << "the change column left 0.000";
    EXPECT_FALSE(table()->animation().isSweeping(PaintedTable::cellKey(0, 5)))
        << "the change rate left 0.00%, which never flashes";
}

TEST_F(MarketPageTest, ClicksAndKeysOnRowsSelectAndOpenTheStockPage)
{
    // With a fixed clock the gap between the two clicks is exactly the 300 ms added below, under
    // the 500 ms limit, however slowly the test runs.
    useTestClock(1765700000000);
    QTest::mouseClick(table(), Qt::LeftButton, {}, rowPoint(4));
    drainEvents();
    table()->flushChanges();
    EXPECT_EQ(m_logic->state().selectedRow, 4);
    EXPECT_TRUE(table()->model()->index(4, 0).data(PaintedTable::SelectedRole).toBool());

    m_now += 300;
    QTest::mouseClick(table(), Qt::LeftButton, {}, rowPoint(4));
    drainEvents();
    // Exactly one jump to page 2, so the first click alone opened nothing.
    EXPECT_EQ(m_jumps, QList<int> { 2 });
    ASSERT_EQ(m_chosenStocks.size(), 1);
    EXPECT_EQ(m_chosenStocks[0], m_logic->state().stockAt(4));

    m_jumps.clear();
    QTest::keyClick(table(), Qt::Key_Down);
    EXPECT_EQ(m_logic->state().selectedRow, 5);
    QTest::keyClick(table(), Qt::Key_F5);
    QTest::keyClick(table(), Qt::Key_Return);
    drainEvents();
    // F5 and Enter open the page once each, and Down adds no jump.
    EXPECT_EQ(m_jumps, (QList<int> { 2, 2 }));
    EXPECT_EQ(m_chosenStocks.last(), m_logic->state().stockAt(5));
}

// Follows the list from the click on the tab's arrow to the chosen market. The controller's state,
// the tab's own arguments and the layer on screen must agree both while it is open and after it
// closes.
TEST_F(MarketPageTest, TheDropDownOpensUnderItsTabAndPicksAMarket)
{
    QxChooseMarketBtn *tab = m_page->tabButton(2);
    QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(40, 16));
    EXPECT_FALSE(PopToastManager::instance()->isShowing()) << "the title does not open it";
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->arrowRect().center());
    drainEvents();
    ASSERT_TRUE(PopToastManager::instance()->isShowing());
    EXPECT_TRUE(m_logic->state().marketBtn[2].isDropDownOpen);
    EXPECT_TRUE(tab->args().isOpen);
    auto *list = PopToastManager::instance()->currentLayer()->findChild<QxMarketDropDown *>();
    ASSERT_NE(list, nullptr);
    // Four entries of 30 pixels each make the height of 120.
    EXPECT_EQ(list->size(), QSize(150, 120));
    const QPoint listAt = list->mapTo(&m_window, QPoint(0, 0));
    EXPECT_EQ(listAt, PopToastManager::anchorOf(tab) + QPoint(0, 32));

    // A y of 100 falls in the fourth entry, index 3, which covers 90 to 120.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(40, 3 * 30 + 10)); // 纳斯达克
    answered(2);
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    EXPECT_EQ(m_logic->state().marketCode, 106);
    EXPECT_EQ(lastBusinType(), 6);
    EXPECT_EQ(tab->args().title, QStringLiteral("纳斯达克"));
    EXPECT_TRUE(tab->args().isSelected);
    EXPECT_FALSE(tab->args().isOpen);
    EXPECT_EQ(table()->model()->rowCount(), m_store.naStockListMaps.size());
}

// With no rows the table must still answer questions about its geometry: an empty visible range,
// and -1 for the point where row 0 would have been.
TEST_F(MarketPageTest, AnEmptyMarketShowsNoRows)
{
    m_store.hkStockListMaps.clear();
    m_page->tabButton(1)->args().onTap();
    answered(2);
    EXPECT_EQ(table()->model()->rowCount(), 0);
    EXPECT_EQ(table()->visibleRows(), (std::pair<qint64, qint64> { 0, 0 }));
    EXPECT_EQ(table()->rowAt(rowPoint(0)), -1);
    EXPECT_EQ(table()->columns().size(), 17) << "the header stays";
}

} // namespace
