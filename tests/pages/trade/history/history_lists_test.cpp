/*
 * Drives the deal, summary and order record pages of the trade history against the in-process peer
 * and checks what they send, show and toast. A test puts rows or a fault on the peer first,
 * because building a page starts its first load, then waits with answered() and reads the cells
 * back from the page's table. Request counts add up over a test, so the second load of a path is
 * awaited with 2 and the third with 3. Later loads come from the page's logic or from an event on
 * the bus, which stands for a push. One test needs no peer and feeds a bare table from a local
 * list.
 */
#include <QHeaderView>
#include <QJsonValue>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include "common/color/qx_color_config.h"

#include "history_fixture.h"
#include "pages/trade/history/history_table.h"
#include "pages/trade/history/order_deal_history_page.h"
#include "pages/trade/history/order_hz_record_page.h"
#include "pages/trade/history/order_record_history_page.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"

namespace {

using namespace historytest;

// The inner code, not the contract number, tells the rows apart for the instrument lookup: every
// row says 00700, yet its price takes the decimals of the inner code passed here.
QJsonObject dealRow(qint64 no, const QString &inner, double price, qint64 nums, double fee,
                    double yk, const QString &time = QStringLiteral("2024-05-07 10:03:00"))
{
    return { { "dealNo", no },         { "contractNo", "00700" },   { "tradeFlag", 1 },
             { "tradeFlagStr", "买入" }, { "tradeNums", nums },       { "sxf", fee },
             { "tradePrice", price },  { "yk", yk },                { "tradeTime", time },
             { "contractName", "腾讯控股" }, { "currency", "HKD" },  { "marketCode", "103" },
             { "marketType", 1 },      { "stockId", 1 },            { "innerCode", inner } };
}

// The four figures are JSON values and not doubles, so that a test can send the same field as a
// number, as text or not at all.
QJsonObject summaryRow(const QString &inner, const QJsonValue &price, const QJsonValue &num,
                       const QJsonValue &money, const QJsonValue &yk)
{
    QJsonObject row { { "cny", "HKD" },       { "code", "00700" },      { "date", "2024-05-07" },
                      { "name", "腾讯控股" }, { "tradeType", "1" },     { "tradeTypeName", "买入" },
                      { "innerCode", inner } };
    // An undefined value leaves its key out of the row, which is another case than a field holding
    // the text "null".
    auto put = [&row](const char *key, const QJsonValue &v) {
        if (!v.isUndefined())
            row.insert(key, v);
    };
    put("price", price);
    put("num", num);
    put("money", money);
    put("yk", yk);
    return row;
}

// The date is handed to the peer beside the row and decides which range the order falls in. The
// orderDate text inside the row stays at 7 May whatever is passed, so it cannot be used to tell
// the days apart.
peer::PeerOrder orderRow(qint64 no, const QString &inner, double price, qint64 amount,
                         qint64 dealt, double avg, const QDate &date = QDate(2024, 5, 7))
{
    QJsonObject row { { "userId", 1 },             { "tradeFlag", 2 },
                      { "priceType", 1 },          { "status", "2" },
                      { "type", 5 },               { "marketType", 1 },
                      { "stockId", 1 },            { "marketCode", "103" },
                      { "businessType", 0 },
                      { "orderNo", no },           { "contractName", "腾讯控股" },
                      { "contractNo", "00700" },    { "currency", "HKD" },
                      { "tradeFlagStr", "卖出" },   { "statusStr", "部分成交" },
                      { "orderPrice", price },      { "orderAmount", amount },
                      { "dealAmount", dealt },      { "typeStr", "限价单" },
                      { "avgPrice", avg },          { "orderDate", "2024-05-07 09:31:00" },
                      { "dModifyTime", "2024-05-07 09:35:00" }, { "innerCode", inner } };
    return peer::PeerOrder { row, date, 0 };
}

using HistoryListsTest = HistoryPeerTest;

TEST_F(HistoryListsTest, DealsLoadTodayWithTheIndicatorAndPushesReloadSilently)
{
    // With no deals on the peer the first load ends in the "暂无数据" toast, the one toast this test
    // allows.
    account().deals = QJsonArray();
    // The delay has to be set before the page is built. It holds the reply back for 300 ms, so the
    // loading indicator can be seen while the request is still open.
    m_peer.injectFault(kDeals, PeerFault::delay(300));
    OrderDealHistoryPage page;
    EXPECT_TRUE(testsupport::waitUntil([] { return Loading::isShowing(); }));
    ASSERT_TRUE(answered(kDeals));
    // The lists are compared in order, after sentKeys() has dropped the keys that every request
    // shares.
    EXPECT_EQ(sentKeys(kDeals), QStringList({ "startDate", "endDate", "codeOrname" }));
    EXPECT_EQ(sentBody(kDeals).value("startDate").toString(), QStringLiteral("2024-05-07"));
    EXPECT_EQ(sentBody(kDeals).value("endDate").toString(), QStringLiteral("2024-05-07"));
    EXPECT_EQ(sentBody(kDeals).value("codeOrname").toString(), QString());
    EXPECT_EQ(m_toasts, QStringList({ "暂无数据" }));

    // The peer's data changes before the event is fired, since the reload reads whatever the peer
    // holds when the request arrives.
    account().deals = QJsonArray { dealRow(1, kHk, 3.5, 12000, 1234.5, 1234.5) };
    eventbus().fire(EventPositionRefresh {});
    ASSERT_TRUE(answered(kDeals, 2));
    EXPECT_EQ(page.table()->rowCountShown(), 1);
    // Going back to an empty list proves two things: the old row is removed, and the missing data
    // is not announced again after a push.
    account().deals = QJsonArray();
    eventbus().fire(EventPositionRefresh {});
    ASSERT_TRUE(answered(kDeals, 3));
    EXPECT_EQ(page.table()->rowCountShown(), 0);
    EXPECT_EQ(m_toasts.size(), 1); // silent reloads show no toast
}

TEST_F(HistoryListsTest, DealCellsFormatPricesFeesAndProfit)
{
    // One row for each outcome of the lookup: a Hong Kong code, a Shanghai code and a code it does
    // not know. Their profits are positive, negative and zero, to cover the three colours of that
    // column.
    account().deals = QJsonArray { dealRow(11, kHk, 3.5, 12000, 1234.5, 1234.5),
                                   dealRow(12, kSh, 3.5, 100, 0, -1234.5),
                                   dealRow(13, QStringLiteral("XX1"), 3.5, 5, 0.125, 0) };
    OrderDealHistoryPage page;
    ASSERT_TRUE(answered(kDeals));
    HistoryTable *t = page.table();
    ASSERT_EQ(t->rowCountShown(), 3);
    const QColor rise(0xFFFB5B51), fall(0xFF27BB81);
    // A case without a colour holds an invalid QColor and so expects the cell to set none of its
    // own.
    struct Case
    {
        int row, column;
        const char *text;
        QColor color;
    };
    // The fee 0.125 is shown as 0.13, rounded up at the half. The fee 1234.5 stays without a
    // separator while the same number as a profit reads +1,234.50, so the two columns need
    // different formatting. A zero profit has neither a sign nor the rise or fall colour.
    const Case cases[] = {
        { 0, 0, "11", {} },
        { 0, 5, "3.500", rise }, // Hong Kong: 3 decimals, always the rise colour
        { 1, 5, "3.50", rise },
        { 2, 5, "3.50", rise }, // unknown instrument: 2 decimals
        { 0, 6, "12,000", {} },
        { 0, 7, "1234.50", {} }, // no separator in the fee
        { 2, 7, "0.13", {} },
        { 0, 8, "+1,234.50", rise },
        { 1, 8, "-1,234.50", fall },
        { 2, 8, "0.00", QxColorConfig().color33 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(t->cellAt(c.row, c.column).text, QString::fromUtf8(c.text));
        EXPECT_EQ(t->cellAt(c.row, c.column).color, c.color);
    }
}

// Where a header title's text lies: its alignment inside the label box the style gives.
QRect historyTitleText(HistoryTable *table, int column)
{
    QHeaderView *header = table->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    // The position is taken in the viewport, so a scrolled header shifts all titles alike and the
    // gaps between them stay comparable.
    option.rect = QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column),
                        header->height());
    option.section = column;
    option.text = table->headerText(column);
    option.textAlignment = table->columnsShown().at(column).alignment | Qt::AlignVCenter;
    // The label box is what the style leaves for the text inside the section. Measuring from the
    // section's edges instead would count its padding as part of the title.
    const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    const QSize text(header->fontMetrics().horizontalAdvance(option.text), label.height());
    // The text is placed in the box as the column aligns it. In a box from 0 to 99, a
    // right-aligned title 40 pixels wide starts at 60.
    return QStyle::alignedRect(Qt::LeftToRight, option.textAlignment, text, label);
}

