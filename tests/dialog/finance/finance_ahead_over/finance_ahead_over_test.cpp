/*
 * Takes a financing contract through early termination on the record page, with the test's peer as
 * the server. A contract in "effect" opens an estimate, one in "stopSign" opens an agreement to be
 * signed, and one in "stop" shows its confirmation letter. The tests select a row by status, press
 * a button, wait for the answer, and compare the dialog with figures worked out here from the
 * peer's records. Those figures, and any injected fault, must be set up before the click that
 * sends the request. Request counts add up over a test, so later waits ask for higher totals.
 */
#include <QLabel>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "funds_modes.h"
#include "pages/mine/mine_finance_record/finance_record_fixture.h"
#include "widgets/finance_over_apply.h"
#include "widgets/finance_over_confirm.h"
#include "widgets/raised_button.h"

namespace {

using namespace finrectest;

class FinanceAheadOverTest : public FinanceRecordFixture
{
protected:
    // Selects the first row of `status` (its last trading day five days ahead).
    void selectStatus(const QString &status)
    {
        // Takes the first match only, so the position of a record in the peer's list decides which
        // contract a test works on. The date is changed before the row is selected.
        for (int i = 0; i < records().financeRecords.size(); ++i) {
            if (records().financeRecords.at(i).toObject().value("statusVal").toString() == status) {
                setLastTradeDate(i, ahead(5 * 86400));
                select(i);
                return;
            }
        }
        FAIL() << "no contract in " << status.toStdString();
    }
    QString statusOf(qint64 id)
    {
        // Reads the peer's records and not the page, so it shows what the server side holds. An
        // unknown id gives an empty string.
        for (const QJsonValue &v : records().financeRecords) {
            if (v.toObject().value("id").toInteger() == id)
                return v.toObject().value("statusVal").toString();
        }
        return {};
    }
    // The letter's figures when the HKD record's current principal is 100,000 (no position
    // counted in it): the principal, the contract's penalty (its financed amount at its annual
    // rate over the days from today to its expiry, over 365 days) and the principal less it.
    QStringList figuresOf(qint64 id)
    {
        // This changes the peer and does not just read it: the principal becomes 100,000. Callers
        // therefore use this helper before the request whose answer they compare, or the dialog
        // would show another principal.
        peer::FundsModes::setAvailable(records(), "HKD", 100000);
        for (const QJsonValue &v : records().financeRecords) {
            const QJsonObject contract = v.toObject();
            if (contract.value("id").toInteger() != id)
                continue;
            // Days are counted from the peer's own current day, the same day the peer works with,
            // and not from the system clock.
            const qint64 days = stateB().currentDay().daysTo(
                QDate::fromString(contract.value("expireDate").toString(), "yyyy-MM-dd"));
            EXPECT_GT(days, 0);
            // The formula below has 0.068 written in, so a record with another rate must be
            // reported here and not show up as a puzzling difference in the amounts.
            EXPECT_EQ(contract.value("yearRate").toString(), "6.8%");
            // Multiplying by 100, rounding and dividing again keeps two decimals. For example,
            // 100,000 financed for 100 days gives 6,800 * 100 / 365 = 1,863.0137, so the penalty
            // is 1,863.01 and 98,136.99 remains.
            const double penalty = std::round(contract.value("enCreditCash").toDouble() * 0.068
                                              * double(days) / 365 * 100)
                / 100;
            return { "100,000.00", AppTool::formatMoney(penalty, 2),
                     AppTool::formatMoney(100000 - penalty, 2) };
        }
        // ADD_FAILURE is used because FAIL returns without a value and cannot stand in a function
        // that returns one. The list that follows is empty, so callers cannot index it.
        ADD_FAILURE() << "no contract " << id;
        return {};
    }
    FinanceAheadOverPage *openAgreement()
    {
        selectStatus("stopSign");
        // The same button opens the estimate for a contract in "effect"; the status of the
        // selected row decides. The result is null if no agreement appeared, so callers check it.
        press(m_page->button(1));
        return shownDialog<FinanceAheadOverPage>();
    }
};

TEST_F(FinanceAheadOverTest, LetterFiguresAreRoundedToTwoDecimalsThenGrouped)
{
    struct Case
    {
        QJsonValue amount;
        const char *text;
        const char *shown;
    };
    // The two text columns are two stages: readLetter rounds to plain decimals and the dialog then
    // groups the thousands, as in 1234567.891, "1234567.89", "1,234,567.89". 0.125 is exact in
    // binary and so a true tie, which must round up to 0.13.
    const Case cases[] = {
        { 1234.567, "1234.57", "1,234.57" },
        { 0, "0.00", "0.00" },
        { 1000, "1000.00", "1,000.00" },
        { 0.125, "0.13", "0.13" },
        { 1234567.891, "1234567.89", "1,234,567.89" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // One amount fills all three fields, so each case checks the three of them at once.
        const QJsonObject data { { "currentMoney", c.amount },
                                 { "penaltyInterest", c.amount },
                                 { "drawTotal", c.amount } };
        const auto letter = FinanceAheadOverLogic::readLetter(data, false);
        ASSERT_TRUE(letter.has_value());
        EXPECT_EQ(letter->currentMoney, c.text);
        FinanceOverApply dialog({}, letter->currentMoney, letter->penaltyInterest,
                                letter->drawTotal);
        EXPECT_EQ(dialog.amounts(), QStringList({ c.shown, c.shown, c.shown }));
    }
    // Amounts that are not numbers, or data that is not a map, give nothing to show.
    EXPECT_FALSE(FinanceAheadOverLogic::readLetter(
        QJsonObject { { "currentMoney", "12" }, { "penaltyInterest", 1 }, { "drawTotal", 1 } },
        false));
    // A missing amount is treated like one of the wrong type: the whole letter is rejected, and no
    // zero is put in its place.
    EXPECT_FALSE(FinanceAheadOverLogic::readLetter(
        QJsonObject { { "penaltyInterest", 1 }, { "drawTotal", 1 } }, false));
    EXPECT_FALSE(FinanceAheadOverLogic::readLetter(QJsonArray { 1 }, false));
}

TEST_F(FinanceAheadOverTest, EarlyTerminationShowsTheEstimateAndSubmitsOnce)
{
    logInAs(Modes::kStatusId);
    open();
    selectStatus("effect");
    // The id is kept now because the records reload later, and the contract has to be found again
    // after its status has changed.
    const qint64 id = logic()->state().selectedRecord->id;
    const QStringList figures = figuresOf(id);
    press(m_page->button(1));
    ASSERT_TRUE(answered(MineApi::stopLevelDetailPath));
    // The estimate is asked for without any parameter.
    EXPECT_TRUE(sentKeys(MineApi::stopLevelDetailPath).isEmpty());
    FinanceOverApply *estimate = shownDialog<FinanceOverApply>();
    ASSERT_NE(estimate, nullptr);
    EXPECT_EQ(estimate->size(), QSize(390, 344));
    EXPECT_EQ(estimate->amounts(), figures);

    // A refusal leaves the dialog open and "确定" sends again.
    m_peer.injectFault(MineApi::stopLevelRecordPath, PeerFault::errorEnvelope("1", "暂不可终止"));
    QTest::mouseClick(estimate->confirmButton(), Qt::LeftButton);
    // The second click comes before the answer to the first, so it must be dropped while that
    // request is under way.
    QTest::mouseClick(estimate->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(answered(MineApi::stopLevelRecordPath));
    EXPECT_EQ(requests(MineApi::stopLevelRecordPath), 1) << "one request per confirmation";
    EXPECT_TRUE(m_toasts.contains("暂不可终止"));
    ASSERT_EQ(shownDialog<FinanceOverApply>(), estimate);
    EXPECT_EQ(statusOf(id), "effect");

    // Empties the list so that the success text found below belongs to the second attempt.
    m_toasts.clear();
    QTest::mouseClick(estimate->confirmButton(), Qt::LeftButton);
    // The total of 2 is the refused request plus this one. The injected fault served the first
    // only, so this one succeeds.
    ASSERT_TRUE(answered(MineApi::stopLevelRecordPath, 2));
    EXPECT_TRUE(sentKeys(MineApi::stopLevelRecordPath).isEmpty());
    EXPECT_TRUE(m_toasts.contains("融资终止申请成功"));
    EXPECT_EQ(shownDialog<FinanceOverApply>(), nullptr);
    // The records reload without the overlay and show the new status.
    ASSERT_TRUE(answered(MineApi::financeRecordPath, 2));
    // Pending updates are flushed before the page's model is read. The status is then compared on
    // both sides, in the peer's records and in the page's list.
    logic()->flushUpdates();
    EXPECT_EQ(statusOf(id), "stopSign");
    EXPECT_EQ(logic()->state().modelList.at(0).statusVal, "stopSign");
    EXPECT_NE(m_page->note(), nullptr);
}

TEST_F(FinanceAheadOverTest, AnUnreadableEstimateOrLetterOpensNothingAndSaysSo)
{
    // Each way of opening needs its own status and its own button, which the switch below sets up.
    enum class Opens { Estimate, RecordLetter, SigningLetter };
    struct Case
    {
        const char *name;
        Opens opens;
        QString path;
        PeerFault fault;
    };
    const Case cases[] = {
        { "estimate not an object", Opens::Estimate, MineApi::stopLevelDetailPath,
          PeerFault::wrongKind() },
        { "estimate data unreadable", Opens::Estimate, MineApi::stopLevelDetailPath,
          PeerFault::unreadableData() },
        { "record letter unreadable", Opens::RecordLetter, MineApi::hisSignRecordPath,
          PeerFault::unreadableData() },
        { "signing letter unreadable", Opens::SigningLetter, MineApi::signLevelRecordDetailPath,
          PeerFault::unreadableData() },
    };
    logInAs(Modes::kStatusId);
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A dialog left from the previous case, such as the agreement, would lie over the page or
        // be mistaken for a new one.
        m_overlay->closeAll();
        testsupport::drainEvents();
        // The first two cases share a path, so the wait below is for one request more than before
        // and not for a fixed total.
        const int before = requests(c.path);
        FinanceAheadOverPage *agreement = nullptr;
        m_toasts.clear();
        switch (c.opens) {
        case Opens::Estimate:
            selectStatus("effect");
            // Injected after the row is selected and before the press, so that the fault is
            // waiting when the request goes out.
            m_peer.injectFault(c.path, c.fault);
            press(m_page->button(1));
            break;
        case Opens::RecordLetter:
            selectStatus("stop");
            m_peer.injectFault(c.path, c.fault);
            press(m_page->letterButton());
            break;
        case Opens::SigningLetter:
            agreement = openAgreement();
            ASSERT_NE(agreement, nullptr);
            // The agreement is opened first without a fault, since only the letter behind its link
            // is to fail.
            m_peer.injectFault(c.path, c.fault);
            QTest::mouseClick(agreement->link(), Qt::LeftButton);
            break;
        }
        ASSERT_TRUE(answered(c.path, before + 1));
        // Allows time for a dialog opened by mistake to appear before its absence is checked.
        testsupport::pause(100);
        testsupport::drainEvents();
        EXPECT_EQ(shownDialog<FinanceOverApply>(), nullptr);
        EXPECT_EQ(shownDialog<FinanceOverConfirm>(), nullptr);
        // Comparing the whole list also rules out a second message for the same failure.
        EXPECT_EQ(m_toasts, QStringList({ HttpManager::badFormatText() }));
        EXPECT_FALSE(m_overlay->isLoading());
    }
}

TEST_F(FinanceAheadOverTest, TheAgreementNeedsBoxOneAndSendsDefaultDrawByBoxTwo)
{
    struct Case
    {
        bool one, two;
        int draw; // 0: nothing sent
    };
    // Box one decides whether anything is sent. Box two only chooses the value: ticked sends 1,
    // unticked sends 2.
    const Case cases[]
        = { { false, false, 0 }, { false, true, 0 }, { true, false, 2 }, { true, true, 1 } };
    logInAs(Modes::kStatusId);
    open();
    // The number of signatures expected so far. It stays 0 through the two cases without box one
    // and then reaches 1 and 2.
    int sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.one << c.two);
        // A contract awaiting its signature for every case.
        QJsonArray list = records().financeRecords;
        for (int i = 0; i < list.size(); ++i) {
            QJsonObject r = list.at(i).toObject();
            // Removes the record left by the previous case, whose status may have moved on after
            // signing. Leaving the loop at once avoids going on with an index that removal has
            // shifted.
            if (r.value("id").toInteger() == 4711) {
                list.removeAt(i);
                break;
            }
        }
        // Placed at the front, so that selectStatus finds this contract before any other in
        // "stopSign".
        list.prepend(Modes::record(records(), 4711, "stopSign", "待签署"));
        // The array above is a copy, so the change reaches the peer only through this assignment.
        records().financeRecords = list;
        // Counted from this refresh: the list had this length before it too.
        const int loads = requests(MineApi::financeRecordPath);
        // The page learns of the new record only by loading again. The wait and the flush make
        // sure its list holds the contract before a row is selected.
        settingEventBus().fire(RefreshFinanceRecord {});
        ASSERT_TRUE(answered(MineApi::financeRecordPath, loads + 1));
        logic()->flushUpdates();
        ASSERT_EQ(logic()->state().modelList.size(), list.size());

        FinanceAheadOverPage *agreement = openAgreement();
        ASSERT_NE(agreement, nullptr);
        EXPECT_EQ(agreement->applyId(), 4711);
        EXPECT_EQ(agreement->width(), 390);
        EXPECT_FALSE(agreement->logic()->state().protocolOne) << "every opening starts unticked";
        EXPECT_FALSE(agreement->boxOne()->isChecked());
        if (c.one)
            QTest::mouseClick(agreement->boxOne(), Qt::LeftButton);
        if (c.two)
            QTest::mouseClick(agreement->boxTwo(), Qt::LeftButton);
        // The clicks change the controller's state, and the flush brings the boxes up to date
        // before they are read.
        agreement->logic()->flushUpdates();
        EXPECT_EQ(agreement->boxOne()->isChecked(), c.one);
        EXPECT_EQ(agreement->boxTwo()->isChecked(), c.two);
        m_toasts.clear();
        QTest::mouseClick(agreement->confirmButton(), Qt::LeftButton);
        if (!c.draw) {
            testsupport::drainEvents();
            EXPECT_EQ(m_toasts, QStringList({ "请确认融资提前终止书" }));
            // The total has not moved, so the click without box one sent nothing.
            EXPECT_EQ(requests(MineApi::confirmSignLevelRecordPath), sent);
            // The close icon ends the controller with the dialog.
            agreement->logic()->getOverCancel();
            testsupport::drainEvents();
            EXPECT_EQ(kit::Registry::instance().find<FinanceAheadOverLogic>(), nullptr);
            EXPECT_EQ(shownDialog<FinanceAheadOverPage>(), nullptr);
            continue;
        }
        // The count is raised before it is compared, so this waits for the signature of this case
        // and not for an earlier one.
        ASSERT_TRUE(answered(MineApi::confirmSignLevelRecordPath, ++sent));
        EXPECT_EQ(sentKeys(MineApi::confirmSignLevelRecordPath),
                  QStringList({ "applyId", "defaultDraw" }));
        const QJsonObject body = sentBody(MineApi::confirmSignLevelRecordPath);
        EXPECT_EQ(body.value("applyId").toInteger(), 4711);
        EXPECT_EQ(body.value("defaultDraw").toInteger(), c.draw);
        EXPECT_TRUE(m_toasts.contains("已确认融资终止"));
        EXPECT_EQ(shownDialog<FinanceAheadOverPage>(), nullptr);
        // A controller left in the registry could carry its ticks into the next opening, which
        // must start unticked.
        EXPECT_EQ(kit::Registry::instance().find<FinanceAheadOverLogic>(), nullptr);
        // Confirmed on a trading day it ends at once; on a shut day it waits for the next one.
        EXPECT_EQ(statusOf(4711),
                  peer::MarketCalendar::isTradingDay(stateB().currentDay()) ? "stop" : "stopCheck");
    }
}

