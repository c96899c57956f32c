/*
 * Runs the financing record page against a test peer that stands in for the service. A test logs a
 * demo user in, edits that user's records on the peer, opens the page, then clicks rows or buttons
 * and reads the table, the bar below it, the toasts, the dialogs and the requests sent. Selecting
 * a row decides the bar and, for some statuses, asks the peer for the last trading day, which then
 * enables or disables buttons. Peer data must therefore be changed before the load or selection
 * that reads it. Tests that read state or labels after a reload call flushUpdates() first, so that
 * pending changes are applied.
 */
#include <QLabel>
#include <QScrollArea>

#include "dialog/finance/contract_change/contract_change_page.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "caption_fit.h"
#include "finance_record_fixture.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/http/loading.h"
#include "widgets/qx_icon_button.h"

namespace {

using namespace finrectest;

// Adds nothing to the shared fixture; it only gives the tests below their suite name.
class FinanceRecordTest : public FinanceRecordFixture
{ };

// Status texts of the bar: label and enabled state of the three buttons ("" when not shown).
struct BarView
{
    // True when the widget exists; its text is not recorded.
    bool note;
    bool letter;
    QString first;
    // False for a missing button as well as for a disabled one. An empty `first` tells the two
    // apart: "" with three false values is a bar without buttons.
    bool firstOn, secondOn, thirdOn;
};

// Takes a snapshot of the bar, so it has to be called again after each selection or reload. The
// page's accessors give null for a control that is not there now, hence the check before each
// read.
BarView barOf(FinanceRecordPage *page)
{
    BarView v { page->note() != nullptr, page->letterButton() != nullptr, {}, false, false, false };
    if (QPushButton *b = page->button(1)) {
        v.first = b->text();
        v.firstOn = b->isEnabled();
    }
    if (QPushButton *b = page->button(2))
        v.secondOn = b->isEnabled();
    if (QPushButton *b = page->button(3))
        v.thirdOn = b->isEnabled();
    return v;
}

TEST_F(FinanceRecordTest, FirstLoadListsTheContractsWithoutOverlayAndAnnouncesTheFirstInEffect)
{
    logInAs(Modes::kStatusId);
    // A second contract in effect further down: only the first is announced.
    peer::PeerAccount &a = records();
    // The user starts with ten records, so this one becomes row 10 and makes eleven rows.
    a.financeRecords.append(Modes::record(a, 777, "effect", "生效中"));
    m_page = new FinanceRecordPage(&m_window);
    m_page->setGeometry(0, 0, 1100, FinanceRecordPage::kHeight);
    m_page->show();
    // Checked before the reply is awaited, while the load may still be running; a check after the
    // reply could miss an overlay that came and went.
    EXPECT_FALSE(Loading::isShowing()) << "the first load shows no loading overlay";
    ASSERT_TRUE(answered(MineApi::financeRecordPath));
    logic()->flushUpdates();

    EXPECT_TRUE(sentKeys(MineApi::financeRecordPath).isEmpty());
    // One id although two contracts are in effect: 777 must not appear here.
    EXPECT_EQ(m_effects, QList<qint64>({ peer::StateB::effectFinanceId(m_user->id) }));
    EXPECT_EQ(m_page->height(), 258);
    EXPECT_EQ(m_page->bar()->height(), 46);
    EXPECT_EQ(m_page->headerTexts(),
              QStringList({ "融资比例", "交易账户币种", "年化利率", "预警线", "平仓线", "有效周期",
                            "生效日", "到期日", "到期方式", "状态", "申请时间" }));
    ASSERT_EQ(m_page->rowCount(), 11);
    EXPECT_EQ(m_page->row(0)->height(), 32);
    // The first row as sent; an application not yet in effect shows "--" for its dates.
    const QJsonObject first = a.financeRecords.at(0).toObject();
    EXPECT_EQ(m_page->cell(0, 0)->text(), first.value("leverRate").toString());
    EXPECT_EQ(m_page->cell(0, 10)->text(), first.value("applyDate").toString());
    // Row 6 is the "applyCheck" record. Column 6 is its effective date and column 8 its expiry
    // way.
    EXPECT_EQ(m_page->cell(6, 6)->text(), "--");
    EXPECT_EQ(m_page->cell(6, 8)->text(), "--");
    // Status colours by text.
    EXPECT_EQ(m_page->cell(0, 9)->palette().color(QPalette::WindowText), QColor(0xFF2992E4));
    // Rows 2, 6 and 7 are "stopSign", "applyCheck" and "applyFail", so with row 0 in effect four
    // different states are covered.
    EXPECT_EQ(m_page->cell(2, 9)->palette().color(QPalette::WindowText), QColor(0xFFF77D3E));
    EXPECT_EQ(m_page->cell(6, 9)->palette().color(QPalette::WindowText), QColor(0xFFFCBD31));
    EXPECT_EQ(m_page->cell(7, 9)->palette().color(QPalette::WindowText), QColor(0xFFFB5B51));
    // Nothing selected: the note and the refresh control.
    ASSERT_NE(m_page->note(), nullptr);
    EXPECT_EQ(m_page->note()->text(), "*提前终止完成后，需经过资金清算，次日才可发起提现");
    EXPECT_NE(m_page->refreshButton(), nullptr);
    EXPECT_EQ(m_page->button(1), nullptr);
    // The last trading day is asked for on selection, so a plain load must send no such request.
    EXPECT_EQ(requests(MineApi::lastTradeDatePath), 0);
}

// The service's English words ("Terminate at Expiry", "Change Under Review") in the columns a
// laptop window gives them, and in narrower ones: a cell wraps onto a second line (a label clips
// to its own column), and one that still does not fit shows its whole text as a tooltip.
TEST_F(FinanceRecordTest, LongStatesWrapOrShowWholeInATooltip)
{
    logInAs(Modes::kStatusId);
    peer::PeerAccount &a = records();
    QJsonObject record = Modes::record(a, 778, "stopCheck", "Change Under Review");
    record.insert("renewalTypeStr", "Terminate at Expiry");
    // Replaces the whole list, so the long texts are in row 0 whatever the user had before.
    a.financeRecords = QJsonArray { record };
    open();
    logic()->flushUpdates();
    ASSERT_EQ(m_page->rowCount(), 1);
    for (const int width : { 1270, 900, 600 }) {
        SCOPED_TRACE(width);
        m_page->setGeometry(0, 0, width, FinanceRecordPage::kHeight);
        // Lets the resize reach the cells before they are measured; otherwise the previous width's
        // layout would be judged.
        testsupport::drainEvents();
        for (const int column : { 8, 9 }) {
            QLabel *cell = m_page->cell(0, column);
            ASSERT_TRUE(cell);
            const QString text = cell->text();
            // Two conditions are needed: no text is cut sideways, and the height the wrapped text
            // needs at this width is no more than the cell has. A text wrapped onto a third line
            // could pass the first and fail the second.
            const bool whole = testsupport::cutTexts(cell).isEmpty()
                && cell->heightForWidth(cell->width()) <= cell->height();
            EXPECT_TRUE(whole || cell->toolTip() == text) << text.toStdString();
        }
    }
    // At the laptop width both read whole on two lines at most.
    m_page->setGeometry(0, 0, 1270, FinanceRecordPage::kHeight);
    // Going back from 600 to 1270 also shows that a tooltip set at a narrow width does not stay
    // once the text fits again.
    testsupport::drainEvents();
    EXPECT_TRUE(m_page->cell(0, 8)->toolTip().isEmpty());
    EXPECT_TRUE(m_page->cell(0, 9)->toolTip().isEmpty());
}

TEST_F(FinanceRecordTest, RefreshShowsTheOverlayTheEventDoesNotAndBothClearTheSelection)
{
    logInAs(Modes::kStatusId);
    // Three days ahead passes the one-day rule and gives the state a day that the reload must
    // later clear.
    setLastTradeDate(0, ahead(3 * 86400));
    open();
    select(0);
    EXPECT_EQ(barOf(m_page).first, "融资提前终止");
    EXPECT_TRUE(m_page->row(0)->property("selected").toBool());
    // Establishes that a day is stored now; without this, finding it empty after the reload would
    // prove nothing.
    EXPECT_FALSE(logic()->state().lastTradeDate.isEmpty());

    settingEventBus().fire(RefreshFinanceRecord {});
    testsupport::drainEvents();
    EXPECT_FALSE(Loading::isShowing());
    // The second argument is the running number of the request: the opening was 1, the event's
    // reload is 2 and the refresh click below is 3.
    ASSERT_TRUE(answered(MineApi::financeRecordPath, 2));
    logic()->flushUpdates();
    EXPECT_TRUE(sentKeys(MineApi::financeRecordPath).isEmpty());
    EXPECT_NE(m_page->note(), nullptr) << "the selection is gone after a reload";
    EXPECT_FALSE(m_page->row(0)->property("selected").toBool()) << "no highlight";
    EXPECT_EQ(logic()->state().selectedStatus, "");
    EXPECT_EQ(logic()->state().lastTradeDate, "") << "the day belonged to the old selection";
    // The flag sits on the records as well as in selectedStatus, so both have to be reset.
    for (const RespFinanceRecord &r : logic()->state().modelList)
        EXPECT_FALSE(r.selected);
    EXPECT_EQ(m_effects.size(), 2) << "announced once per load";

    QxIconButton *refresh = m_page->refreshButton();
    ASSERT_NE(refresh, nullptr);
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Read straight after the click, before the reply is awaited.
    EXPECT_TRUE(Loading::isShowing()) << "the refresh control shows the overlay";
    ASSERT_TRUE(answered(MineApi::financeRecordPath, 3));
    EXPECT_EQ(m_effects.size(), 3);
}

// One bad element rejects the whole reply: the good records beside it are not taken over, and the
// old rows stay.
TEST_F(FinanceRecordTest, AnUnusableReplyKeepsTheRowsAndAnnouncesNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(QJsonArray &)> spoil;
    };
    const Case cases[] = {
        { "a record without a key",
          [](QJsonArray &list) {
              QJsonObject r = list.at(1).toObject();
              r.remove("renewalTypeStr");
              list.replace(1, r);
          } },
        { "an id of another kind",
          [](QJsonArray &list) {
              QJsonObject r = list.at(0).toObject();
              r.insert("id", "9");
              list.replace(0, r);
          } },
        { "an element that is not a map", [](QJsonArray &list) { list.append(5); } },
    };
    logInAs(Modes::kStatusId);
    open();
    const int rows = m_page->rowCount();
    // Counts requests answered, the opening included, so the three cases wait for numbers 2, 3 and
    // 4. logic()->loads() counts only the usable replies and is still 1 at the end.
    int loads = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonArray good = records().financeRecords;
        QJsonArray bad = good;
        // A valid contract in effect goes in front. If the page took over the readable part of the
        // list, the row count would grow or 4242 would be announced. It also shifts the list:
        // index 0 in the cases is this record, index 1 the former first one.
        bad.prepend(Modes::record(records(), 4242, "effect", "生效中"));
        c.spoil(bad);
        records().financeRecords = bad;
        m_effects.clear();
        settingEventBus().fire(RefreshFinanceRecord {});
        ASSERT_TRUE(answered(MineApi::financeRecordPath, ++loads));
        logic()->flushUpdates();
        EXPECT_EQ(m_page->rowCount(), rows);
        EXPECT_TRUE(m_effects.isEmpty());
        // Put back so that the next case spoils a good list and fails for its own reason only.
        records().financeRecords = good;
    }
    EXPECT_EQ(logic()->loads(), 1);
}