TEST_F(HistoryListsTest, HeaderTitlesKeepRoomBetweenThemInBothLanguages)
{
    OrderDealHistoryPage page;
    ASSERT_TRUE(answered(kDeals));
    // The page is sized and shown before anything is measured, because the section widths depend
    // on the layout.
    page.resize(1100, 400);
    page.show();
    testsupport::drainEvents();
    HistoryTable *t = page.table();
    for (const char *locale : { "zh_CN", "en_US" }) {
        SCOPED_TRACE(locale);
        Messages::instance()->setLocale(QString::fromLatin1(locale));
        // The titles and widths are read only after the events that follow a change of language
        // have run.
        testsupport::drainEvents();
        // Each title is compared with its right neighbour, so the loop stops one column early. The
        // cast to int comes before the comparison, and an empty column list gives no turn at all.
        for (int c = 0; c + 1 < int(t->columnsShown().size()); ++c) {
            // QRect::right() is the last pixel inside the rectangle. A title ending at 99 and the
            // next starting at 115 differ by 16, which leaves 15 empty pixels between them.
            const QRect left = historyTitleText(t, c);
            const QRect right = historyTitleText(t, c + 1);
            // "盈亏" (right-aligned) beside "成交时间" (left-aligned) reads as two titles.
            EXPECT_GE(right.left() - left.right(), 16)
                << t->headerText(c).toStdString() << " | " << t->headerText(c + 1).toStdString();
        }
    }
    // The language is held by a shared instance that outlives this page, so it is set back to
    // Chinese for whatever runs next.
    ordertest::useChinese();
}