TEST_F(FinanceAheadOverTest, AFailedSignatureKeepsTheDialogAndItsBoxes)
{
    logInAs(Modes::kStatusId);
    open();
    FinanceAheadOverPage *agreement = openAgreement();
    ASSERT_NE(agreement, nullptr);
    QTest::mouseClick(agreement->boxOne(), Qt::LeftButton);
    QTest::mouseClick(agreement->boxTwo(), Qt::LeftButton);
    // Both boxes are ticked by now, so the request does go out and the refusal comes from the
    // peer, not from the check of box one.
    m_peer.injectFault(MineApi::confirmSignLevelRecordPath,
                       PeerFault::errorEnvelope("1", "签署失败"));
    QTest::mouseClick(agreement->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(answered(MineApi::confirmSignLevelRecordPath));
    EXPECT_TRUE(m_toasts.contains("签署失败"));
    ASSERT_EQ(shownDialog<FinanceAheadOverPage>(), agreement);
    EXPECT_TRUE(agreement->logic()->state().protocolOne);
    EXPECT_TRUE(agreement->logic()->state().protocolTwo);
    // The single load is the one made when the page was opened.
    EXPECT_EQ(requests(MineApi::financeRecordPath), 1) << "nothing reloads";
}

TEST_F(FinanceAheadOverTest, TheLinkShowsTheLetterOverTheAgreementWithoutTickingAnything)
{
    logInAs(Modes::kStatusId);
    open();
    FinanceAheadOverPage *agreement = openAgreement();
    ASSERT_NE(agreement, nullptr);
    // Worked out before the link is clicked, because the call also sets the principal that the
    // letter will report.
    const QStringList figures = figuresOf(agreement->applyId());
    QTest::mouseClick(agreement->link(), Qt::LeftButton);
    ASSERT_TRUE(answered(MineApi::signLevelRecordDetailPath));
    EXPECT_EQ(sentBody(MineApi::signLevelRecordDetailPath).value("applyId").toInteger(),
              agreement->applyId());
    FinanceOverConfirm *letter = shownDialog<FinanceOverConfirm>();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->width(), 390);
    const QStringList p = letter->paragraphs();
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0], "尊敬的" + m_user->realName + "客户,");
    EXPECT_EQ(p[1], "您好!");
    // The date in the letter is the peer's day, so the test does not depend on the real date.
    EXPECT_TRUE(p[2].contains(stateB().today.toString("yyyy-MM-dd")));
    EXPECT_TRUE(
        p[3].contains(QStringLiteral("当前本金为 %1, 罚息金额为 %2, 扣减罚息后可取资金为 %3")
                          .arg(figures.at(0), figures.at(1), figures.at(2))))
        << p[3].toStdString();
    EXPECT_EQ(p[4], "请您确认以上信息, 谢谢。");
    // Reading the letter does not count as agreeing to it: box one stays unticked.
    EXPECT_FALSE(agreement->logic()->state().protocolOne);
    EXPECT_EQ(shownDialog<FinanceAheadOverPage>(), agreement) << "the agreement stays below";
}