// On a first load there are no earlier rows to keep, so the rejected reply leaves the table empty
// and loads() at 0.
TEST_F(FinanceRecordTest, TheDemoUserWithARecordMissingAKeySeesNoRows)
{
    logInAs(Modes::kBrokenId);
    open();
    EXPECT_EQ(m_page->rowCount(), 0);
    EXPECT_TRUE(m_effects.isEmpty());
    EXPECT_EQ(logic()->loads(), 0);
}

// Unlike a successful reload, which clears the selection, a failed one leaves the table and the
// bar as they were.
TEST_F(FinanceRecordTest, AFailedLoadToastsAndKeepsRowsAndSelection)
{
    logInAs(Modes::kStatusId);
    open();
    select(4); // "stop": no last trading day
    m_peer.injectFault(MineApi::financeRecordPath, PeerFault::errorEnvelope("1", "查询失败"));
    settingEventBus().fire(RefreshFinanceRecord {});
    ASSERT_TRUE(answered(MineApi::financeRecordPath, 2));
    EXPECT_TRUE(m_toasts.contains("查询失败"));
    EXPECT_EQ(m_page->rowCount(), 10);
    EXPECT_EQ(logic()->state().selectedStatus, "stop");
    EXPECT_NE(m_page->letterButton(), nullptr);
}