TEST_F(HistoryListsTest, RefusedDealsLoadKeepsTheRows)
{
    account().deals = QJsonArray { dealRow(1, kHk, 3.5, 1, 0, 0) };
    OrderDealHistoryPage page;
    ASSERT_TRUE(answered(kDeals));
    // The first load has to succeed before the fault is set, otherwise there would be no row to
    // keep.
    m_peer.injectFault(kDeals, PeerFault::errorEnvelope(QStringLiteral("100001"), "查询失败"));
    page.logic()->getOrderDealList(true);
    ASSERT_TRUE(answered(kDeals, 2));
    // value(0) gives an empty string when nothing was toasted, so a missing toast fails the
    // comparison instead of reading past the list. The text expected is the one the peer sent.
    EXPECT_EQ(m_toasts.value(0), QStringLiteral("查询失败"));
    EXPECT_EQ(page.table()->rowCountShown(), 1);
}

TEST_F(HistoryListsTest, SummaryNumbersAsNumbersTextOrNullAndTheUserIdSent)
{
    // The first row sends numbers, the second the same kind of figures as text, and the third has
    // nothing that can be read as a number: the text "null" twice, a missing key and "abc".
    account().dealSummary = QJsonArray {
        summaryRow(kHk, 12.3, 1500, 1234.567, -20),
        summaryRow(kSh, "3.5", "1500", "1234.567", "1234.5"),
        summaryRow(kSh, "null", "null", QJsonValue::Undefined, "abc"),
    };
    OrderHzRecordPage page;
    ASSERT_TRUE(answered(kSummary));
    // The summary names its range startTime and endTime, where the deals say startDate and
    // endDate, and it sends the user id as a field of its own.
    EXPECT_EQ(sentKeys(kSummary), QStringList({ "startTime", "endTime", "codeOrname", "userid" }));
    // toString() gives an empty string for a JSON number, so this also checks that the id travels
    // as text.
    EXPECT_EQ(sentBody(kSummary).value("userid").toString(), QString::number(m_user->id));
    HistoryTable *t = page.table();
    ASSERT_EQ(t->rowCountShown(), 3);
    const QColor rise(0xFFFB5B51), fall(0xFF27BB81);
    EXPECT_EQ(t->cellAt(0, 4).text, QStringLiteral("12.300"));
    EXPECT_EQ(t->cellAt(0, 4).color, rise);
    EXPECT_EQ(t->cellAt(0, 5).text, QStringLiteral("1,500"));
    EXPECT_EQ(t->cellAt(0, 6).text, QStringLiteral("1,234.57"));
    EXPECT_EQ(t->cellAt(0, 7).text, QStringLiteral("-20.00"));
    EXPECT_EQ(t->cellAt(0, 7).color, fall);
    EXPECT_EQ(t->cellAt(1, 4).text, QStringLiteral("3.50"));
    EXPECT_EQ(t->cellAt(1, 5).text, QStringLiteral("1,500"));
    EXPECT_EQ(t->cellAt(1, 7).text, QStringLiteral("+1,234.50"));
    EXPECT_EQ(t->cellAt(1, 7).color, rise);
    // Price, quantity, money and profit all fall back to the same dashes, whether the value is
    // missing or unreadable. A zero here would look like a real figure.
    for (int column : { 4, 5, 6, 7 })
        EXPECT_EQ(t->cellAt(2, column).text, QStringLiteral("--")) << column;
    EXPECT_TRUE(m_toasts.isEmpty());
}

