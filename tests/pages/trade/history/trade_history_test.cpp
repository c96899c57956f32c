/*
 * Works the trade history page as a user does, through its radios, date box, code field and
 * buttons, and checks the sub pages behind them. A test calls open() first, which builds the page
 * and waits for the deals, the sub page shown at the start. The summary and the order records load
 * when they are first chosen, so a test waits for their requests after that click. The head's text
 * and dates are shared by the sub pages, while each sub page keeps the range of its own last query
 * for later pushes. The fixture owns the page and deletes it before the controllers are cleared.
 */
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>
#include <utility>

#include "caption_fit.h"
#include "history_fixture.h"
#include "pages/trade/history/history_table.h"
#include "pages/trade/history/order_deal_history_logic.h"
#include "pages/trade/history/order_hz_record_logic.h"
#include "pages/trade/history/order_record_history_logic.h"
#include "pages/trade/history/trade_history_page.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"
#include "widgets/date_range_picker.h"
#include "widgets/radio_list_tile_super.h"

namespace {

using namespace historytest;

// Console lines may come from the database worker too.
QMutex g_consoleLock;
// Read and written only with g_consoleLock held, as messages may arrive from more than one thread.
QStringList g_console;
// Keeps each message in the list and does not pass it on, so nothing is printed while this handler
// is installed.
void recordConsole(QtMsgType, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&g_consoleLock);
    g_console << text;
}

class TradeHistoryTest : public HistoryPeerTest
{
protected:
    void TearDown() override
    {
        // The page goes before its controllers, as the main window's pages do: a paint after
        // the registry is cleared would read a controller that is gone.
        delete m_page;
        // Deleting a null pointer does nothing, so a test that never opened the page, or has
        // already deleted it and cleared the pointer, can end here as well.
        m_page = nullptr;
        HistoryPeerTest::TearDown();
    }
    // Overwrites m_page, so a test that opens a second page has to delete the first one before.
    TradeHistoryPage *open()
    {
        m_page = new TradeHistoryPage(&m_window);
        m_page->resize(1200, 500);
        m_page->show();
        EXPECT_TRUE(answered(kDeals));
        return m_page;
    }
    TradeHistoryLogic *logic() const { return m_page->logic(); }
    // Clicks the radio instead of calling the logic, so the way from the button to the sub page is
    // tested too.
    void choose(int subTab)
    {
        QTest::mouseClick(m_page->radios().at(subTab), Qt::LeftButton);
        testsupport::drainEvents();
    }
    QString dateBox() const { return m_page->dateBox()->text(); }

    TradeHistoryPage *m_page = nullptr;
};

// The three history tables in Chinese and after a switch to English while the page lives: no
// header section is narrower than its title, no caption or button is cut.
TEST_F(TradeHistoryTest, EveryTitleReadsWholeInBothLanguages)
{
    open();
    for (const bool english : { false, true }) {
        // The page stays open over the change of language, so its texts have to be replaced in
        // place and not just read at construction.
        Messages::instance()->switchLanguage(english);
        testsupport::drainEvents();
        for (int tab = 0; tab < 3; ++tab) {
            choose(tab);
            // The summary and the records send their first request when first chosen. In the
            // English turn they exist already and ask for nothing, so there is nothing new to wait
            // for.
            if (!english && tab == 1) {
                ASSERT_TRUE(answered(kSummary));
            }
            if (!english && tab == 2) {
                ASSERT_TRUE(answered(kOrders));
            }
            testsupport::drainEvents();
            const QStringList cut = testsupport::cutTexts(m_page);
            EXPECT_TRUE(cut.isEmpty()) << (english ? "en_US" : "zh_CN") << ", tab " << tab << ": "
                                       << cut.join(QLatin1Char('\n')).toStdString();
            // The header's style sheet pads each title on both sides: the fixed-width columns
            // of the order records too leave the title its whole width inside that padding.
            for (const HistoryTable *table : m_page->findChildren<HistoryTable *>()) {
                // Sub pages chosen earlier live on hidden in the stack. Only the table on show is
                // measured.
                if (!table->isVisible())
                    continue;
                const QHeaderView *header = table->horizontalHeader();
                const QFontMetrics metrics(header->font());
                for (int i = 0; i < header->count(); ++i) {
                    const QString title = table->model()->headerData(i, Qt::Horizontal).toString();
                    // The padding counts twice, once for each side: a title 50 pixels wide needs a
                    // section of 50 plus both paddings.
                    EXPECT_GE(header->sectionSize(i),
                              metrics.horizontalAdvance(title) + 2 * HistoryTable::kCellPadding)
                        << title.toStdString();
                }
            }
        }
    }
    Messages::instance()->switchLanguage(false);
}