TEST_F(FinanceRecordTest, AnEmptyListShowsNoRowsAndAnnouncesNothing)
{
    logInAs(Modes::kStatusId);
    records().financeRecords = QJsonArray();
    open();
    EXPECT_EQ(m_page->rowCount(), 0);
    EXPECT_TRUE(m_effects.isEmpty());
    EXPECT_NE(m_page->note(), nullptr);
}

// Each row is selected in turn in one session, so every case also checks that the bar of the
// previous status is gone.
TEST_F(FinanceRecordTest, TheBarFollowsTheStatusAndOnlyLiveContractsAskForTheirLastDay)
{
    struct Row
    {
        int index;
        const char *status;
        BarView bar;
        // Whether selecting the row sends a request for the last trading day. "changeCheck" shows
        // its button label but does not ask, and all three buttons stay disabled.
        bool asks;
    };
    // A last trading day three days ahead for every contract.
    const Row rows[] = {
        { 0, "effect", { false, false, "融资提前终止", true, true, true }, true },
        { 1, "stopCheck", { false, false, "签署协议", false, false, true }, true },
        { 2, "stopSign", { false, false, "签署协议", true, false, true }, true },
        { 3, "changeCheck", { false, false, "融资提前终止", false, false, false }, false },
        { 4, "stop", { false, true, "", false, false, false }, false },
        { 5, "expire", { true, false, "", false, false, false }, false },
        { 6, "applyCheck", { true, false, "", false, false, false }, false },
        { 7, "applyFail", { true, false, "", false, false, false }, false },
        { 8, "", { true, false, "", false, false, false }, false },
        { 9, "renewCheck", { true, false, "", false, false, false }, false },
    };
    logInAs(Modes::kStatusId);
    // With a day that passes the rule on every record, a disabled button can only come from the
    // status.
    for (int i = 0; i < 10; ++i)
        setLastTradeDate(i, ahead(3 * 86400));
    open();
    for (const Row &r : rows) {
        SCOPED_TRACE(r.status);
        // The count runs over the whole session, so only the difference made by this selection is
        // compared.
        const int before = requests(MineApi::lastTradeDatePath);
        select(r.index);
        EXPECT_EQ(logic()->state().selectedStatus, r.status);
        EXPECT_EQ(requests(MineApi::lastTradeDatePath), before + (r.asks ? 1 : 0));
        if (r.asks) {
            EXPECT_EQ(sentKeys(MineApi::lastTradeDatePath), QStringList({ "id" }));
            EXPECT_EQ(sentBody(MineApi::lastTradeDatePath).value("id").toInteger(),
                      idAt(r.index));
        }
        const BarView v = barOf(m_page);
        EXPECT_EQ(v.note, r.bar.note);
        EXPECT_EQ(v.letter, r.bar.letter);
        EXPECT_EQ(v.first, r.bar.first);
        EXPECT_EQ(v.firstOn, r.bar.firstOn);
        EXPECT_EQ(v.secondOn, r.bar.secondOn);
        EXPECT_EQ(v.thirdOn, r.bar.thirdOn);
        // Selection is exclusive: the row chosen in the previous round must have lost its flag.
        // For row 8 the flag is the only sign of a selection, since its status is "" just as when
        // nothing is selected.
        int selected = 0;
        for (const RespFinanceRecord &rec : logic()->state().modelList)
            selected += rec.selected ? 1 : 0;
        EXPECT_EQ(selected, 1);
        EXPECT_TRUE(logic()->state().modelList.at(r.index).selected);
    }
    // The buttons' look: blue when enabled, dimmed when not.
    select(1);
    EXPECT_GE(m_page->button(1)->minimumWidth(), 65);
    EXPECT_GE(m_page->button(1)->minimumHeight(), 34);
    // In "stopCheck" button 3 is enabled and button 1 is not, so a single selection shows both
    // looks.
    EXPECT_TRUE(m_page->button(3)->styleSheet().contains("#ff1e6faf", Qt::CaseInsensitive));
    EXPECT_TRUE(m_page->button(1)->styleSheet().contains("#ff284b66", Qt::CaseInsensitive));

    // Tapping the selected row again asks again.
    const int before = requests(MineApi::lastTradeDatePath);
    select(1);
    EXPECT_EQ(requests(MineApi::lastTradeDatePath), before + 1);
}

