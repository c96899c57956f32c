// The watch-list page as a widget offscreen, against the peer: tabs, the 19-column table with
// tappable header cells, the empty state, and pointer and key input on the rows.
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "kit/clock.h"
#include "pages/optional/optional_fixture.h"
#include "pages/optional/optional_table_model.h"
#include "utils/common/app_tool.h"
#include "widgets/painted_table.h"
#include "widgets/qx_choose_market_btn.h"

namespace {

using namespace optionaltest;

class OptionalPageTest : public OptionalFixture
{
protected:
    void TearDown() override
    {
        kit::Clock::setSource({});
        AppTool::setInstrumentLookup({});
        OptionalFixture::TearDown();
    }

    // Logs in, shows the page in a window and waits for the list and its snapshot.
    OptionalLogic *openShown(const QString &email = kDemo, int positions = 5)
    {
        OptionalLogic *logic = open(email, positions);
        m_page->resize(1100, 500);
        m_page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        show(logic);
        if (!logic->state().stockList.isEmpty())
            answered(kTick);
        settle(logic);
        return logic;
    }

    void settle(OptionalLogic *logic)
    {
        drainEvents();
        logic->flushUpdates();
        table()->flushChanges();
    }

    PaintedTable *table() const { return m_page->table(); }
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    QPointF rowPoint(int row) const
    {
        return { 40, table()->rowsArea().top() + (row + 0.5) * OptionalState::kRowHeight };
    }

    // Raw pointer events with the left button held, positions in the table's coordinates.
    void pointer(QEvent::Type type, QPointF local)
    {
        const QPointF scene = table()->mapTo(table()->window(), local.toPoint());
        QMouseEvent event(type, local, scene, table()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(table(), &event);
    }
    void clickAt(qint64 ms, QPointF local)
    {
        kit::Clock::fix(QDateTime::fromMSecsSinceEpoch(ms));
        pointer(QEvent::MouseButtonPress, local);
        pointer(QEvent::MouseButtonRelease, local);
    }
};

TEST_F(OptionalPageTest, TabsHeaderRowsAndTheEmptyState)
{
    OptionalLogic *logic = openShown();
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_FALSE(m_page->emptyState()->isVisible());
    ASSERT_EQ(table()->columns().size(), 19);
    EXPECT_EQ(table()->columns().at(3).title, "最新价");
    EXPECT_EQ(table()->columns().at(18).width, 190);
    EXPECT_EQ(table()->contentWidth(), 1872);
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "00700");
    EXPECT_EQ(cell(2, 1), "AAPL");

    const QStringList titles { "全部", "沪深", "港股", "美股" };
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(m_page->tabButton(i), nullptr);
        EXPECT_EQ(m_page->tabButton(i)->args().title, titles[i]);
        EXPECT_EQ(m_page->tabButton(i)->args().isSelected, i == 0);
        EXPECT_FALSE(m_page->tabButton(i)->args().hasDropDown);
    }
    // A tab shows its market: rows, selected flag, one row each.
    const struct
    {
        int tab;
        const char *code;
    } tabs[] = { { 2, "00700" }, { 3, "AAPL" }, { 1, "600000" } };
    const int ticks = m_peer.requestCount(kTick);
    for (const auto &t : tabs) {
        QTest::mouseClick(m_page->tabButton(t.tab), Qt::LeftButton, {}, QPoint(60, 16));
        settle(logic);
        EXPECT_TRUE(m_page->tabButton(t.tab)->args().isSelected) << t.tab;
        ASSERT_EQ(table()->model()->rowCount(), 1) << t.tab;
        EXPECT_EQ(cell(0, 1), t.code);
    }
    EXPECT_EQ(m_peer.requestCount(kTick), ticks) << "a tab change sends nothing";

    // An empty list: the picture and its text over the rows area; header and strip stay.
    setShape(WatchListShape::EmptyGroup);
    reload(logic);
    settle(logic);
    EXPECT_EQ(table()->model()->rowCount(), 0);
    ASSERT_TRUE(m_page->emptyState()->isVisible());
    auto *text = m_page->emptyState()->findChild<QLabel *>("optionalEmptyText");
    auto *picture = m_page->emptyState()->findChild<QLabel *>("optionalEmptyPicture");
    ASSERT_TRUE(text && picture);
    EXPECT_EQ(text->text(), "暂无自选记录");
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(m_page->emptyState()->geometry(), table()->rowsArea().toRect());
    EXPECT_EQ(table()->columns().size(), 19);
}