TEST_F(TradeHistoryTest, SubTabSwitchSetsTheNoteResetsTheDatesAndKeepsTheText)
{
    open();
    EXPECT_EQ(dateBox(), QStringLiteral("2024-05-07~2024-05-07"));
    EXPECT_EQ(m_page->note()->text(), QStringLiteral("以下数据仅供参考，具体以结算单为准。"));
    EXPECT_EQ(m_page->note()->height(), 26);
    EXPECT_TRUE(m_page->radios().at(0)->isChecked());
    EXPECT_NE(m_page->subPage(0), nullptr);
    EXPECT_EQ(m_page->subPage(1), nullptr); // built when first chosen

    QTest::keyClicks(m_page->codeField(), QStringLiteral("700"));
    // Moves the range away from today, so that the reset after the next click can be seen.
    logic()->updateTime(QDate(2024, 3, 1), QDate(2024, 3, 20));
    testsupport::drainEvents();
    EXPECT_EQ(dateBox(), QStringLiteral("2024-03-01~2024-03-20"));

    choose(1);
    ASSERT_TRUE(answered(kSummary)); // the summary loads when first shown
    EXPECT_EQ(m_page->note()->text(),
              QStringLiteral("以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准。"));
    EXPECT_EQ(m_page->note()->height(), 28);
    // The switch sets the head back to today by the fixture's clock, 7 May, and drops the March
    // range. The typed code survives the same switch.
    EXPECT_EQ(dateBox(), QStringLiteral("2024-05-07~2024-05-07"));
    EXPECT_EQ(m_page->codeField()->text(), QStringLiteral("700"));
    EXPECT_EQ(m_page->pages()->currentIndex(), 1);

    choose(2);
    ASSERT_TRUE(answered(kOrders));
    EXPECT_FALSE(m_page->note()->isVisible());
    EXPECT_EQ(m_page->codeField()->text(), QStringLiteral("700"));

    choose(1); // back: kept, not reloaded
    idle();
    // The count is still 1 after the idle wait, so coming back showed the sub page built before.
    EXPECT_EQ(m_peer.requestCount(kSummary), 1);
    EXPECT_EQ(m_page->note()->height(), 28);
}

TEST_F(TradeHistoryTest, RangeOfMoreThanThirtyDaysIsRefusedAndTheFormerOneStays)
{
    open();
    // The span is the difference between the two days: 1 to 31 January is 30 and is accepted, 1
    // January to 1 February is 31 and is refused.
    logic()->updateTime(QDate(2024, 1, 1), QDate(2024, 1, 31));
    testsupport::drainEvents();
    EXPECT_EQ(dateBox(), QStringLiteral("2024-01-01~2024-01-31"));
    logic()->updateTime(QDate(2024, 1, 1), QDate(2024, 2, 1));
    testsupport::drainEvents();
    // Looks at the last toast only, because loading the deals may have shown one earlier. On an
    // empty list value(-1) gives an empty string.
    EXPECT_EQ(m_toasts.value(m_toasts.size() - 1), QStringLiteral("时间跨度不能超过30天"));
    EXPECT_EQ(dateBox(), QStringLiteral("2024-01-01~2024-01-31"));
}

