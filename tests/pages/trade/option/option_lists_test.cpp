// The current and ended option-contract tabs against the test peer: the bodies each search
// sends, the rows and their cells, live prices, the date range and the detail link.

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "option_fixture.h"
#include <QListWidget>

#include "pages/trade/algo/view/algo_select_pop.h"
#include "pages/trade/option/option_history_page.h"
#include "pages/trade/option/option_pop_detail_page.h"
#include "pages/trade/option/option_search_field.h"
#include "pages/trade/option/option_table.h"
#include "pages/trade/option/option_trade_page.h"
#include "caption_fit.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/translation/messages.h"
#include "widgets/date_range_picker.h"
#include "widgets/pop_toast_manager.h"

using namespace optiontest;

namespace {

// Drives the tabs of current and ended contracts through their own widgets, then checks the bodies
// the peer received and the cells the tables show. While the securities account is logged in,
// opening a page sends its first query, so request counts start at 1 and each later wait passes
// the running total. Tests that need special rows put them into the peer's account before they
// open the page. The current rows are read from the option list of the session's controller, which
// quotes also update. With the clock fixed on 10 May 2024 the default date range is the same on
// each run.
class OptionListsTest : public OptionPeerTest
{
protected:
    // Returns before the first reply has arrived, so callers wait with answered(kList) before they
    // look at the rows. The page is a child of the fixture's window, which owns it.
    OptionTradePage *openCurrent()
    {
        auto *page = new OptionTradePage(&m_window);
        page->resize(1380, 600);
        page->show();
        return page;
    }
    // The counterpart for ended contracts: its first query goes to kHistory, and callers wait on
    // that path.
    OptionHistoryPage *openHistory()
    {
        auto *page = new OptionHistoryPage(&m_window);
        page->resize(1380, 600);
        page->show();
        return page;
    }
    // Clicks the "详情" link of `row`, scrolling the table sideways to it first.
    static void tapDetail(OptionTable *table, int row)
    {
        // In the current table the link is column 16, the last one, and the columns take 1760
        // pixels on a page 1380 wide. The scrolling must come before linkRect, whose result is
        // used as a position in the viewport.
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->linkRect(row).center());
    }
    static QStringList column(OptionTable *table, int c)
    {
        QStringList texts;
        for (int r = 0; r < table->rowCountShown(); ++r)
            texts << table->cellText(r, c);
        return texts;
    }
};

TEST_F(OptionListsTest, TheStatusPickAppliesOnQueryAndEachCodeTravelsAsText)
{
    OptionTradePage *page = openCurrent();
    ASSERT_TRUE(answered(kList));
    // The keys common to each request, uid among them, are filtered out by sentKeys. The userid
    // seen here is therefore a field of this query's own.
    EXPECT_EQ(sentKeys(kList), QStringList({ "status", "contractno", "codeOrName", "userid" }));
    EXPECT_EQ(sentBody(kList).value("userid").toInteger(), m_user->id);
    EXPECT_EQ(page->table()->rowCountShown(), account().currentOptions.size());

    // The two lists run in parallel: the label at index i must send the code at index i. The first
    // label means no filter and sends an empty text.
    const QStringList labels { "全部", "待上传", "待审核-新增", "待审核-行权", "生效中" };
    const QStringList codes { "", "6", "1", "7", "2" };
    int sent = 1;
    // Runs backwards because the page starts on index 0. Each pick then differs from the one
    // before, so an ignored click cannot pass for a choice.
    for (int i = labels.size() - 1; i >= 0; --i) {
        SCOPED_TRACE(labels.at(i).toStdString());
        page->statusField()->click();
        ASSERT_TRUE(PopToastManager::instance()->isShowing());
        auto *pop = PopToastManager::instance()->currentLayer()->findChild<AlgoSelectPop *>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->shownTexts(), labels);
        // The row is scrolled into view before its rectangle is taken, since the click is aimed at
        // viewport coordinates.
        pop->list()->scrollToItem(pop->list()->item(i));
        QTest::mouseClick(pop->list()->viewport(), Qt::LeftButton, {}, pop->rowRect(i).center());
        page->logic()->flushUpdates();
        EXPECT_FALSE(PopToastManager::instance()->isShowing());
        EXPECT_EQ(page->statusField()->text(), labels.at(i));
        // Gives a load wrongly started by the choice time to reach the peer. The count must still
        // be that of the last query.
        idle();
        EXPECT_EQ(m_peer.requestCount(kList), sent) << "choosing does not load";
        page->queryButton()->click();
        ASSERT_TRUE(answered(kList, ++sent));
        // The comparison includes the JSON type: the text "6" does not equal the number 6.
        EXPECT_EQ(sentBody(kList).value("status"), QJsonValue(codes.at(i)));
    }
}

