/*
 * Loads rows seeded in stateB().pool into a TradePoolPage and checks the table, the sort mark, the
 * row mark and the toasts that result. The helpers reach the page through m_page, so open() has to
 * run before them. Taps are mouse events sent to the table's viewports, while reloads come from
 * the refresh button, from getPoolList() or from a fired EventRQChange. The counts given to
 * answered(kPool, n) include the load that open() waits for, so a reload added to a test shifts
 * the later counts in it.
 */
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include "../history/history_fixture.h"
#include "common/color/qx_color_config.h"
#include "pages/trade/history/history_table.h"
#include "pages/trade/pool/trade_pool_page.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/qx_icon_button.h"

namespace {

using namespace historytest;

QJsonObject poolRow(const QString &code, qint64 total, qint64 available, const QString &inner)
{
    QJsonObject row { { "stockname", QStringLiteral("名") + code },
                      { "stockcode", code },
                      { "stockid", 1 },
                      { "currency", "HKD" },
                      { "totalCredit", total },
                      { "availableCredit", available },
                      { "startdate", "2024-04-01" },
                      { "enddate", "2024-06-30" } };
    // An empty inner leaves the key out of the row instead of sending an empty string; the tap
    // test needs such a row with no instrument to hand on.
    if (!inner.isEmpty())
        row.insert("innercode", inner);
    return row;
}

class TradePoolTest : public HistoryPeerTest
{
protected:
    void SetUp() override
    {
        HistoryPeerTest::SetUp();
        // The order is neither ascending nor descending by code, so either sort shows up as a
        // change. The -500 feeds the check that a negative available quantity is displayed as 0.
        stateB().pool = QJsonArray { poolRow("00700", 12000, -500, "HK700"),
                                     poolRow("09988", 1500, 300, "HK9988"),
                                     poolRow("00005", 800, 800, QString()) };
    }

    TradePoolPage *open()
    {
        m_page = new TradePoolPage(&m_window);
        m_page->resize(1000, 400);
        m_page->show();
        // EXPECT instead of ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value. A failed first load is reported but does not stop the test here.
        EXPECT_TRUE(answered(kPool));
        return m_page;
    }
    QStringList codes() const
    {
        QStringList out;
        // Reads the displayed cells, so the result is the order the user sees and not the order of
        // the state's list.
        for (int r = 0; r < m_page->table()->rowCountShown(); ++r)
            out << m_page->table()->cellAt(r, 1).text;
        return out;
    }
    void tapHeader(int column)
    {
        QHeaderView *header = m_page->table()->horizontalHeader();
        // The x is the middle of the section in viewport coordinates, which stay right when the
        // header is scrolled. The click goes to the viewport, since that is the widget of a scroll
        // area that takes the mouse input.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        testsupport::drainEvents();
    }
    void tapRow(int row)
    {
        HistoryTable *table = m_page->table();
        const QRect box = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
        testsupport::drainEvents();
    }
    QList<bool> marks() const
    {
        QList<bool> out;
        for (const TradePoolList &row : m_page->logic()->state().poolList)
            out << row.isSelected;
        return out;
    }

    // Owned by m_window as its Qt parent. A test that deletes the page itself must not use this
    // pointer or the helpers afterwards.
    TradePoolPage *m_page = nullptr;
};

TEST_F(TradePoolTest, ShowsTheRowsWithGroupedQuantitiesAndNeverANegativeAvailable)
{
    open();
    EXPECT_EQ(m_page->note()->text(),
              QStringLiteral("以下券池为融券可卖量，不包含自己融资持仓的可卖出数量。"));
    EXPECT_EQ(m_page->refreshButton()->info().title, QStringLiteral("刷新"));
    HistoryTable *table = m_page->table();
    // Stops the test on a wrong count, before the cells of rows 0 and 1 are read.
    ASSERT_EQ(table->rowCountShown(), 3);
    EXPECT_EQ(table->cellAt(0, 0).text, QStringLiteral("名00700"));
    EXPECT_EQ(table->cellAt(0, 3).text, QStringLiteral("12,000"));
    EXPECT_EQ(table->cellAt(0, 4).text, QStringLiteral("0")); // −500
    EXPECT_EQ(table->cellAt(1, 4).text, QStringLiteral("300"));
    EXPECT_EQ(table->cellAt(0, 5).text, QStringLiteral("2024-04-01 ~ 2024-06-30"));
    EXPECT_EQ(table->headerText(2), QStringLiteral("币种"));
    EXPECT_TRUE(sentKeys(kPool).isEmpty());
    EXPECT_TRUE(m_toasts.isEmpty());
}

TEST_F(TradePoolTest, EveryLoadShowsTheIndicatorAndEmptyOrRefusedRepliesSaySo)
{
    open();
    // A refresh shows the loading indicator for the time of the request.
    m_peer.injectFault(kPool, PeerFault::delay(300));
    // The delay is in place before the click, so it holds back this reply; an immediate one could
    // hide the indicator again before waitUntil looks for it.
    QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton);
    EXPECT_TRUE(testsupport::waitUntil([] { return Loading::isShowing(); }));
    ASSERT_TRUE(answered(kPool, 2));