TEST_F(OptionalPageTest, CellTextsShowMissingLevelsAsZeroAndMissingLimitsAsDashes)
{
    OptionalLogic *logic = openShown();
    const OptionalState &s = logic->state();
    // Decimals and market names from the reference store, as the start-up screen files them.
    AppTool::setInstrumentLookup(
        [this](const QString &code) -> std::optional<AppTool::InstrumentKind> {
            const auto stock = m_store.stockListMaps.value(code);
            if (!stock)
                return std::nullopt;
            return AppTool::InstrumentKind { stock->stockType.value_or(0), stock->marketNo };
        });
    StockMarketInfo hkMarket;
    hkMarket.id = QStringLiteral("103");
    hkMarket.name = QStringLiteral("港股市场");
    m_store.marketMaps.insertIfAbsent(hkMarket.id, hkMarket);
    StockInfo hk = *s.stockList.at(0); // 00700, 3 decimals
    StockInfo us = *s.stockList.at(2); // AAPL, 2 decimals
    hk.bidPrices.clear();
    hk.bidQtys.clear();
    hk.askPrices.clear();
    hk.askQtys.clear();
    hk.limitUpPrice = 0;
    hk.limitDownPrice = 0;
    hk.totalQty.reset();
    hk.marketNo = QStringLiteral("999");
    us.limitUpPrice = 200.5;
    us.limitDownPrice = 150;
    us.bidQtys = { 100001 };
    const struct
    {
        const StockInfo *stock;
        int column;
        const char *text;
    } cases[] = {
        { &hk, 6, "0.000" },   { &hk, 7, "0" },       { &hk, 8, "0.000" },   { &hk, 9, "0" },
        { &hk, 10, "0" },      { &hk, 15, "--" },     { &hk, 16, "--" },     { &hk, 17, "--" },
        { &us, 15, "200.50" }, { &us, 16, "150.00" }, { &us, 7, "10.00万" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(OptionalTableModel::cellText(*c.stock, 0, c.column, s.splash), c.text)
            << c.stock->code.toStdString() << " column " << c.column;
    // The market name of a known market.
    EXPECT_EQ(OptionalTableModel::cellText(*s.stockList.at(0), 0, 17, s.splash), "港股市场");
    AppTool::setInstrumentLookup({});
    // Colours: missing limits are never coloured; a limit up is red, a limit down green.
    const OptionalTableModel &model = *m_page->model();
    EXPECT_EQ(model.cellColor(us, 15, "200.50"), QColor::fromRgba(0xFFFB5B51));
    EXPECT_EQ(model.cellColor(us, 16, "150.00"), QColor::fromRgba(0xFF27BB81));
    EXPECT_NE(model.cellColor(hk, 15, "--"), QColor::fromRgba(0xFFFB5B51));
}

TEST_F(OptionalPageTest, EveryHeaderCellSortsByItsColumn)
{
    OptionalLogic *logic = openShown();
    const double header = PaintedTable::kHeaderHeight / 2.0;
    // Left edges: 序号 0, 代码 60, 名称 130, 最新价 242.
    const auto tap = [&](double x) {
        QTest::mouseClick(table(), Qt::LeftButton, {}, QPointF(x, header).toPoint());
        settle(logic);
        return logic->state().sortRule;
    };
    EXPECT_EQ(tap(250), 3);
    EXPECT_EQ(tap(250), 4);
    EXPECT_EQ(tap(250), 0);
    EXPECT_EQ(tap(150), 1) << "名称 sorts by code";
    EXPECT_EQ(tap(10), 2) << "序号 continues the code cycle";
    // Far columns, reached by scrolling sideways: 更新时间 acts as 代码.
    table()->setHorizontalOffset(table()->maxHorizontalOffset());
    EXPECT_EQ(tap(table()->width() - 20), 0);
    EXPECT_EQ(tap(table()->width() - 20), 1);
    // The table shows the new order.
    EXPECT_EQ(cell(0, 1), "AAPL");
}

TEST_F(OptionalPageTest, PointerAndKeysSelectAndOpen)
{
    OptionalLogic *logic = openShown();
    const OptionalState &s = logic->state();
    m_jumpPages.clear();
    const struct
    {
        qint64 ms;
        int row;
        int selected; // selected row after the release
        int jumps; // stock page openings so far
    } cases[] = {
        { 10'000, 1, 1, 0 }, // a click selects
        { 10'499, 1, 1, 1 }, // again within 499 ms: opens
        { 10'999, 1, 1, 1 }, // 500 ms after: a click
        { 11'100, 2, 2, 1 }, // another row within 500 ms: selects only
    };
    for (const auto &c : cases) {
        clickAt(c.ms, rowPoint(c.row));
        settle(logic);
        EXPECT_EQ(s.selectedRow, c.selected) << c.ms;
        EXPECT_TRUE(s.stockList.at(c.selected)->isSelected) << c.ms;
        ASSERT_TRUE(waitUntil([&] { return m_jumpPages.size() == c.jumps; })) << c.ms;
    }
    EXPECT_EQ(m_choices.last().stock, s.stockList.at(1));

    // A drag of more than 5 px from the origin selects nothing; a move that keeps the distance
    // within 5 px still clicks.
    kit::Clock::fix(QDateTime::fromMSecsSinceEpoch(20'000));
    pointer(QEvent::MouseButtonPress, rowPoint(0));
    pointer(QEvent::MouseMove, rowPoint(0) + QPointF(6, 6));
    pointer(QEvent::MouseButtonRelease, rowPoint(0) + QPointF(6, 6));
    settle(logic);
    EXPECT_EQ(s.selectedRow, 2);
    EXPECT_FALSE(s.stockList.at(0)->isSelected);
    const QPointF scene = table()->mapTo(table()->window(), rowPoint(0).toPoint());
    // Perpendicular to the origin's direction the distance barely changes.
    const QPointF side = QPointF(-scene.y(), scene.x()) / std::hypot(scene.x(), scene.y()) * 4;
    pointer(QEvent::MouseButtonPress, rowPoint(0));
    pointer(QEvent::MouseMove, rowPoint(0) + side);
    pointer(QEvent::MouseButtonRelease, rowPoint(0) + side);
    settle(logic);
    EXPECT_EQ(s.selectedRow, 0);

    // Keys on the table: Down moves, F5 and Enter open.
    QTest::keyClick(table(), Qt::Key_Down);
    settle(logic);
    EXPECT_EQ(s.selectedRow, 1);
    const int jumps = int(m_jumpPages.size());
    QTest::keyClick(table(), Qt::Key_F5);
    QTest::keyClick(table(), Qt::Key_Enter);
    ASSERT_TRUE(waitUntil([&] { return m_jumpPages.size() == jumps + 2; }));

    // A held key reaches the rows as the repeats it is: a held arrow keeps moving, a held
    // Enter opens once.
    const auto repeat = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(table(), &event);
        settle(logic);
    };
    repeat(Qt::Key_Down);
    EXPECT_EQ(s.selectedRow, 2);
    repeat(Qt::Key_Up);
    repeat(Qt::Key_Up);
    EXPECT_EQ(s.selectedRow, 0);
    repeat(Qt::Key_Return);
    repeat(Qt::Key_Enter);
    repeat(Qt::Key_F5);
    // A fresh press opens once more; whatever the repeats opened would have come before it.
    QTest::keyClick(table(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return m_jumpPages.size() >= jumps + 3; }));
    drainEvents();
    EXPECT_EQ(m_jumpPages.size(), jumps + 3) << "a repeat opened the stock page";
    EXPECT_EQ(m_choices.last().stock, s.stockList.at(0));
}

TEST_F(OptionalPageTest, RowsPastTheHundredthScrollSidewaysWithTheHeader)
{
    setShape(WatchListShape::Many);
    OptionalLogic *logic = openShown();
    ASSERT_GT(table()->model()->rowCount(), 101);
    table()->setHorizontalOffset(300);
    table()->setVerticalOffset(table()->maxVerticalOffset());
    settle(logic);
    const auto [first, last] = table()->visibleRows();
    ASSERT_GT(last - 1, 100);
    // Column 3 ("最新价") starts at 242 px: the header cell and row 101's cell both at 242 − 300.
    EXPECT_DOUBLE_EQ(table()->cellRect(last - 1, 3).left(), 242 - 300);
    EXPECT_DOUBLE_EQ(table()->cellRect(first, 3).left(), 242 - 300);
    EXPECT_EQ(cell(int(last) - 1, 0), QString::number(last));
}

} // namespace