TEST_F(TradeHistoryTest, PickerOffersAYearBackInChineseAndHandsTheRangeToTheHead)
{
    // The clock is moved before open(), since the head takes today's date from it when the page is
    // built.
    m_clock->set(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    open();
    QTest::mouseClick(m_page->dateBox(), Qt::LeftButton);
    auto *picker = qobject_cast<DateRangePicker *>(m_overlay->topDialog());
    ASSERT_NE(picker, nullptr);
    // The first day offered is the start of the month one year back: from 15 June 2024 that is 1
    // June 2023. The last day is today.
    EXPECT_EQ(picker->options().firstDay, QDate(2023, 6, 1));
    EXPECT_EQ(picker->options().lastDay, QDate(2024, 6, 15));
    EXPECT_EQ(picker->options().locale.language(), QLocale::Chinese);
    EXPECT_EQ(picker->start(), QDate(2024, 6, 15));

    // The first pick sets the start and the second the end. The head takes the range over after
    // confirm().
    picker->pick(QDate(2024, 6, 1));
    picker->pick(QDate(2024, 6, 10));
    picker->confirm();
    testsupport::drainEvents();
    EXPECT_EQ(dateBox(), QStringLiteral("2024-06-01~2024-06-10"));

    // Opens a second picker and cancels it, which must leave the confirmed range in the head.
    m_page->showDataRangeDialog()->cancel();
    testsupport::drainEvents();
    EXPECT_EQ(dateBox(), QStringLiteral("2024-06-01~2024-06-10"));
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
}

TEST_F(TradeHistoryTest, QueryReachesOnlyTheShownSubPageAndPushesKeepItsStoredRange)
{
    open();
    choose(1);
    ASSERT_TRUE(answered(kSummary));
    // open() has already asked for the deals, so the count is remembered and compared after the
    // query instead of being expected at zero.
    const int deals = m_peer.requestCount(kDeals);
    QTest::keyClicks(m_page->codeField(), QStringLiteral("700"));
    logic()->updateTime(QDate(2024, 5, 1), QDate(2024, 5, 7));
    QTest::mouseClick(m_page->queryButton(), Qt::LeftButton);
    ASSERT_TRUE(answered(kSummary, 2));
    const QJsonObject body = sentBody(kSummary);
    EXPECT_EQ(body.value("startTime").toString(), QStringLiteral("2024-05-01"));
    EXPECT_EQ(body.value("endTime").toString(), QStringLiteral("2024-05-07"));
    EXPECT_EQ(body.value("codeOrname").toString(), QStringLiteral("700"));
    EXPECT_EQ(m_peer.requestCount(kDeals), deals);
    EXPECT_EQ(m_peer.requestCount(kOrders), 0);
    EXPECT_TRUE((m_window.focusWidget() == m_page)); // out of the name/code field

    choose(2); // the head goes back to today
    ASSERT_TRUE(answered(kOrders));
    // The summary is hidden by now and the head shows today again. The reload must still use the
    // range and code of the summary's own last query, from 1 May with 700.
    eventbus().fire(EventPositionRefresh {});
    ASSERT_TRUE(answered(kSummary, 3));
    EXPECT_EQ(sentBody(kSummary).value("startTime").toString(), QStringLiteral("2024-05-01"));
    EXPECT_EQ(sentBody(kSummary).value("codeOrname").toString(), QStringLiteral("700"));
    // The deals never got a query with another range, so their last request still names today.
    EXPECT_EQ(sentBody(kDeals).value("startDate").toString(), QStringLiteral("2024-05-07"));
}

TEST_F(TradeHistoryTest, ExportOpensTheAddressOfTheChosenSubTabOnlyInTheBrowser)
{
    QStringList opened;
    // Takes the place of the browser and records the address fully encoded, the form in which it
    // is compared below. Returning true reports it as opened.
    AppTool::setUrlOpener([&](const QUrl &url) {
        opened << url.toString(QUrl::FullyEncoded);
        return true;
    });
    g_console.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordConsole);
    open();
    choose(2);
    ASSERT_TRUE(answered(kOrders));
    QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    testsupport::drainEvents();
    const QString id = QString::number(m_user->id);
    // The characters in the second argument stay as they are, everything else outside the
    // unreserved set is percent-encoded. The token in the address has to be encoded in the same
    // way to match.
    const QString token = QString::fromLatin1(QUrl::toPercentEncoding(m_token, "!*'()"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.value(0),
              ServicesConfig::financeApiBaseUrl()
                  + "FinanceAppAPI/trade/exportWeiTuo?dateStart=2024-05-07&dateEnd=2024-05-07"
                    "&codeOrName=&userid="
                  + id + "&marketNo=PC_Vexlo&versionNo=20209&token=" + token + "&uid=" + id);

    QInputMethodEvent typed; // Chinese arrives through the input method
    typed.setCommitString(QStringLiteral("腾讯"));
    QCoreApplication::sendEvent(m_page->codeField(), &typed);
    QTest::keyClicks(m_page->codeField(), QStringLiteral(" 700"));
    // The other sub tab exports to another path, while the code typed before the switch is carried
    // along.
    choose(0);
    QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    // Each Chinese character is three bytes in UTF-8 and so becomes three percent groups. The
    // space is written as %20 and not as a plus sign.
    EXPECT_TRUE(
        opened.value(1).contains("exportQueryTradeHolding?dateStart=2024-05-07&dateEnd=2024-05-07"
                                 "&codeOrName=%E8%85%BE%E8%AE%AF%20700&userid="))
        << opened.value(1).toStdString();

    // A base that is not a web address opens nothing, and the token is written nowhere.
    ServicesConfig::setFinanceApiBaseUrl(QStringLiteral("file:///tmp/"));
    QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2);
    // The former handler comes back before the lock is taken. QMutex is not recursive, so a
    // message logged by this thread while it holds the lock would wait in recordConsole() for
    // ever.
    qInstallMessageHandler(previous);
    QMutexLocker lock(&g_consoleLock);
    EXPECT_FALSE(g_console.isEmpty()); // the refused address was reported, masked
    for (const QString &line : std::as_const(g_console))
        EXPECT_FALSE(line.contains(m_token)) << line.toStdString();
    for (const QString &text : std::as_const(m_toasts))
        EXPECT_FALSE(text.contains(m_token));
}