// The rule holds when at least one whole day lies between now and the last day, with the fraction
// dropped. 23 h 59 min is 86340 s, which makes 0 days and fails; 86400 s makes 1 and passes. Text
// that is no date never holds.
TEST_F(FinanceRecordTest, TheDayRuleTruncatesWholeDaysOnTheFixedClock)
{
    struct Case
    {
        const char *last;
        const char *now;
        bool holds;
    };
    const Case cases[] = {
        { "2024-05-11 10:00:00", "2024-05-10 10:00:00", true }, // exactly 24 h
        { "2024-05-11T09:59:00", "2024-05-10 10:00:00", false }, // 23 h 59 min
        { "2024-05-09 10:00:00", "2024-05-10 10:00:00", false }, // past
        { "2024-05-11", "2024-05-10 00:00:00", true }, // a date alone is its midnight
        { "2024-05-11", "2024-05-10 00:00:01", false },
        { "2024-05-11 10:00:00.500", "2024-05-10 10:00:00", true },
        { "2024-05-20", "2024-05-10 10:00:00", true },
        { "", "2024-05-10 10:00:00", false },
        { "garbage", "2024-05-10 10:00:00", false },
        { "2024-13-45", "2024-05-10 10:00:00", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.last) + " at " + c.now);
        // The time is passed in, so these cases do not depend on the test clock.
        const QDateTime now = QDateTime::fromString(c.now, "yyyy-MM-dd HH:mm:ss");
        ASSERT_TRUE(now.isValid());
        EXPECT_EQ(FinanceRecordLogic::judgeTradeDateOneDay(c.last, now), c.holds);
    }
}

