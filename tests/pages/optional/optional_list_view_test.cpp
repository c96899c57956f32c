// The compact watch-list panel offscreen against the peer: rows of the whole list, badges,
// clicks with and without a double-click callback, arrow keys that continue the page's
// selection, header sorting and the empty state.
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "kit/clock.h"
#include "pages/optional/optional_fixture.h"
#include "pages/optional/optional_list_view.h"
#include "widgets/painted_table.h"
#include "widgets/qx_choose_market_btn.h"

namespace {

using namespace optionaltest;

// Adds the compact panel to the session fixture. The panel's callbacks append to the two lists, so
// a test reads what reached the host from their sizes and last entries.
class OptionalListViewTest : public OptionalFixture
{
protected:
    void TearDown() override
    {
        // The panel goes before the base class drops the page and ends the session, because it
        // works on the same watch-list state. The clock is shared by the whole process, so a time
        // fixed by clickRow() must not reach the next test.
        m_view.reset();
        kit::Clock::setSource({});
        OptionalFixture::TearDown();
    }

    // Leaves the logic with its rows and their snapshot in place. The snapshot is awaited only
    // when there are rows, since an empty list sends no such request and the wait would fail.
    OptionalLogic *load(const QString &email = kDemo, int positions = 5)
    {
        OptionalLogic *logic = open(email, positions);
        show(logic);
        if (!logic->state().stockList.isEmpty())
            answered(kTick);
        return logic;
    }

    // Builds and exposes a panel of 300 by 400. A second call destroys the earlier panel, so a
    // pointer from a previous call must not be used afterwards; clickRow() reads m_view and
    // follows the new one.
    OptionalListView *build(bool withDouble)
    {
        OptionalListView::Args args;
        args.onStockClick = [this](const OptionalRow &row) { m_clicks << row; };
        if (withDouble)
            args.onDoubleStockClick = [this](const OptionalRow &row) { m_doubles << row; };
        m_view = std::make_unique<OptionalListView>(args);
        m_view->resize(300, 400);
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        return m_view.get();
    }

    // Fixes the clock before the click, so the gap between two clicks is the difference of their
    // `ms` values and not the speed of the test run.
    void clickRow(qint64 ms, int row)
    {
        kit::Clock::fix(QDateTime::fromMSecsSinceEpoch(ms));
        const QPoint at = m_view->rowRect(row).center().toPoint();
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<OptionalListView> m_view;
    QList<OptionalRow> m_clicks;
    QList<OptionalRow> m_doubles;
};

// Needs no session, since the badge, text and colour functions are static and depend on their
// arguments alone.
TEST(OptionalListViewBadges, MarketBadgesAndFigures)
{
    const struct
    {
        const char *market;
        const char *label;
        QRgb color;
    } cases[] = {
        { "101", "SH", 0xFF4793ED }, { "102", "SZ", 0xFF4793ED }, { "103", "HK", 0xFFE34656 },
        { "104", "US", 0xFF946CDE }, { "105", "US", 0xFF946CDE }, { "106", "US", 0xFF946CDE },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OptionalListView::getMarket(c.market), c.label);
        EXPECT_EQ(OptionalListView::getColor(c.market), QColor::fromRgba(c.color));
    }
    EXPECT_TRUE(OptionalListView::getMarket("107").isEmpty()) << "an unknown market: no badge";
    EXPECT_FALSE(OptionalListView::getColor("").isValid());

