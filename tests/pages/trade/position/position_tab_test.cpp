/*
 * Drives the position table through real mouse clicks and key presses and reads back what its
 * model shows, with the positions served by an in-process peer. The helpers send input and then
 * flush the controller's pending updates, so a check right after a tap or key sees the finished
 * state. Tests that need special positions change the peer's account first, because the page takes
 * its rows from a request. Sorting, filter, selection and scroll target live in the page's
 * controller, and the tests follow how they act on one another across taps, reloads and live
 * quotes.
 */
#include <QHeaderView>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "position_fixture.h"
#include "services/protobuf/hq_msg.pb.h"
#include "widgets/radio_list_tile_super.h"

using testsupport::waitUntil;

namespace {

class PositionTabTest : public PositionFixture
{
protected:
    // Column 1 holds the code, so the list gives the rows in the order shown, after filter and
    // sort.
    QStringList codes()
    {
        QStringList list;
        for (int r = 0; r < m_page->model()->rowCount(); ++r)
            list << cell(r, 1);
        return list;
    }
    void tapHeader(int column)
    {
        // The section's viewport position allows for horizontal scrolling, and half its width puts
        // the click in the middle, away from the edges where a press would start a resize.
        QHeaderView *header = m_page->table()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        logic()->flushUpdates();
    }
    void tapFilter(int value)
    {
        // The filter's value is its index among the radio tiles: 0 shows every market, 1 gives the
        // Hong Kong codes and 2 the mainland ones.
        RadioListTileSuper *radio = m_page->filters().at(value);
        QTest::mouseClick(radio, Qt::LeftButton, {}, radio->rect().center());
        logic()->flushUpdates();
    }
    void key(int k)
    {
        QTest::keyClick(m_page->table(), Qt::Key(k));
        logic()->flushUpdates();
    }
    // Returns the first highlighted row, or -1 for none. A second highlight further down would go
    // unnoticed here, which is why the arrow-key test also counts the highlights itself.
    int selectedRow()
    {
        for (int r = 0; r < m_page->model()->rowCount(); ++r)
            if (m_page->model()->index(r, 0).data(TradePositionTableModel::SelectedRole).toBool())
                return r;
        return -1;
    }
};

TEST_F(PositionTabTest, FilterHidesOtherMarketsAndTheRowsShowTheirFigures)
{
    open(kDemo, 5);
    EXPECT_EQ(codes(), (QStringList { "00700", "00939", "AAPL", "601963", "600519" }));
    const int aapl = int(codes().indexOf("AAPL"));
    EXPECT_EQ(cell(aapl, 2), "USD");
    EXPECT_EQ(cell(aapl, 4), "50");
    EXPECT_EQ(cell(aapl, 5), "180.000") << "price decimals + 1";
    EXPECT_EQ(cell(aapl, 6), "227.52");
    EXPECT_EQ(m_page->model()->index(aapl, 6).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0xFFFB5B51));
    EXPECT_TRUE(cell(aapl, 7).startsWith('+')) << cell(aapl, 7).toStdString();
    EXPECT_EQ(cell(aapl, 13), "30.00%");
    const int hk = int(codes().indexOf("00700"));
    EXPECT_EQ(cell(hk, 6), "388.400");
    // 194,200.00 is 388.400 times 500, shown with two decimals and thousands separators.
    EXPECT_EQ(cell(hk, 11), "194,200.00");
    EXPECT_EQ(m_page->model()->index(hk, 5).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m_page->model()->index(hk, 0).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));

    tapFilter(1);
    EXPECT_EQ(codes(), (QStringList { "00700", "00939" }));
    tapFilter(2);
    EXPECT_EQ(codes(), (QStringList { "601963", "600519" }));
    // AAPL is in neither of the two filtered lists, so a count of five shows that it came back.
    tapFilter(0);
    EXPECT_EQ(codes().size(), 5);
}