TEST_F(HistoryListsTest, SummaryToastsOnlyForAbsentDataOnLoadsWithTheIndicator)
{
    account().dealSummary = QJsonArray();
    OrderHzRecordPage page;
    ASSERT_TRUE(answered(kSummary));
    EXPECT_TRUE(m_toasts.isEmpty()); // an empty list shows no toast

    // The envelope has code 0 but the page treats it as an answer without data: the toast is
    // "暂无数据" and not the envelope's "ok". The refused deals load, with another code, shows the
    // peer's own text.
    m_peer.injectFault(kSummary, PeerFault::errorEnvelope(QStringLiteral("0"), "ok"));
    page.logic()->query(QString(), "2024-05-01", "2024-05-07");
    ASSERT_TRUE(answered(kSummary, 2));
    EXPECT_EQ(m_toasts, QStringList({ "暂无数据" }));

    // The same answer again, this time after a push. The toast count stays at 1, so the silence
    // depends on how the load was started and not on the reply.
    m_peer.injectFault(kSummary, PeerFault::errorEnvelope(QStringLiteral("0"), "ok"));
    eventbus().fire(EventPositionRefresh {});
    ASSERT_TRUE(answered(kSummary, 3));
    EXPECT_EQ(m_toasts.size(), 1);
    EXPECT_EQ(page.table()->rowCountShown(), 0);
}