    StockInfo s;
    s.riseNum = 0.5;
    s.risePercent = 1.2;
    EXPECT_EQ(OptionalListView::changeText(s), "+1.20%");
    // A rise is red and a fall green. Both figures change sign together here, so the test does not
    // settle which of them picks the colour.
    EXPECT_EQ(OptionalListView::figureColor(s), QColor::fromRgba(0xFFFB5B51));
    s.riseNum = -0.5;
    s.risePercent = -1.2;
    EXPECT_EQ(OptionalListView::changeText(s), "-1.20%");
    EXPECT_EQ(OptionalListView::figureColor(s), QColor::fromRgba(0xFF27BB81));
}

TEST_F(OptionalListViewTest, ClicksWithAndWithoutADoubleClickCallback)
{
    OptionalLogic *logic = load();
    const OptionalState &s = logic->state();
    OptionalListView *view = build(false);
    EXPECT_FALSE(view->emptyState()->isVisible());
    // rowAt() must undo rowRect(), as clickRow() relies on the centre of a row's rectangle hitting
    // that same row.
    EXPECT_EQ(view->rowAt(view->rowRect(2).center()), 2);
    EXPECT_EQ(view->rowRect(1).height(), 50);

    clickRow(10'000, 1);
    ASSERT_EQ(m_clicks.size(), 1);
    EXPECT_EQ(m_clicks.at(0), s.stockAllListMaps.at(1));
    EXPECT_EQ(s.selectedRow, 1);
    clickRow(10'200, 1); // a double click, and no callback for it: nothing
    EXPECT_EQ(m_clicks.size(), 1);
    // This comes only 100 ms after the previous click, so it is the change of row alone that makes
    // it a single click.
    clickRow(10'300, 2); // another row within 500 ms: a click
    EXPECT_EQ(m_clicks.size(), 2);
    // A press, a drag of more than 5 px and a release select nothing.
    const QPoint at = view->rowRect(0).center().toPoint();
    // The pointer moves 8 px on each axis, about 11 px in all, which is past the 5 px limit
    // however the distance is measured.
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QTest::mouseMove(view, at + QPoint(8, 8));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at + QPoint(8, 8));
    EXPECT_EQ(m_clicks.size(), 2);
    EXPECT_EQ(s.selectedRow, 2);

    // With a host callback the double click reaches it, and nothing else.
    m_clicks.clear();
    // The new panel replaces the one `view` points to, so from here on only clickRow() is used.
    build(true);
    clickRow(20'000, 0);
    clickRow(20'100, 0);
    // The click at 20'000 is reported as a single one at once. The click 100 ms later goes to the
    // double-click callback alone, so this count stays at one.
    EXPECT_EQ(m_clicks.size(), 1);
    ASSERT_EQ(m_doubles.size(), 1);
    EXPECT_EQ(m_doubles.at(0), s.stockAllListMaps.at(0));
}

TEST_F(OptionalListViewTest, ArrowKeysContinueFromThePagesSelection)
{
    // The shape is set before load(), so the first list the page receives is already the long one.
    setShape(WatchListShape::Many);
    OptionalLogic *logic = load();
    OptionalState &s = logic->state();
    // The page selects its fourth Hong Kong entry.
    QTest::mouseClick(m_page->tabButton(2), Qt::LeftButton, {}, QPoint(60, 16));
    drainEvents();
    logic->flushUpdates();
    ASSERT_GE(s.stockList.size(), 5);
    m_page->resize(1100, 500);
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    kit::Clock::fix(QDateTime::fromMSecsSinceEpoch(5'000));
    PaintedTable *table = m_page->table();
    QTest::mouseClick(table, Qt::LeftButton, {},
                      QPoint(40, int(table->rowsArea().top() + 3.5 * OptionalState::kRowHeight)));
    ASSERT_EQ(s.selectedRow, 3);

    OptionalListView *view = build(false);
    // The panel and the page share selectedRow. The page chose index 3 within its Hong Kong rows,
    // and the panel takes that number as a place in the full list, so Down lands on index 4 there.
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(m_clicks.size(), 1);
    EXPECT_EQ(m_clicks.at(0), s.stockAllListMaps.at(4)) << "entry five of the full list";
    EXPECT_EQ(s.selectedRow, 4);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(m_clicks.last(), s.stockAllListMaps.at(3));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(m_clicks.size(), 2) << "no Enter action in the panel";
    // Down at the end scrolls the last row into view and goes no further.
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    // The selection stood at 3 before the loop, so 200 presses reach the end of a list of up to
    // 204 rows. A longer reference list would need more presses.
    EXPECT_EQ(s.selectedRow, int(s.stockAllListMaps.size()) - 1);
    // The bottom of the visible area must reach the bottom of the selected row, give or take half
    // a pixel. With rows of 50 px, row 9 ends at 500.
    ASSERT_TRUE(waitUntil([&] {
        return view->verticalOffset() + view->rowsHeight()
            >= s.selectedRow * OptionalListView::kRowHeight + OptionalListView::kRowHeight - 0.5;
    }));
}

TEST_F(OptionalListViewTest, OneEntryKeysAndHeaderSortAndTheEmptyState)
{
    setShape(WatchListShape::Many);
    OptionalLogic *logic = load();
    OptionalListView *view = build(false);
    const double header
        = OptionalListView::kTitleHeight + 1 + OptionalListView::kHeaderHeight / 2.0;
    // The columns share this width in 22 parts, ending at 10, 16 and 22. The middles of the second
    // and third are therefore 13/22 and 19/22, and x = 20 lies well inside the first.
    const double w = view->width() - OptionalListView::kRightLine;
    // Header widths 10 : 6 : 6.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPointF(w * 13 / 22, header).toPoint());
    EXPECT_EQ(logic->state().sortRule, 3) << "最新价";
    QTest::mouseClick(view, Qt::LeftButton, {}, QPointF(w * 19 / 22, header).toPoint());
    EXPECT_EQ(logic->state().sortRule, 7) << "涨跌幅";
    QTest::mouseClick(view, Qt::LeftButton, {}, QPointF(20, header).toPoint());
    EXPECT_EQ(logic->state().sortRule, 1) << "代码";

    // A list of one entry: the arrows do nothing.
    OptionalState &st = logic->state();
    // The state is edited by hand, so the count and the selection have to be brought in line with
    // the shortened list before update().
    st.stockAllListMaps.resize(1);
    st.allCount = 1;
    st.selectedRow = 0;
    logic->update();
    m_clicks.clear();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_TRUE(m_clicks.isEmpty());
    EXPECT_EQ(st.selectedRow, 0);

    setShape(WatchListShape::EmptyGroup);
    reload(logic);
    logic->flushUpdates();
    ASSERT_TRUE(view->emptyState()->isVisible());
    EXPECT_EQ(view->emptyState()->findChild<QLabel *>("optionalEmptyText")->text(), "暂无自选记录");
    // The point where the first row would be drawn belongs to no row once the list is empty.
    EXPECT_EQ(view->rowAt(view->rowRect(0).center()), -1);
}

} // namespace