TEST_F(PositionTabTest, HeaderTapsCycleTheSortAndItsIcon)
{
    QJsonArray demoRows = account(kDemo).positions;
    // One number for each of the five demo positions, in the account's own order; a sixth position
    // would read past the end of this array. Sorted as numbers they would give 1, 2, 4, 10, 30, a
    // different order from the text one expected below.
    const char *nos[] = { "2", "10", "1", "30", "4" };
    for (int i = 0; i < demoRows.size(); ++i) {
        QJsonObject one = demoRows.at(i).toObject();
        one["no"] = nos[i];
        // toObject() returned a copy, so the changed object has to be put back into the array, and
        // the array into the account before open() requests it.
        demoRows.replace(i, one);
    }
    account(kDemo).positions = demoRows;
    open(kDemo, 5);
    // By "no" as text: "1", "10", "2", "30", "4".
    const QStringList byNo { "AAPL", "00939", "00700", "600519", "601963" };
    EXPECT_EQ(codes(), byNo);
    const QString down = "assets/images/trade_icon_sort_down.png";
    const QString up = "assets/images/trade_icon_sort_up.png";
    const QString none = "assets/images/trade_icon_sort_default.png";

    // The first tap sorts ascending and shows the down icon, the second descending with the up
    // icon. AAPL at 227.52 USD comes before 00700 at 388.400, so prices compare as plain numbers,
    // without conversion to one currency.
    tapHeader(6);
    EXPECT_EQ(codes(), (QStringList { "00939", "601963", "AAPL", "00700", "600519" }));
    EXPECT_EQ(m_page->sortImageOf(6), down);
    tapHeader(6);
    EXPECT_EQ(codes(), (QStringList { "600519", "00700", "AAPL", "601963", "00939" }));
    EXPECT_EQ(m_page->sortImageOf(6), up);
    // Codes compare as text, so the digits come before the letters of AAPL.
    tapHeader(1);
    EXPECT_EQ(codes(), (QStringList { "00700", "00939", "600519", "601963", "AAPL" }))
        << "another column starts ascending";
    EXPECT_EQ(m_page->sortImageOf(1), down);
    EXPECT_EQ(m_page->sortImageOf(6), none);
    // Column 6 lost its sort to column 1, so its cycle starts afresh: ascending, descending, then
    // none, which brings back the order by "no".
    tapHeader(6);
    tapHeader(6);
    tapHeader(6);
    EXPECT_EQ(codes(), byNo);
    EXPECT_EQ(m_page->sortImageOf(6), none);
    tapHeader(0);
    EXPECT_EQ(logic()->state().positionSortType, 0) << "names do not sort";

    // The order survives a reload, which sorts again: a margin-rate push reloads with
    // "ispush" 1 and closes a loading indicator left open.
    tapHeader(12);
    EXPECT_EQ(logic()->state().positionSortType, 11);
    m_overlay->showLoading();
    m_trade->sendFrame(OmsTradeApi::ST_MSG_MARGINRATE, 0);
    // The first request was the one made by open(), so a count of two means the push has asked
    // again.
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kPositions) >= 2; }));
    settle();
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_EQ(m_peer.lastRequest(kPositions).json.value("ispush").toInt(), 1);
    ASSERT_EQ(rows().size(), 5);
    // Neighbours are compared by their value in HKD, since the rows are in different currencies.
    // Equal values may stand in either order.
    for (int r = 1; r < rows().size(); ++r)
        EXPECT_LE(rows().at(r - 1)->hkdValue, rows().at(r)->hkdValue);
    EXPECT_EQ(m_page->sortImageOf(12), down);
}