TEST_F(HistoryListsTest, RecordsLoadSilentlyFirstAndQueryShowsTheIndicator)
{
    account().orders.clear();
    m_peer.injectFault(kOrders, PeerFault::delay(250));
    OrderRecordHistoryPage page;
    // Waits only until the request has arrived. The reply is still held back at this point, which
    // is when a load with the indicator would be showing it.
    testsupport::waitUntil([&] { return m_peer.requestCount(kOrders) >= 1; });
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(answered(kOrders));
    EXPECT_TRUE(m_toasts.isEmpty());
    EXPECT_EQ(sentKeys(kOrders),
              QStringList({ "cancel", "type", "startDate", "endDate", "codeOrname", "algoId" }));
    const QJsonObject body = sentBody(kOrders);
    EXPECT_EQ(body.value("cancel").toInt(), 1);
    EXPECT_EQ(body.value("type").toInt(), 2);
    // isNull() is false for a key that is absent, so algoId must be present and hold an explicit
    // null.
    EXPECT_TRUE(body.value("algoId").isNull());

    m_peer.injectFault(kOrders, PeerFault::delay(250));
    // The same empty answer now brings both the indicator and the toast, because the load was
    // asked for through query().
    page.logic()->query(QString(), "2024-05-07", "2024-05-07");
    EXPECT_TRUE(testsupport::waitUntil([] { return Loading::isShowing(); }));
    ASSERT_TRUE(answered(kOrders, 2));
    EXPECT_EQ(m_toasts, QStringList({ "暂无数据" }));
}

TEST_F(HistoryListsTest, RecordCellsAndAPushReloadWithTheStoredRange)
{
    QList<peer::PeerOrder> orders;
    // The first order has 400 of 1000 dealt at an average price. The second has nothing dealt, and
    // the third lies on 2 May, outside the range of the first load.
    orders << orderRow(1, kHk, 12.5, 1000, 400, 3.456) << orderRow(2, kSh, 12.5, 10, 0, 0)
           << orderRow(3, kSh, 1, 1, 1, 3.456, QDate(2024, 5, 2));
    for (int i = 0; i < 250; ++i)
        orders << orderRow(100 + i, kSh, 1, 1, 0, 0, QDate(2024, 5, 3));
    account().orders = orders;
    OrderRecordHistoryPage page;
    ASSERT_TRUE(answered(kOrders));
    HistoryTable *t = page.table();
    ASSERT_EQ(t->rowCountShown(), 2); // today only
    EXPECT_EQ(t->cellAt(0, 6).text, QStringLiteral("12.500"));
    EXPECT_EQ(t->cellAt(0, 6).color, QColor(0xFFFB5B51));
    EXPECT_EQ(t->cellAt(0, 7).text, QStringLiteral("1,000"));
    // What is left to deal is worked out from the row: 1000 ordered less 400 dealt gives 600.
    EXPECT_EQ(t->cellAt(0, 8).text, QStringLiteral("600"));
    EXPECT_EQ(t->cellAt(0, 9).text, QStringLiteral("400"));
    EXPECT_EQ(t->cellAt(0, 11).text, QStringLiteral("3.4560"));
    // An average of 0 stands for an order with no deals yet and is shown as dashes, while a real
    // average has four decimals.
    EXPECT_EQ(t->cellAt(1, 11).text, QStringLiteral("--"));
    EXPECT_EQ(t->headerText(3), QStringLiteral("币种"));

    page.logic()->query(QStringLiteral("00700"), "2024-05-01", "2024-05-07");
    ASSERT_TRUE(answered(kOrders, 2));
    // All orders of the week arrive in one list: 2 of 7 May, 1 of 2 May and 250 of 3 May make 253.
    EXPECT_EQ(t->rowCountShown(), 253);
    // Header and rows share one horizontal offset: one view with fixed column widths.
    page.resize(600, 400);
    page.show();
    t->horizontalScrollBar()->setValue(300);
    EXPECT_EQ(t->columnViewportPosition(3), t->horizontalHeader()->sectionViewportPosition(3));

    // The push carries no range of its own. The request that follows must repeat the range and
    // code of the last query and not fall back to today.
    eventbus().fire(EventOrderRefresh {});
    ASSERT_TRUE(answered(kOrders, 3));
    EXPECT_EQ(sentBody(kOrders).value("startDate").toString(), QStringLiteral("2024-05-01"));
    EXPECT_EQ(sentBody(kOrders).value("codeOrname").toString(), QStringLiteral("00700"));
    EXPECT_EQ(m_toasts.size(), 0);
}