TEST_F(TradeHistoryTest, TradePageTabChangeFocusesTheTabAtItsIndex)
{
    struct Case
    {
        qint64 algorithmState;
        double page;
        bool focused;
    };
    // With algorithm state 0 the history tab answers to index 2, with state 1 to index 3. A value
    // between two tabs, such as 2.5, focuses nothing.
    const Case cases[]
        = { { 0, 2.0, true }, { 1, 2.0, false }, { 1, 3.0, true }, { 0, 2.5, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.algorithmState << " " << c.page);
        // Saves the algorithm state to the user row before the page is opened for this case.
        logIn(0, c.algorithmState);
        m_window.activateWindow();
        open();
        // Puts the focus in the code field first, so that a move to the page can be told from a
        // focus that was there before.
        m_page->codeField()->setFocus();
        eventbus().fire(EventTradePageViewChange { c.page, 0 });
        // The result is not used, as the check below decides. Where no focus is expected the wait
        // always runs its full time, so it is kept to 300 ms.
        testsupport::waitUntil([&] { return (m_window.focusWidget() == m_page); },
                               c.focused ? 2000 : 300);
        EXPECT_EQ((m_window.focusWidget() == m_page), c.focused);
        // Same order as in TearDown: the page goes first, then its controllers. Clearing the
        // pointer keeps TearDown from deleting the page again, and the next case starts with new
        // controllers.
        delete std::exchange(m_page, nullptr);
        kit::Registry::instance().clear();
        testsupport::drainEvents();
    }
}

} // namespace