// The same rule seen through the page. For "effect" the day switches buttons 1 and 3 together
// while button 2 stays enabled; for "stopSign" it switches button 3 only.
TEST_F(FinanceRecordTest, TheLastTradingDayAsSentDecidesButtonsOneAndThree)
{
    struct Case
    {
        QString last;
        int row; // 0 "effect", 2 "stopSign"
        bool first, second, third;
    };
    logInAs(Modes::kStatusId);
    const QList<Case> cases {
        { ahead(24 * 3600), 0, true, true, true },
        { ahead(24 * 3600 - 60), 0, false, true, false },
        { ahead(-3600), 0, false, true, false },
        { "", 0, false, true, false },
        { "garbage", 0, false, true, false },
        { "", 2, true, false, false }, // signing does not depend on the day
        { "garbage", 2, true, false, false },
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE((c.last + " row " + QString::number(c.row)).toStdString());
        // Set after the page was opened: selecting a row asks for the day again, so the new value
        // arrives without a reload.
        setLastTradeDate(c.row, c.last);
        select(c.row);
        const BarView v = barOf(m_page);
        EXPECT_EQ(v.firstOn, c.first);
        EXPECT_EQ(v.secondOn, c.second);
        EXPECT_EQ(v.thirdOn, c.third);
    }
}