TEST_F(FinanceAheadOverTest, AStoppedContractShowsItsLetterInEitherLanguage)
{
    logInAs(Modes::kStatusId);
    open();
    selectStatus("stop");
    const qint64 id = logic()->state().selectedRecord->id;
    const QStringList figures = figuresOf(id);
    press(m_page->letterButton());
    ASSERT_TRUE(answered(MineApi::hisSignRecordPath));
    EXPECT_EQ(sentKeys(MineApi::hisSignRecordPath), QStringList({ "applyId" }));
    EXPECT_EQ(sentBody(MineApi::hisSignRecordPath).value("applyId").toInteger(), id);
    FinanceOverConfirm *letter = shownDialog<FinanceOverConfirm>();
    ASSERT_NE(letter, nullptr);
    // The language changes while the letter is open. Its paragraphs must be translated in place
    // and the panel must widen from the 390 used in Chinese to 500.
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    testsupport::drainEvents();
    EXPECT_EQ(letter->width(), 500);
    EXPECT_EQ(letter->paragraphs().at(0), "Dear customer " + m_user->realName + ",");
    EXPECT_TRUE(letter->paragraphs().at(3).contains(
        figures.at(0) + ", the penalty interest amount is " + figures.at(1)))
        << letter->paragraphs().at(3).toStdString();
}