TEST_F(OptionListsTest, ResetClearsTheSearchAndLoadsAtOnce)
{
    OptionTradePage *page = openCurrent();
    ASSERT_TRUE(answered(kList));
    QTest::keyClicks(page->contractField()->edit(), QStringLiteral("OTC"));
    // Types 26 letters one by one and expects the search state to stop at kMaxLength, so the limit
    // holds for typed text before a query is built.
    QTest::keyClicks(page->codeField()->edit(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(page->logic()->state().codeOrNameController.text().size(),
              OptionSearchField::kMaxLength);
    // The argument is an index into the status choices, not a code: index 4 is the last choice,
    // which sends "2".
    page->logic()->chooseStatus(4);
    page->queryButton()->click();
    ASSERT_TRUE(answered(kList, 2));
    EXPECT_EQ(sentBody(kList).value("contractno"), QJsonValue("OTC"));
    EXPECT_EQ(sentBody(kList).value("status"), QJsonValue("2"));

    page->resetButton()->click();
    // The third request comes from the reset itself, as the query button is not pressed again.
    ASSERT_TRUE(answered(kList, 3));
    // Cleared filters are still sent, as empty texts. A key left out would read as undefined and
    // fail this comparison.
    for (const char *key : { "status", "contractno", "codeOrName" })
        EXPECT_EQ(sentBody(kList).value(key), QJsonValue(QString())) << key;
    EXPECT_TRUE(page->contractField()->edit()->text().isEmpty());
    EXPECT_TRUE(page->codeField()->edit()->text().isEmpty());
    EXPECT_EQ(page->statusField()->text(), QStringLiteral("全部"));
}

TEST_F(OptionListsTest, NothingIsAskedWhileTheSecuritiesAccountIsLoggedOut)
{
    // SetUp has already logged in with status 1. This second login overwrites the stored account
    // with status 0, and it must run before the page opens, which would otherwise load at once.
    logIn(0);
    OptionTradePage *page = openCurrent();
    page->queryButton()->click();
    // Covers both the load on opening and the pressed button, neither of which may send anything.
    idle();
    EXPECT_EQ(m_peer.requestCount(kList), 0);
    EXPECT_EQ(page->table()->rowCountShown(), 0);
}

TEST_F(OptionListsTest, AnEmptyReplyEmptiesTheTableAndAFailureKeepsTheRows)
{
    OptionTradePage *page = openCurrent();
    ASSERT_TRUE(answered(kList));
    const int shown = page->table()->rowCountShown();
    // With no rows at the start, the check that a failure keeps them would prove nothing.
    ASSERT_GT(shown, 0);

    m_peer.injectFault(kList, PeerFault::errorEnvelope("1", "合约查询失败"));
    page->queryButton()->click();
    ASSERT_TRUE(answered(kList, 2));
    EXPECT_EQ(lastToast(), QStringLiteral("合约查询失败"));
    EXPECT_EQ(page->table()->rowCountShown(), shown);

    // No contract has this number, so the peer answers successfully with an empty list. Unlike the
    // failure before it, that empties the table and shows the no-data text.
    QTest::keyClicks(page->contractField()->edit(), QStringLiteral("NOSUCH"));
    page->queryButton()->click();
    ASSERT_TRUE(answered(kList, 3));
    EXPECT_EQ(lastToast(), QStringLiteral("暂无数据"));
    EXPECT_EQ(page->table()->rowCountShown(), 0);
}

TEST_F(OptionListsTest, CellsFollowTheAmountRules)
{
    // Each row is a copy of the account's first contract with the named fields replaced, so a
    // field not listed keeps that contract's value. The copies are made before the assignment
    // replaces the list they come from.
    account().currentOptions = QJsonArray {
        contract({ { "id", 1 },
                   { "status", 6 },
                   { "ykmoney", "12.5" },
                   { "principal", "1234567" },
                   { "principalCny", "HKD" },
                   { "canNominalPrincipal", "" } }),
        contract({ { "id", 2 }, { "status", 1 }, { "ykmoney", "12.5" } }),
        // Its underlying unknown to the market and its nominal blank, the peer works out none
        // of its figures: the row shows the ones given here.
        contract({ { "id", 3 },
                   { "status", 2 },
                   { "innerCode", "UNKNOWN_XXXX" },
                   { "principal", "" },
                   { "ykmoney", "0" },
                   { "canNominalPrincipal", "500000" },
                   { "principalCny", "USD" },
                   { "openPrice", 372.5 },
                   { "price", 1234.5 },
                   { "cny", "HKD" } }),
        contract({ { "id", 4 }, { "status", 2 }, { "ykmoney", "abc" }, { "principal", "1e400" } }),
    };
    // The list has been replaced by now, so this row is a copy of the one with id 1 above and
    // inherits its values, such as the HKD currency.
    QJsonObject missing = contract({ { "id", 5 }, { "status", 7 }, { "ykmoney", "-1234.567" } });
    // Removes the key altogether, which is a different case from a blank text: the cell below then
    // reads 0.
    missing.remove("principal");
    account().currentOptions.append(missing);
    OptionTradePage *page = openCurrent();
    ASSERT_TRUE(answered(kList));
    OptionTable *t = page->table();
    ASSERT_EQ(t->rowCountShown(), 5);
    // The profit depends on the status as well as on the text. Statuses 6 and 1 show a dash
    // although 12.5 was sent, a zero in status 2 is shown as 0.00, text that is no number gives a
    // dash, and -1234.567 is rounded to two decimals.
    EXPECT_EQ(column(t, 15), QStringList({ "--", "--", "0.00", "--", "-1,234.57" }));
    EXPECT_EQ(t->cellText(0, 6), QStringLiteral("1,234,567 HKD"));
    EXPECT_EQ(t->cellText(0, 7), QStringLiteral("--"));
    // The exercisable nominal takes the principal's currency, USD, while the prices in the same
    // row take the contract's own, HKD.
    EXPECT_EQ(t->cellText(2, 7), QStringLiteral("500,000 USD"));
    EXPECT_EQ(t->cellText(2, 8), QStringLiteral("372.5000 HKD"));
    // The decimals differ between these two prices: 372.5 is padded to four, while 1234.5 gets a
    // thousands separator and two.
    EXPECT_EQ(t->cellText(2, 9), QStringLiteral("1,234.50 HKD"));
    // 1e400 does not fit into a double, so a dash stands in its place.
    EXPECT_EQ(t->cellText(3, 6), QStringLiteral("--"));
    // Just the part before the first space is compared, which leaves the currency out of this
    // check.
    EXPECT_EQ(t->cellText(4, 6).section(' ', 0, 0), QStringLiteral("0"));
    EXPECT_EQ(t->cellText(0, 16), QStringLiteral("详情"));
    // Adds up the widths of the 17 columns, so a changed width is noticed even if the cells stay
    // the same.
    int width = 0;
    for (int c = 0; c < 17; ++c)
        width += t->columnWidth(c);
    EXPECT_EQ(width, 1760);
}

TEST_F(OptionListsTest, AQuoteRefreshesOnlyThePriceCellsOfItsInstrument)
{
    OptionTradePage *page = openCurrent();
    ASSERT_TRUE(answered(kList));
    OptionTable *t = page->table();
    // A reference to the live list, so the later lines see the state after the quote. The code and
    // the profit text are copied because they must keep their values from before it.
    const QList<TradeOptionModel> &list = m_main->state().optionList;
    ASSERT_GE(list.size(), 2);
    const QString code = list.at(0).innerCode;
    const QString pnl = t->cellText(0, 15);
    // Both spies are set up before the quote arrives, so they record what the quote causes and not
    // the first load.
    QSignalSpy changed(t->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(t->model(), &QAbstractItemModel::modelReset);

    YsHqInfo quote;
    quote.set_contractno1(code.toStdString());
    quote.set_qlastprice(4321.5);
    m_main->onQuote(quote);
    // The quote reaches the table with the controller's pending updates, which are flushed here
    // instead of being waited for.
    m_main->flushUpdates();

    // A reset would redraw the whole table on each price change. The quote must arrive as changes
    // to single cells instead.
    EXPECT_EQ(resets.size(), 0);
    ASSERT_FALSE(changed.isEmpty());
    for (const QList<QVariant> &args : changed) {
        const auto from = args.at(0).value<QModelIndex>();
        EXPECT_EQ(from.column(), optionfmt::kPriceColumn);
        // Several contracts can share an instrument, so more than one row may change, but each
        // changed row must carry the quoted code.
        EXPECT_EQ(list.at(from.row()).innerCode, code);
    }
    EXPECT_EQ(t->cellText(0, 9), QStringLiteral("4,321.50 ") + list.at(0).cny);
    EXPECT_EQ(t->cellText(0, 15), pnl) << "P/L keeps the server's figure";

    // A load redraws the whole table, even with the same contracts and prices.
    page->queryButton()->click();
    ASSERT_TRUE(answered(kList, 2));
    // The spy has counted since before the quote, so this one reset is the load's.
    EXPECT_EQ(resets.size(), 1);
}

TEST_F(OptionListsTest, TheHeaderFollowsTheLanguage)
{
    // The first reply is not waited for, because the headers do not depend on the rows.
    OptionTradePage *page = openCurrent();
    OptionTable *t = page->table();
    EXPECT_EQ(t->headerText(9), QStringLiteral("现价"));
    EXPECT_EQ(t->headerFont(3).pixelSize(), 14);
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    testsupport::drainEvents();
    // The long English title keeps the size of its neighbours; its column widens instead.
    EXPECT_EQ(t->headerText(3), QStringLiteral("Trading Account Currency"));
    for (int c = 0; c < t->model()->columnCount(); ++c)
        EXPECT_EQ(t->headerFont(c).pixelSize(), 14) << c;
    // The column must be at least as wide as its title measured in the header's own font, so the
    // title fits without a smaller size.
    EXPECT_GE(t->columnWidth(3),
              QFontMetrics(t->headerFont(3)).horizontalAdvance(t->headerText(3)));
    // Restores the shared language setting that the switch above changed.
    ordertest::useChinese();
}

// Both tables, their search bars and the contract detail, in Chinese and after a switch to
// English while the pages live (they are kept alive on the trade page): every header section is
// as wide as its title ("Underlying Name", "Trading Account Currency"), and no caption or
// button is cut.
TEST_F(OptionListsTest, EveryTitleAndHintReadsWholeInBothLanguages)
{
    // Gathers cut captions and cut input hints under one widget and prints them with the language
    // and the place, so one failure names all the texts to look at.
    const auto expectWhole = [](const QWidget *root, const char *what, bool english) {
        const QStringList cut = testsupport::cutTexts(root) + testsupport::cutHints(root);
        EXPECT_TRUE(cut.isEmpty()) << (english ? "en_US " : "zh_CN ") << what << ": "
                                   << cut.join(QLatin1Char('\n')).toStdString();
    };
    // The trade date of 9 May lies in the default range from 4 to 10 May, so the ended table has a
    // row to measure.
    account().endedOptions
        = QJsonArray { contract({ { "id", 91 }, { "status", 5 }, { "tradeDate", "2024-05-09" } }) };
    OptionTradePage *current = openCurrent();
    ASSERT_TRUE(answered(kList));
    OptionHistoryPage *ended = openHistory();
    ASSERT_TRUE(answered(kHistory));
    // The same two pages go through both languages. This tests texts that change in place and not
    // just those set when a page is built.
    for (const bool english : { false, true }) {
        Messages::instance()->switchLanguage(english);
        testsupport::drainEvents();
        expectWhole(current, "current contracts", english);
        expectWhole(ended, "ended contracts", english);
        // As wide as the trade page leaves them in a laptop window (1366): the search bars take
        // a second row rather than squeeze a field ("Enter contract number") or a button.
        for (QWidget *page : { static_cast<QWidget *>(current), static_cast<QWidget *>(ended) })
            page->resize(1010, 600);
        testsupport::drainEvents();
        expectWhole(current, "current contracts, laptop", english);
        expectWhole(ended, "ended contracts, laptop", english);
        for (QWidget *page : { static_cast<QWidget *>(current), static_cast<QWidget *>(ended) })
            page->resize(1380, 600);
        testsupport::drainEvents();
        tapDetail(current->table(), 0);
        // The count runs on across the rounds: the Chinese round makes the first detail request
        // and the English one the second.
        ASSERT_TRUE(answered(kDetail, english ? 2 : 1));
        QWidget *detail = m_overlay->topDialog();
        ASSERT_NE(detail, nullptr);
        expectWhole(detail, "contract detail", english);
        // The dialog must be gone before the next round, where topDialog has to return the newly
        // opened one.
        m_overlay->closeAll();
        testsupport::drainEvents();
    }
    // The pages go before their controllers do.
    delete current;
    delete ended;
    Messages::instance()->switchLanguage(false);
    testsupport::drainEvents();
}

TEST_F(OptionListsTest, HeaderRowsAndStripScrollSidewaysTogether)
{
    OptionTradePage *page = openCurrent();
    ASSERT_TRUE(answered(kList));
    OptionTable *t = page->table();
    EXPECT_EQ(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(t->horizontalScrollBar()->height(), OptionTable::kScrollBarThickness);
    // The cell's position is kept from before the scroll. The 1760 pixels of columns exceed the
    // page's 1380 by 380, so a scroll of 200 is within range.
    const int before = t->visualRect(t->model()->index(0, 5)).x();
    t->horizontalScrollBar()->setValue(200);
    // The header and the cells must move by the same 200 pixels, or the titles would stand over
    // the wrong columns.
    EXPECT_EQ(t->horizontalHeader()->offset(), 200);
    EXPECT_EQ(t->visualRect(t->model()->index(0, 5)).x(), before - 200);
}

TEST_F(OptionListsTest, TheDetailLinkFetchesByIdTextAndOpensTheDialog)
{
    OptionTradePage *page = openCurrent();
    ASSERT_TRUE(answered(kList));
    // A copy of the list's contract, against which the fetched one in the dialog is compared.
    const TradeOptionModel first = m_main->state().optionList.at(0);

    tapDetail(page->table(), 0);
    ASSERT_TRUE(answered(kDetail));
    EXPECT_EQ(sentKeys(kDetail), QStringList({ "id" }));
    // The id is a number in the model but is sent as text, so the expected value is built from a
    // string.
    EXPECT_EQ(sentBody(kDetail).value("id"), QJsonValue(QString::number(first.id)));
    auto *dialog = qobject_cast<OptionPopDetailPage *>(m_overlay->topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->model().contractNo, first.contractNo);
    EXPECT_EQ(dialog->status(), first.status);
    EXPECT_EQ(dialog->detailType(), 0);
    // A tap on the mask leaves it open.
    QTest::mouseClick(&m_window, Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::drainEvents();
    EXPECT_EQ(m_overlay->topDialog(), dialog);
    m_overlay->closeAll();
    testsupport::drainEvents();

    struct Case
    {
        PeerFault fault;
        QString toast;
    };
    // Starts at 1 for the successful fetch above, and each failing fetch adds one.
    int sent = 1;
    for (const Case &c : { Case { PeerFault::errorEnvelope("1", "合约不存在"), "合约不存在" },
                           Case { PeerFault::nestedBody(2), "数据异常，请稍后重试" } }) {
        SCOPED_TRACE(c.toast.toStdString());
        m_peer.injectFault(kDetail, c.fault);
        tapDetail(page->table(), 0);
        ASSERT_TRUE(answered(kDetail, ++sent));
        EXPECT_EQ(lastToast(), c.toast);
        // A failed fetch shows its toast and opens nothing, not even an empty dialog.
        EXPECT_EQ(m_overlay->dialogCount(), 0);
    }
}

// --- ended contracts ------------------------------------------------------------------------

TEST_F(OptionListsTest, TheFirstEndedQueryCoversTheLastSevenDays)
{
    // With a blank nominal the peer keeps the settlement given here.
    QJsonObject inRange = contract({ { "id", 91 },
                                     { "status", 5 },
                                     { "principal", "" },
                                     { "tradeDate", "2024-05-04" },
                                     { "lastPrice", "" },
                                     { "settleMoney", "1234.5" } });
    // One day before the default range begins, so the peer must leave this contract out and the
    // table ends up with a single row.
    QJsonObject before = contract({ { "id", 92 }, { "status", 5 }, { "tradeDate", "2024-05-03" } });
    account().endedOptions = QJsonArray { inRange, before };
    OptionHistoryPage *page = openHistory();
    ASSERT_TRUE(answered(kHistory));
    EXPECT_EQ(sentKeys(kHistory),
              QStringList({ "status", "startDate", "endDate", "name", "codeOrName" }));
    const QJsonObject body = sentBody(kHistory);
    // Unlike the current list, which sends its status codes as text, this query sends the number
    // 5.
    EXPECT_EQ(body.value("status"), QJsonValue(5)) << "a number";
    // Seven days counted with today: 10 May minus six days is 4 May.
    EXPECT_EQ(body.value("startDate"), QJsonValue("2024-05-04"));
    EXPECT_EQ(body.value("endDate"), QJsonValue("2024-05-10"));
    EXPECT_EQ(page->dateBox()->text(), QStringLiteral("2024-05-04 - 2024-05-10"));
    OptionTable *t = page->table();
    ASSERT_EQ(t->rowCountShown(), 1);
    // A blank final price is shown as a dash, while the settlement of 1234.5 is given two
    // decimals.
    EXPECT_EQ(t->cellText(0, 8), QStringLiteral("--"));
    EXPECT_EQ(t->cellText(0, 13), QStringLiteral("1,234.50"));

    QTest::keyClicks(page->contractField()->edit(), QStringLiteral("OTC9"));
    QTest::keyClicks(page->codeField()->edit(), QStringLiteral("00700"));
    page->queryButton()->click();
    ASSERT_TRUE(answered(kHistory, 2));
    // The contract number travels under the key "name" here, where the current list uses
    // "contractno".
    EXPECT_EQ(sentBody(kHistory).value("name"), QJsonValue("OTC9"));
    EXPECT_EQ(sentBody(kHistory).value("codeOrName"), QJsonValue("00700"));
}

TEST_F(OptionListsTest, ARangeOfMoreThanThirtyDaysIsRefusedAndChoosingNeverQueries)
{
    OptionHistoryPage *page = openHistory();
    ASSERT_TRUE(answered(kHistory));
    OptionHistoryLogic *logic = page->logic();
    struct Case
    {
        QDate start, end;
        bool accepted;
    };
    // The limit is on the difference between the dates. From 1 April to 1 May is 30 days and
    // passes, to 2 May is 31 and is refused. A single day, picked twice, is a valid range.
    for (const Case &c : { Case { QDate(2024, 4, 1), QDate(2024, 5, 1), true },
                           Case { QDate(2024, 4, 1), QDate(2024, 5, 2), false },
                           Case { QDate(2024, 5, 8), QDate(2024, 5, 8), true } }) {
        SCOPED_TRACE(c.end.toString().toStdString());
        // Both dates are kept as one text, so a refused range can be shown to have changed neither
        // of them.
        const QString before = logic->state().startDate + logic->state().endDate;
        m_toasts.clear();
        DateRangePicker *picker = page->showDataRangeDialog();
        ASSERT_NE(picker, nullptr);
        picker->pick(c.start);
        picker->pick(c.end);
        picker->confirm();
        testsupport::drainEvents();
        if (c.accepted) {
            EXPECT_EQ(logic->state().startDate, c.start.toString(Qt::ISODate));
            EXPECT_EQ(logic->state().endDate, c.end.toString(Qt::ISODate));
            EXPECT_TRUE(m_toasts.isEmpty());
        } else {
            EXPECT_EQ(logic->state().startDate + logic->state().endDate, before);
            EXPECT_EQ(lastToast(), QStringLiteral("时间跨度不能超过30天"));
        }
        // Closes whatever the round left open, so each case starts from a newly opened picker.
        m_overlay->closeAll();
    }
    idle();
    // The one request is the page's first query. Accepted ranges wait for the query button, just
    // as the status choice does.
    EXPECT_EQ(m_peer.requestCount(kHistory), 1);
}

TEST_F(OptionListsTest, ResetRestoresTheDefaultWeekAndQueries)
{
    OptionHistoryPage *page = openHistory();
    ASSERT_TRUE(answered(kHistory));
    // Moves the range away from the default without sending anything, so the reset below has
    // something to restore and its query is the second.
    page->logic()->updateTime(QDate(2024, 4, 1), QDate(2024, 4, 20));
    QTest::keyClicks(page->contractField()->edit(), QStringLiteral("OTC"));
    page->resetButton()->click();
    ASSERT_TRUE(answered(kHistory, 2));
    EXPECT_EQ(sentBody(kHistory).value("startDate"), QJsonValue("2024-05-04"));
    EXPECT_EQ(sentBody(kHistory).value("endDate"), QJsonValue("2024-05-10"));
    // The typed number is gone from the request as well as from the field, so the reset clears
    // before it sends.
    EXPECT_EQ(sentBody(kHistory).value("name"), QJsonValue(""));
    EXPECT_TRUE(page->contractField()->edit()->text().isEmpty());
}

TEST_F(OptionListsTest, EndedRepliesEmptyOrFailed)
{
    account().endedOptions
        = QJsonArray { contract({ { "id", 91 }, { "status", 5 }, { "tradeDate", "2024-05-09" } }) };
    OptionHistoryPage *page = openHistory();
    ASSERT_TRUE(answered(kHistory));
    // The row must be there first, so that the failure can be seen to keep it and the empty reply
    // to remove it.
    ASSERT_EQ(page->table()->rowCountShown(), 1);

    m_peer.injectFault(kHistory, PeerFault::errorEnvelope("1", "查询失败"));
    page->queryButton()->click();
    ASSERT_TRUE(answered(kHistory, 2));
    EXPECT_EQ(lastToast(), QStringLiteral("查询失败"));
    EXPECT_EQ(page->table()->rowCountShown(), 1);

    // The peer's own list is emptied, so the next query succeeds with no rows. This takes the
    // no-data path and not the error path tested above.
    account().endedOptions = QJsonArray {};
    page->queryButton()->click();
    ASSERT_TRUE(answered(kHistory, 3));
    EXPECT_EQ(lastToast(), QStringLiteral("暂无数据"));
    EXPECT_EQ(page->table()->rowCountShown(), 0);
}

TEST_F(OptionListsTest, AnEndedContractOpensInItsHistoryForm)
{
    account().endedOptions
        = QJsonArray { contract({ { "id", 91 }, { "status", 5 }, { "tradeDate", "2024-05-09" } }) };
    OptionHistoryPage *page = openHistory();
    ASSERT_TRUE(answered(kHistory));
    tapDetail(page->table(), 0);
    ASSERT_TRUE(answered(kDetail));
    // The peer's row holds the number 91, and the request must send it as text, as the current
    // list's link does.
    EXPECT_EQ(sentBody(kDetail).value("id"), QJsonValue("91"));
    auto *dialog = qobject_cast<OptionPopDetailPage *>(m_overlay->topDialog());
    ASSERT_NE(dialog, nullptr);
    // List type 1 comes from the page the link was clicked on and selects the dialog's history
    // form, while the current list opens the same dialog with 0.
    EXPECT_EQ(dialog->detailType(), 1);
    EXPECT_EQ(dialog->status(), 5);
}

} // namespace