TEST_F(PositionTabTest, ArrowKeysWrapAroundAndScrollToTheRow)
{
    open(kDemo, 5);
    QTableView *table = m_page->table();
    table->setFocus();
    // Created before the first key, so that it counts the four scroll requests of the four presses
    // below, including the first one, which goes to row 0.
    QSignalSpy scrolls(logic(), &TradePositionLogic::scrollRequested);

    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 0) << "no selection: the first row";
    key(Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 4) << "up from the first row: the last";
    // Rows are 32 pixels high, so row 4 starts at 128.
    EXPECT_EQ(m_page->scrollTarget(), 4 * 32.0);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 0) << "down from the last row: the first";
    EXPECT_EQ(m_page->scrollTarget(), 0.0);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(m_page->scrollTarget(), 32.0);
    EXPECT_EQ(logic()->state().selectPosition, rows().at(1));
    ASSERT_EQ(scrolls.size(), 4);
    EXPECT_EQ(scrolls.last().at(1).toInt(), 200);
    // Counts over the controller's whole position list, not the rows shown, to prove that moving
    // the selection took the highlight off the row before.
    int highlighted = 0;
    for (const auto &[code, p] : m_main->state().positionList)
        highlighted += p->isSelected ? 1 : 0;
    EXPECT_EQ(highlighted, 1);

    // A click selects; a filter change keeps the highlight of a row still shown.
    const QRect second = table->visualRect(m_page->model()->index(1, 0));
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the table itself.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    logic()->flushUpdates();
    EXPECT_EQ(cell(selectedRow(), 1), "00939");
    tapFilter(1);
    EXPECT_EQ(cell(selectedRow(), 1), "00939");
    // Filtered out: the arrows start from the first row shown.
    tapFilter(2);
    EXPECT_EQ(selectedRow(), -1);
    // Up would wrap to the last row if the first were selected. With the selected position hidden
    // it goes to the first row shown, as Down does.
    key(Qt::Key_Up);
    EXPECT_EQ(cell(selectedRow(), 1), "601963");
    EXPECT_EQ(m_page->scrollTarget(), 0.0);

    // A reload clears the selection and the highlight.
    QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton, {},
                      m_page->refreshButton()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kPositions) >= 2; }));
    settle();
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_FALSE(logic()->state().selectPosition);
    // The reload dropped the selection but kept filter 2.
    EXPECT_EQ(codes(), (QStringList { "601963", "600519" }));

    // An empty list: the arrows do nothing.
    account(kDemo).positions = QJsonArray();
    logic()->refreshList(0, false);
    ASSERT_TRUE(waitUntil([&] { return m_main->state().positionList.isEmpty(); }));
    settle();
    EXPECT_EQ(m_page->model()->rowCount(), 0);
    // Forgets the earlier requests, so that anything counted from here on comes from the key press
    // on the empty table.
    scrolls.clear();
    key(Qt::Key_Down);
    EXPECT_TRUE(scrolls.isEmpty());
}

TEST_F(PositionTabTest, ALiveQuoteRedrawsItsRowWithoutMovingIt)
{
    open(kDemo, 5);
    // Ascending price puts 00700 fourth. Sorting again after the quote of 1.5 would move it to the
    // top, so an unchanged order shows that a quote does not sort.
    tapHeader(6); // ascending price
    const QStringList before = codes();
    const int r = int(before.indexOf("00700"));
    QStringList cellsBefore;
    for (int c = 0; c < 14; ++c)
        cellsBefore << cell(r, c);
    // The spies start after the sort, so what they record comes from the quote alone.
    QSignalSpy changed(m_page->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(m_page->model(), &QAbstractItemModel::modelReset);

    YsHqInfo quote;
    quote.set_contractno1("00700_XHKG");
    quote.set_qlastprice(1.5); // now the lowest price
    m_main->calculationStockRealTimeYK(quote);
    m_main->flushUpdates();

    EXPECT_EQ(codes(), before);
    EXPECT_EQ(resets.size(), 0);
    // One signal whose first and last index are both in row r: the other rows are not redrawn, and
    // without a model reset the view keeps its place.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), r);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), r);
    QList<int> moved;
    for (int c = 0; c < 14; ++c)
        if (cell(r, c) != cellsBefore.at(c))
            moved << c;
    // The cells that follow the last price. The other eight of the fourteen columns must keep
    // their text.
    EXPECT_EQ(moved, (QList<int> { 6, 7, 8, 9, 11, 12 }));
    EXPECT_EQ(cell(r, 6), "1.500");
}

} // namespace