    m_peer.injectFault(kPool, PeerFault::errorEnvelope(QStringLiteral("100001"), "券池暂不可用"));
    m_page->logic()->getPoolList();
    ASSERT_TRUE(answered(kPool, 3));
    // Index 0 also proves that the two successful loads before raised no toast.
    EXPECT_EQ(m_toasts.value(0), QStringLiteral("券池暂不可用"));
    EXPECT_EQ(m_page->table()->rowCountShown(), 3); // the rows stay

    stateB().pool = QJsonArray();
    m_page->logic()->getPoolList();
    ASSERT_TRUE(answered(kPool, 4));
    EXPECT_EQ(m_toasts.value(1), QStringLiteral("暂无数据"));
    // An accepted empty reply replaces the rows, unlike the refused one above, which left all
    // three standing.
    EXPECT_EQ(m_page->table()->rowCountShown(), 0);
}

TEST_F(TradePoolTest, CodeHeaderCyclesDescendingAscendingAndNoMarkAndSurvivesARefresh)
{
    open();
    const QString down = QStringLiteral("assets/images/trade_icon_sort_down.png");
    const QString up = QStringLiteral("assets/images/trade_icon_sort_up.png");
    const QString none = QStringLiteral("assets/images/trade_icon_sort_default.png");
    EXPECT_EQ(m_page->table()->headerImage(1), none);

    tapHeader(0); // 名称 does not sort
    EXPECT_EQ(codes(), QStringList({ "00700", "09988", "00005" }));
    tapHeader(1);
    EXPECT_EQ(codes(), QStringList({ "09988", "00700", "00005" }));
    EXPECT_EQ(m_page->table()->headerImage(1), down);
    tapHeader(1);
    EXPECT_EQ(codes(), QStringList({ "00005", "00700", "09988" }));
    EXPECT_EQ(m_page->table()->headerImage(1), up);
    // The third tap drops the mark but does not restore the reply's order: the rows stay
    // ascending.
    tapHeader(1);
    EXPECT_EQ(codes(), QStringList({ "00005", "00700", "09988" }));
    EXPECT_EQ(m_page->table()->headerImage(1), none);

    tapHeader(1); // descending again
    QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(answered(kPool, 2));
    EXPECT_EQ(codes(), QStringList({ "00700", "09988", "00005" })); // the reply's order
    EXPECT_EQ(m_page->table()->headerImage(1), down); // the mark stays
    // The cycle goes on from the mark and not from the order of the rows: descending was still
    // marked, so this tap sorts ascending although the reload had left the rows unsorted.
    tapHeader(1);
    EXPECT_EQ(codes(), QStringList({ "00005", "00700", "09988" }));
    EXPECT_EQ(m_page->table()->headerImage(1), up);
}

TEST_F(TradePoolTest, TappedRowIsTheOnlyMarkedOneAndItsInstrumentGoesOn)
{
    open();
    QStringList handed;
    m_page->logic()->setInstrumentChosen([&](const QString &code) { handed << code; });

    tapRow(0);
    tapRow(1);
    // The second tap took the mark off row 0, so the marks do not add up.
    EXPECT_EQ(marks(), QList<bool>({ false, true, false }));
    EXPECT_EQ(m_page->table()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              QxColorConfig().color14);
    // An unmarked row gives an invalid variant for its background, which leaves the view's own
    // background in place.
    EXPECT_FALSE(m_page->table()->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(handed, QStringList({ "HK700", "HK9988" }));

    tapRow(2); // no inner code: marked, nothing handed on
    EXPECT_EQ(marks(), QList<bool>({ false, false, true }));
    EXPECT_EQ(handed.size(), 2);

    m_page->logic()->getPoolList(); // a reload clears the mark
    ASSERT_TRUE(answered(kPool, 2));
    EXPECT_EQ(marks(), QList<bool>({ false, false, false }));
}

TEST_F(TradePoolTest, QuotaPushReloadsWhileHiddenAndNotAfterTheTabIsGone)
{
    eventbus().fire(EventRQChange {});
    idle();
    EXPECT_EQ(m_peer.requestCount(kPool), 0); // no tab, no controller

    open();
    // Hiding keeps the page and its logic alive, so the push must still cause a reload; deleting
    // the page below is what ends that.
    m_page->hide(); // another tab shown
    stateB().pool = QJsonArray { poolRow("00388", 10, 10, "HK388") };
    eventbus().fire(EventRQChange {});
    ASSERT_TRUE(answered(kPool, 2));
    EXPECT_EQ(codes(), QStringList({ "00388" }));

    // Deleting a child takes it out of m_window's children, so the window does not delete it a
    // second time.
    delete m_page;
    testsupport::drainEvents();
    eventbus().fire(EventRQChange {});
    idle();
    // Still the load by open() and the one push while hidden; the last push added none.
    EXPECT_EQ(m_peer.requestCount(kPool), 2);
}

} // namespace