// A Qt message handler is a plain function pointer, so the lambda installed below cannot capture a
// local list. This static one is reachable without a capture, and it keeps its lines between
// tests, hence the clear before use.
QStringList &consoleLines()
{
    static QStringList lines;
    return lines;
}

TEST_F(FinanceAheadOverTest, TheLettersReachTheConsoleWithoutTheClientsName)
{
    logInAs(Modes::kStatusId);
    open();
    consoleLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { consoleLines() << text; });
    FinanceAheadOverPage *agreement = openAgreement();
    ASSERT_NE(agreement, nullptr);
    const QStringList figures = figuresOf(agreement->applyId());
    QTest::mouseClick(agreement->link(), Qt::LeftButton);
    // The result is kept and asserted only after the previous handler is back, since a failed
    // assertion here would leave the test with the recording one installed.
    const bool signing = answered(MineApi::signLevelRecordDetailPath);
    // Closes the letter and the agreement, so that the page can be used for the second letter.
    m_overlay->closeAll();
    selectStatus("stop");
    press(m_page->letterButton());
    const bool signed_ = answered(MineApi::hisSignRecordPath);
    testsupport::drainEvents();
    qInstallMessageHandler(previous);
    ASSERT_TRUE(signing && signed_);
    const QString text = consoleLines().join('\n');
    EXPECT_TRUE(text.contains("签署时查看确认书")) << text.toStdString();
    EXPECT_TRUE(text.contains("签署后查看确认书")) << text.toStdString();
    // The name appears as its first character followed by six asterisks, whatever its length. The
    // next check makes sure the full name occurs nowhere in the recorded output.
    EXPECT_TRUE(text.contains(m_user->realName.left(1) + "******")) << text.toStdString();
    EXPECT_FALSE(text.contains(m_user->realName)) << text.toStdString();
}

} // namespace