TEST_F(FinanceRecordTest, ALastDayForARowNoLongerSelectedIsDropped)
{
    logInAs(Modes::kStatusId);
    setLastTradeDate(0, ahead(5 * 86400));
    // Unlike row 0's day, this one disables button 3. If the late answer for row 0 were taken
    // over, button 3 would be enabled and the checks below would fail.
    setLastTradeDate(2, "garbage");
    open();
    // The answer for row 0 comes after row 2 was selected.
    m_peer.injectFault(MineApi::lastTradeDatePath, PeerFault::delay(400));
    // Plain clicks with only a drain between them leave row 0's answer outstanding when row 2 is
    // chosen.
    QTest::mouseClick(m_page->row(0), Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::drainEvents();
    QTest::mouseClick(m_page->row(2), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(answered(MineApi::lastTradeDatePath, 2));
    // Longer than the 400 ms delay, so the late answer has had time to arrive before the state is
    // read.
    testsupport::pause(600);
    testsupport::drainEvents();
    logic()->flushUpdates();
    EXPECT_EQ(logic()->state().selectedStatus, "stopSign");
    EXPECT_EQ(logic()->state().lastTradeDate, "garbage");
    EXPECT_FALSE(barOf(m_page).thirdOn);

    // A failed answer keeps no day of an earlier selection either.
    select(0);
    EXPECT_TRUE(barOf(m_page).thirdOn);
    m_peer.injectFault(MineApi::lastTradeDatePath, PeerFault::errorEnvelope("1", "暂无交易日"));
    // Selects the same row again. The day stored a moment ago must go, and the bar falls back to
    // that of a contract without a day: button 2 enabled, 1 and 3 disabled.
    select(0);
    EXPECT_TRUE(m_toasts.contains("暂无交易日"));
    EXPECT_EQ(logic()->state().lastTradeDate, "");
    const BarView v = barOf(m_page);
    EXPECT_EQ(v.first, "融资提前终止");
    EXPECT_FALSE(v.firstOn);
    EXPECT_TRUE(v.secondOn);
    EXPECT_FALSE(v.thirdOn);
}

TEST_F(FinanceRecordTest, AFrozenAccountGetsTheFreezeNoticeFromButtonsOneToThreeButMayReadTheLetter)
{
    logInAs(Modes::kFrozenId);
    setLastTradeDate(0, ahead(5 * 86400));
    open();
    // Rows 0 to 2 are used by index below.
    ASSERT_GE(m_page->rowCount(), 3);
    for (int row : { 0, 1 }) {
        select(row);
        for (int n = 1; n <= 3; ++n) {
            QPushButton *b = m_page->button(n);
            // A disabled button takes no press and so gives no notice.
            if (!b->isEnabled())
                continue;
            m_toasts.clear();
            press(b);
            EXPECT_EQ(m_toasts, QStringList({ "当前状态不能操作此功能！" })) << "button " << n;
        }
    }
    // The freeze check comes before any work: no detail request is sent and no dialog opens.
    EXPECT_EQ(requests(MineApi::stopLevelDetailPath), 0);
    EXPECT_EQ(shownDialog<FinanceAheadOverPage>(), nullptr);
    EXPECT_EQ(shownDialog<ContractChangePage>(), nullptr);
    EXPECT_EQ(shownDialog<FinanceExpireWayPage>(), nullptr);

    select(2); // "stop"
    press(m_page->letterButton());
    ASSERT_TRUE(answered(MineApi::hisSignRecordPath));
    EXPECT_NE(shownDialog<FinanceOverConfirm>(), nullptr);
}

TEST_F(FinanceRecordTest, AContractThatCannotChangeRefusesRatioAndExpiryWay)
{
    logInAs(Modes::kFixedId);
    open();
    // The day has to pass the rule, or button 3 would be disabled and its press would never reach
    // the refusal tested here.
    Modes::setLastTradeDate(records(), idAt(0), ahead(5 * 86400));
    select(0);
    press(m_page->button(2));
    press(m_page->button(3));
    EXPECT_EQ(m_toasts, QStringList({ "当前融资不可合同变更，详询客服!",
                                      "当前融资不可更改到期方式，详询客服!" }));
    EXPECT_EQ(shownDialog<ContractChangePage>(), nullptr);
    EXPECT_EQ(shownDialog<FinanceExpireWayPage>(), nullptr);
}

TEST_F(FinanceRecordTest, RatioAndExpiryWayOpenTheirDialogsAndASavedWayRewritesTheRow)
{
    logInAs(Modes::kStatusId);
    setLastTradeDate(0, ahead(5 * 86400));
    open();
    select(0);
    press(m_page->button(2));
    EXPECT_NE(shownDialog<ContractChangePage>(), nullptr);
    // Closes the first dialog before button 3 is pressed.
    m_overlay->closeAll();
    testsupport::drainEvents();

    press(m_page->button(3));
    EXPECT_NE(shownDialog<FinanceExpireWayPage>(), nullptr);
    // The way the dialog saved comes back through its callback.
    logic()->onExpireChanged(2);
    logic()->flushUpdates();
    // Way 2 reads "到期终止" and way 1 "自动续期".
    EXPECT_EQ(m_page->cell(0, 8)->text(), "到期终止");
    // The way is held twice, in the listed record and in the selected one; both must change, or
    // the table and the next dialog would disagree.
    EXPECT_EQ(logic()->state().modelList.at(0).renewalType, 2);
    EXPECT_EQ(logic()->state().selectedRecord->renewalType, 2)
        << "the next opening marks the saved way";
    logic()->onExpireChanged(1);
    logic()->flushUpdates();
    EXPECT_EQ(m_page->cell(0, 8)->text(), "自动续期");
    EXPECT_EQ(requests(MineApi::financeRecordPath), 1) << "no reload";
}

TEST_F(FinanceRecordTest, TheBarRechecksTheDayWhenButtonThreeIsPressed)
{
    logInAs(Modes::kStatusId);
    // 86430 s ahead is just over one day, so button 3 is enabled when the row is selected.
    setLastTradeDate(0, ahead(24 * 3600 + 30));
    open();
    select(0);
    ASSERT_TRUE(m_page->button(3)->isEnabled());
    // 86430 - 60 leaves 86370 s, less than a day. Nothing is selected again, so the button was
    // enabled by the earlier check and only a new check at the press can stop the dialog.
    m_clock->set(kit::Clock::now().addSecs(60)); // now less than a day ahead
    press(m_page->button(3));
    EXPECT_EQ(shownDialog<FinanceExpireWayPage>(), nullptr);
}

} // namespace