// A cell its column cuts ("Part Cancell…" in English) shows its whole text as a tooltip; a cell
// that reads whole shows none.
TEST_F(HistoryListsTest, ACutCellShowsItsWholeTextAsATooltip)
{
    const QString state = QStringLiteral("Part Cancelled after the market closed");
    peer::PeerOrder order = orderRow(1, kHk, 12.5, 1000, 400, 3.456);
    // insert() replaces the state text that orderRow() filled in, so the other columns keep their
    // usual content.
    order.row.insert("statusStr", state);
    account().orders = { order };
    OrderRecordHistoryPage page;
    ASSERT_TRUE(answered(kOrders));
    page.resize(1100, 400);
    page.show();
    testsupport::drainEvents();
    HistoryTable *t = page.table();
    ASSERT_EQ(t->rowCountShown(), 1);
    // The columns are found by their text and not by a fixed index. A value still at -1 after the
    // loop means the text is in no cell of the row.
    int stateColumn = -1;
    int currencyColumn = -1;
    for (int c = 0; c < int(t->columnsShown().size()); ++c) {
        if (t->cellAt(0, c).text == state)
            stateColumn = c;
        if (t->cellAt(0, c).text == QLatin1String("HKD"))
            currencyColumn = c;
    }
    ASSERT_GE(stateColumn, 0);
    ASSERT_GE(currencyColumn, 0);
    // Checks the precondition first: if the column were wide enough for the text, the tooltip
    // check below would test nothing.
    EXPECT_LT(t->columnWidth(stateColumn), t->fontMetrics().horizontalAdvance(state))
        << "the fixture's state is cut";
    EXPECT_EQ(t->cutCellTip(0, stateColumn), state);
    EXPECT_EQ(t->cutCellTip(0, currencyColumn), QString());
}

// An owner replaces its rows at once and reloads the table later: a paint in between shows the
// rows the table read last and reads nothing of the owner's new, shorter list.
TEST(HistoryTableRows, APaintBeforeTheReloadShowsTheRowsReadLast)
{
    QStringList rows { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    // Both callbacks hold the list by reference and see a replacement at once, before the table is
    // told. Asking for row 2 of the shortened list would then be out of range in rows.at().
    const auto count = [&rows] { return int(rows.size()); };
    const auto cell = [&rows](int row, int) { return HistoryCell { rows.at(row), {} }; };
    HistoryTable table({ { QStringLiteral("名称"), Qt::AlignLeft, 0, 100 } }, count, cell);
    table.resize(300, 200);
    table.reload();
    ASSERT_EQ(table.rowCountShown(), 3);
    // Shortens the list without a reload, the state in which a paint may find the table.
    rows = { QStringLiteral("a") };
    table.grab(); // paints the three rows the view still knows of
    EXPECT_EQ(table.cellAt(0, 0).text, QStringLiteral("a"));
    EXPECT_EQ(table.cellAt(2, 0).text, QStringLiteral("c"));
    table.reload();
    EXPECT_EQ(table.rowCountShown(), 1);
    // After the reload row 2 no longer exists, and cellAt() answers with an empty cell.
    EXPECT_EQ(table.cellAt(2, 0).text, QString());
}

TEST_F(HistoryListsTest, NothingIsAskedWhileTheSecuritiesAccountIsLoggedOut)
{
    // Logs in again with trade status 2 in place of the 1 that SetUp saved. This must come before
    // the pages are built, since they load on construction.
    logIn(0, 0, 2);
    OrderDealHistoryPage deals;
    OrderHzRecordPage summary;
    OrderRecordHistoryPage records;
    idle();
    // The three counts are added up, so a single request from one of the pages is enough to fail.
    EXPECT_EQ(m_peer.requestCount(kDeals) + m_peer.requestCount(kSummary)
                  + m_peer.requestCount(kOrders),
              0);
}

} // namespace
