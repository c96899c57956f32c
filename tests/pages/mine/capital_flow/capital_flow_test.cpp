/*
 * Drives the capital-flow tab with real mouse clicks and compares two ends: what the page shows
 * (texts, row counts, toasts) and what the in-process peer received (paths, body keys, values).
 * The tests sign in first, since the page's types depend on the user's role, then open the page,
 * whose first load is a query of its own. After that, choosing a type or a range changes the
 * page's state and the query button sends the request. Request counts on the peer run through a
 * whole test, so waits and checks name the total expected so far.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "flow_fixture.h"
#include "pages/mine/capital_flow/capital_flow_page.h"
#include "pages/mine/capital_flow/flow_list_page.h"
#include "pages/mine/capital_flow/flow_option_page.h"
#include "services/api/mine_api.h"
#include "utils/translation/messages.h"
#include "widgets/date_range_picker.h"

namespace {

using namespace flowtest;

// The paths summed when a test claims that nothing was sent. Several record types share
// cashFlowPath or transferPath, so these five cover the twelve cases below, and a request to the
// wrong one of them still shows up in the sum.
const QStringList kPaths { MineApi::cashFlowPath, MineApi::tradeSxfPath, MineApi::tradeYkPath,
                           MineApi::transferPath, MineApi::cashFlowEquityPath };

class CapitalFlowTest : public FlowPeerTest
{
protected:
    // The page is a child of the fixture's window, which destroys it unless a test deletes it
    // earlier. Call this after logIn(), and after moving the clock if the first range matters,
    // because the first load goes out on opening.
    CapitalFlowPage *open(bool waitForFirstLoad = true)
    {
        m_page = new CapitalFlowPage(&m_window);
        m_page->resize(1100, CapitalFlowPage::kHeight);
        m_page->show();
        if (waitForFirstLoad) {
            EXPECT_TRUE(answered(MineApi::cashFlowPath));
        }
        return m_page;
    }
    CapitalFlowLogic *logic() const { return m_page->logic(); }
    // Opens the pop-up with the type box and taps row `index`.
    void choose(int index)
    {
        QTest::mouseClick(m_page->typeBox(), Qt::LeftButton);
        auto *options = m_page->window()->findChild<FlowOptionPage *>();
        // A failed ASSERT returns from this helper alone, not from the calling test, which goes on
        // with its next line.
        ASSERT_NE(options, nullptr);
        ASSERT_LT(index, options->rows().size());
        QWidget *row = options->rows().at(index);
        // The pop-up is 135 high and its rows are 30, so a row such as 9, with 270 of rows above
        // it, must be scrolled into view before the tap.
        options->scrollArea()->ensureWidgetVisible(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 10));
        testsupport::drainEvents();
    }
    void query()
    {
        QTest::mouseClick(m_page->queryButton(), Qt::LeftButton);
        testsupport::drainEvents();
    }
    FlowListPage *list() const { return m_page->list(); }

    CapitalFlowPage *m_page = nullptr;
};

TEST_F(CapitalFlowTest, FirstLoadListsTheLastSevenDaysOfDepositsInTheDepositLayout)
{
    logIn(peer::FlowModes::email());
    open();
    EXPECT_EQ(m_page->height(), 258);
    EXPECT_EQ(m_page->typeBox()->size(), QSize(200, 26));
    EXPECT_EQ(m_page->dateBox()->size(), QSize(180, 26));
    EXPECT_EQ(m_page->queryButton()->size(), QSize(50, 26));
    EXPECT_EQ(m_page->typeBox()->text(), QStringLiteral("入金记录"));
    // The default range is counted from the fixed clock: with a today of 2024-05-08 the box would
    // read "2024-05-01-2024-05-08".
    EXPECT_EQ(m_page->dateBox()->text(), day(7) + "-" + day(0));
    // List equality also checks the order of the keys; sentKeys() has already taken out the common
    // fields.
    EXPECT_EQ(sentKeys(MineApi::cashFlowPath), QStringList({ "startDate", "endDate", "type" }));
    EXPECT_EQ(sentBody(MineApi::cashFlowPath).value("type").toInteger(), 3);
    EXPECT_EQ(sentBody(MineApi::cashFlowPath).value("startDate").toString(), day(7));
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->layout(), FlowListPage::Layout::Deposit);
    EXPECT_EQ(list()->rowCount(), peer::FlowModes::kDeposits);
    EXPECT_TRUE(m_toasts.isEmpty());
    // Opening the page costs exactly one request over the five paths.
    EXPECT_EQ(totalRequests(kPaths), 1);
}

TEST_F(CapitalFlowTest, OnlyAQueryTheUserStartedToastsWhenNothingCameBack)
{
    logIn(peer::FlowModes::email());
    // The clock must move before open(). The first range then runs from 83 to 90 days after the
    // peer's today.
    m_clock->set(QDateTime(m_today.addDays(90), QTime(10, 0))); // no rows in the first range
    open();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_TRUE(m_toasts.isEmpty()) << "the first load stays silent";

    query();
    // The count is 2 because the silent first load was the first request to this path.
    ASSERT_TRUE(answered(MineApi::cashFlowPath, 2));
    EXPECT_EQ(m_toasts, QStringList({ "暂无数据" }));
}

TEST_F(CapitalFlowTest, EachRecordTypeQueriesItsEndpointWithItsBody)
{
    struct Case
    {
        QString email;
        int index;
        QString label;
        QString path;
        QStringList keys;
        // Empty for the types whose body has no "type" key; the comparison with keys proves its
        // absence. The first key of keys holds the start date and the second the end date,
        // whatever their names.
        std::optional<int> type;
    };
    const QString person = peer::FlowModes::email();
    const QString organ = peer::FlowModes::organEmail();
    const QStringList dates { "startDate", "endDate" };
    const QStringList typed { "startDate", "endDate", "type" };
    // Entry 9 depends on the role: an individual finds "换汇记录" there, while an institution finds
    // "机构内转记录" and has the exchange pushed to 10. Cases of one user stand together, so the loop
    // signs in only twice.
    const Case cases[] = {
        { person, 0, "入金记录", MineApi::cashFlowPath, typed, 3 },
        { person, 1, "提现记录", MineApi::cashFlowPath, typed, 4 },
        { person, 2, "手续费记录", MineApi::tradeSxfPath, dates, std::nullopt },
        { person, 3, "盈亏记录", MineApi::tradeYkPath, dates, std::nullopt },
        { person, 4, "资金划转记录", MineApi::transferPath, dates, std::nullopt },
        { person, 5, "红利税费记录", MineApi::cashFlowEquityPath, { "dateStart", "dateEnd" },
          std::nullopt },
        { person, 6, "结息记录", MineApi::cashFlowPath, typed, 9 },
        { person, 7, "期权费记录", MineApi::cashFlowPath, typed, 26 },
        { person, 8, "期权收益记录", MineApi::cashFlowPath, typed, 25 },
        { person, 9, "换汇记录", MineApi::transferPath, typed, 28 },
        { organ, 9, "机构内转记录", MineApi::transferPath, typed, 27 },
        { organ, 10, "换汇记录", MineApi::transferPath, typed, 28 },
    };
    QString signedIn;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString() + " at " + std::to_string(c.index));
        if (signedIn != c.email) {
            // The order matters: the old page goes while the registry is still filled, and logIn()
            // follows the clearing because it puts the MainLogic with the new role there. On the
            // first pass m_page is null and the delete does nothing.
            delete m_page;
            kit::Registry::instance().clear();
            logIn(c.email);
            open();
            signedIn = c.email;
        }
        const int before = totalRequests(kPaths);
        choose(c.index);
        EXPECT_EQ(m_page->typeBox()->text(), c.label);
        // Gives a request wrongly sent by the choice time to reach the peer before the totals are
        // compared.
        idle();
        EXPECT_EQ(totalRequests(kPaths), before) << "choosing sends nothing";

        // Earlier cases may have used the same path, so the wait below is for one request more
        // than the count so far, not for a first one.
        const int sent = m_peer.requestCount(c.path);
        query();
        ASSERT_TRUE(answered(c.path, sent + 1));
        EXPECT_EQ(sentKeys(c.path), c.keys);
        const QJsonObject body = sentBody(c.path);
        if (c.type) {
            EXPECT_EQ(body.value("type").toInteger(), *c.type);
        }
        EXPECT_EQ(body.value(c.keys.at(0)).toString(), day(7));
        EXPECT_EQ(body.value(c.keys.at(1)).toString(), day(0));
        EXPECT_EQ(logic()->state().listTitle, c.label);
        EXPECT_GT(list()->rowCount(), 0) << "the peer holds rows of every kind";
        for (int row = 0; row < list()->rowCount(); ++row)
            EXPECT_NE(list()->cell(row, 0), nullptr);
    }
}

TEST_F(CapitalFlowTest, PopUpListsTheTypesOfTheRoleAndMarksTheChosenOneInEnglish)
{
    logIn(peer::FlowModes::organEmail());
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    open();
    EXPECT_EQ(m_page->typeBox()->text(), QStringLiteral("Deposit record"));
    m_page->showFlowRecord();
    testsupport::drainEvents();
    auto *options = m_page->window()->findChild<FlowOptionPage *>();
    ASSERT_NE(options, nullptr);
    // Eleven rows of 30 make 330, so at a height of 135 the list has to scroll.
    EXPECT_EQ(options->size(), QSize(200, 135));
    EXPECT_EQ(options->rows().size(), 11);
    EXPECT_EQ(options->rows().at(0)->height(), 30);
    EXPECT_EQ(options->chosenRow(), 0);
    EXPECT_EQ(options->rows().at(9)->accessibleName(), QStringLiteral("Internal Transfer Record"));
    EXPECT_TRUE(logic()->state().dropDown);
    const QPoint box = m_page->typeBox()->mapTo(m_page->window(), QPoint(0, 0));
    // The type box is 26 high, so this offset puts the pop-up flush under its lower edge.
    EXPECT_EQ(options->mapTo(m_page->window(), QPoint(0, 0)), box + QPoint(0, 26));

    // A tap outside closes it without a choice.
    QTest::mouseClick(PopToastManager::instance()->currentLayer(), Qt::LeftButton, {},
                      QPoint(5, 5));
    testsupport::drainEvents();
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    EXPECT_FALSE(logic()->state().dropDown);
    EXPECT_EQ(logic()->state().typeIndex, 0);

    // The same user as an individual gets ten entries, "换汇记录" at 9.
    kit::Registry::instance().find<MainLogic>()->state().organUserType = 0;
    // The page is not reopened after the role changes. Row 9 giving the exchange and isOrgan
    // turning false show that the role is read again later than at the page's creation.
    choose(9);
    EXPECT_EQ(logic()->state().typeTitle, QStringLiteral("换汇记录"));
    EXPECT_FALSE(logic()->state().isOrgan);
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
}

TEST_F(CapitalFlowTest, RangeOfThirtyDaysIsTakenAndALongerOneRefusedWithoutARequest)
{
    logIn(peer::FlowModes::email());
    open();
    // The limit is on the distance between the dates: 1 May to 31 May is 30 days and passes, 1
    // June is 31 days away and is refused, leaving the earlier range in the box.
    logic()->updateTime(QDate(2024, 5, 1), QDate(2024, 5, 31));
    testsupport::drainEvents();
    EXPECT_EQ(m_page->dateBox()->text(), QStringLiteral("2024-05-01-2024-05-31"));
    logic()->updateTime(QDate(2024, 5, 1), QDate(2024, 6, 1));
    testsupport::drainEvents();
    EXPECT_EQ(m_toasts, QStringList({ "时间跨度不能超过30天" }));
    EXPECT_EQ(m_page->dateBox()->text(), QStringLiteral("2024-05-01-2024-05-31"));
    idle();
    // The one request is the first load; neither the accepted nor the refused range queries.
    EXPECT_EQ(totalRequests(kPaths), 1);

    // The picker: a year back to the first of the month, today, the interface language.
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    m_clock->set(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    QTest::mouseClick(m_page->dateBox(), Qt::LeftButton);
    auto *picker = qobject_cast<DateRangePicker *>(m_overlay->topDialog());
    ASSERT_NE(picker, nullptr);
    // A year before 15 June 2024 is 15 June 2023, which is moved back to 1 June.
    EXPECT_EQ(picker->options().firstDay, QDate(2023, 6, 1));
    EXPECT_EQ(picker->options().lastDay, QDate(2024, 6, 15));
    EXPECT_EQ(picker->options().locale.language(), QLocale::English);
    EXPECT_EQ(picker->start(), QDate(2024, 5, 1));
    // The first pick sets the start and the second the end; the box takes them after confirm().
    picker->pick(QDate(2024, 5, 2));
    picker->pick(QDate(2024, 5, 9));
    picker->confirm();
    testsupport::drainEvents();
    EXPECT_EQ(m_page->dateBox()->text(), QStringLiteral("2024-05-02-2024-05-09"));
    idle();
    EXPECT_EQ(totalRequests(kPaths), 1);
}

TEST_F(CapitalFlowTest, RowsAndTheirLayoutComeFromTheLastQuerySentOnly)
{
    logIn(peer::FlowModes::email());
    open();
    ASSERT_EQ(list()->layout(), FlowListPage::Layout::Deposit);

    // A failed exchange query keeps the deposits in their layout.
    choose(9);
    m_peer.injectFault(MineApi::transferPath, PeerFault::errorEnvelope("1", "系统繁忙"));
    query();
    ASSERT_TRUE(answered(MineApi::transferPath));
    EXPECT_EQ(m_toasts, QStringList({ "系统繁忙" }));
    EXPECT_EQ(list()->layout(), FlowListPage::Layout::Deposit);
    EXPECT_EQ(list()->rowCount(), peer::FlowModes::kDeposits);

    // A slow exchange reply overtaken by a deposit query is dropped.
    m_peer.injectFault(MineApi::transferPath, PeerFault::delay(400));
    query();
    // Waits for the request to arrive, not for its reply: answered() would sit out the delay, and
    // the deposit query could no longer overtake it. The count is 2 because the failed query came
    // first.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(MineApi::transferPath) == 2; }));
    choose(0);
    query();
    ASSERT_TRUE(answered(MineApi::cashFlowPath, 2));
    // The pauses of 250, 250 and 400 ms outlast the delay of 400 ms, so the late exchange reply
    // has had its chance to replace the deposits.
    idle();
    idle();
    testsupport::pause(400);
    testsupport::drainEvents();
    EXPECT_EQ(logic()->state().listTitle, QStringLiteral("入金记录"));
    EXPECT_EQ(list()->layout(), FlowListPage::Layout::Deposit);
    EXPECT_EQ(list()->rowCount(), peer::FlowModes::kDeposits);

    // In order, the exchange rows come with their own layout.
    choose(9);
    EXPECT_EQ(list()->layout(), FlowListPage::Layout::Deposit) << "not before the rows";
    query();
    ASSERT_TRUE(answered(MineApi::transferPath, 3));
    EXPECT_EQ(list()->layout(), FlowListPage::Layout::Exchange);
    EXPECT_EQ(list()->rowCount(), 2);
}

TEST_F(CapitalFlowTest, AReplyWithoutDataCountsAsNoRows)
{
    logIn(peer::FlowModes::email());
    open();
    // Code "0" is a success without data, so the list empties and the user is told. The code "1"
    // of the test above is a failure, which leaves the old rows standing.
    m_peer.injectFault(MineApi::cashFlowPath, PeerFault::errorEnvelope("0", "success"));
    query();
    ASSERT_TRUE(answered(MineApi::cashFlowPath, 2));
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(m_toasts, QStringList({ "暂无数据" }));
}

} // namespace
