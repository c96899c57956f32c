/*
 * Drives the statement dialog against the test peer: the range it opens with, reloads for a new
 * range, mailing a row's statement, and closing. A range goes through the dialog's logic, which
 * either refuses it with a toast or sends a list request whose reply fills the rows. Tests follow
 * this through the peer's request counts, the bodies sent, the toasts and the row labels. The
 * counts add up over a whole test, so each wait names the total expected so far. The clock is set
 * before the dialog opens wherever fixed dates are expected.
 */
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "dialog/mine/statement/mine_statement_page.h"
#include "dialog/mine/statement/statement_list_page.h"
#include "pages/mine/capital_flow/flow_fixture.h"
#include "services/api/statement_api.h"
#include "utils/http/http_manager.h"
#include "utils/translation/messages.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/cross_button.h"
#include "widgets/date_range_picker.h"

namespace {

using namespace flowtest;

class MineStatementTest : public FlowPeerTest
{
protected:
    // The argument is the total number of list requests answered since the test began, not those
    // of this opening: after one opening and one reload, a second opening waits for 3.
    MineStatementPage *open(int loads = 1)
    {
        m_page = MineStatementPage::open();
        EXPECT_TRUE(answered(StatementApi::listPath, loads));
        return m_page;
    }
    StatementListPage *list() const { return m_page->list(); }
    // Reads the row labels from the screen and not from the state, so a row without a date comes
    // back as "--". The dialog must have been opened first.
    QStringList dates() const
    {
        QStringList out;
        for (QLabel *label : list()->dateLabels())
            out.append(label->text());
        return out;
    }

    // Set by open() alone and not cleared when the dialog closes, so it must not be used between a
    // close and the next open().
    MineStatementPage *m_page = nullptr;
};

TEST_F(MineStatementTest, OpensOnTheLastThirtyDaysAndLoadsThemAtOnce)
{
    logIn(peer::FlowModes::email());
    // Both end days count: 2 April to 1 May 2024 is 29 days in April and one in May, thirty in
    // all. The clock must be set before the opening, which works out the range and asks for it at
    // once.
    m_clock->set(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    open();
    EXPECT_EQ(m_page->size(), QSize(360, 480));
    EXPECT_EQ(m_overlay->topDialog(), m_page);
    EXPECT_EQ(m_page->dateBox()->text(), QStringLiteral("2024-04-02 - 2024-05-01"));
    EXPECT_EQ(m_peer.requestCount(StatementApi::listPath), 1);
    const QJsonObject body = sentBody(StatementApi::listPath);
    // The keys are compared in the order they were sent; the parsed object would give them sorted.
    EXPECT_EQ(m_peer.lastRequest(StatementApi::listPath).bodyKeys().mid(0, 3),
              QStringList({ "token", "startDate", "endDate" }));
    EXPECT_EQ(body.value("token").toString(), m_token);
    EXPECT_EQ(body.value("startDate").toString(), QStringLiteral("2024-04-02"));
    EXPECT_EQ(body.value("endDate").toString(), QStringLiteral("2024-05-01"));
    EXPECT_EQ(m_page->note()->height(), 30);
    EXPECT_EQ(m_page->note()->text(), QStringLiteral("注：结单查看密码为证件号码后4位。"));
    // Nothing in 2024: the reply's data is null, no rows and no line.
    EXPECT_TRUE(dates().isEmpty());
    EXPECT_FALSE(list()->line()->isVisible());
    EXPECT_TRUE(m_toasts.isEmpty());
}

TEST_F(MineStatementTest, RangeOfUnderThirtyDaysReloadsALongerOneIsRefused)
{
    logIn(peer::FlowModes::email());
    m_clock->set(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    open();
    MineStatementLogic *logic = m_page->logic();
    // 1 to 30 April lies 29 days apart and is accepted, so a second request goes out.
    logic->updateTime(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_TRUE(answered(StatementApi::listPath, 2));
    EXPECT_EQ(sentBody(StatementApi::listPath).value("startDate").toString(), "2024-04-01");
    EXPECT_EQ(sentBody(StatementApi::listPath).value("endDate").toString(), "2024-04-30");

    // One day more makes the ends 30 days apart, which is refused. No request is sent, and the box
    // keeps the last accepted range and not the refused one.
    logic->updateTime(QDate(2024, 4, 1), QDate(2024, 5, 1));
    idle();
    EXPECT_EQ(m_toasts, QStringList({ "时间跨度不能超过30天" }));
    EXPECT_EQ(m_peer.requestCount(StatementApi::listPath), 2);
    EXPECT_EQ(m_page->dateBox()->text(), QStringLiteral("2024-04-01 - 2024-04-30"));

    // A range may begin and end on the same day.
    logic->updateTime(QDate(2024, 4, 9), QDate(2024, 4, 9));
    ASSERT_TRUE(answered(StatementApi::listPath, 3));
    EXPECT_EQ(m_page->dateBox()->text(), QStringLiteral("2024-04-09 - 2024-04-09"));

    // The picker offers a year back from the first of the month, in the interface language.
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    QTest::mouseClick(m_page->dateBox(), Qt::LeftButton);
    auto *picker = qobject_cast<DateRangePicker *>(m_overlay->topDialog());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->options().firstDay, QDate(2023, 5, 1));
    EXPECT_EQ(picker->options().lastDay, QDate(2024, 5, 1));
    EXPECT_EQ(picker->options().locale.language(), QLocale::English);
    // Cancelling the picker must leave the range alone, so the count stays at the three loads made
    // before.
    picker->cancel();
    idle();
    EXPECT_EQ(m_peer.requestCount(StatementApi::listPath), 3);
}

TEST_F(MineStatementTest, SendMailsTheRowsDateAsReceived)
{
    logIn(peer::FlowModes::email());
    open();
    // The sixth row came without a date. It is still listed, but its button is disabled.
    EXPECT_EQ(dates(), QStringList({ day(1), day(2), day(3), day(4), day(5), "--" }));
    EXPECT_TRUE(list()->line()->isVisible());
    EXPECT_EQ(list()->scrollArea()->height(), 320);
    EXPECT_FALSE(list()->sendButtons().at(5)->isEnabled()) << "no date, nothing to send";

    // Row 1 carries day(2), the only date that may reach the peer. The click on row 2 comes while
    // that request runs and must be ignored, not queued, which is why the count is read after
    // idle().
    QTest::mouseClick(list()->sendButtons().at(1), Qt::LeftButton);
    EXPECT_TRUE(Loading::isShowing());
    QTest::mouseClick(list()->sendButtons().at(2), Qt::LeftButton); // while the first runs
    ASSERT_TRUE(answered(StatementApi::sendBillPath));
    idle();
    EXPECT_EQ(m_peer.requestCount(StatementApi::sendBillPath), 1);
    EXPECT_EQ(sentKeys(StatementApi::sendBillPath), QStringList({ "date" }));
    EXPECT_EQ(account().sentBills, QStringList({ day(2) }));
    EXPECT_EQ(m_toasts, QStringList({ "结单已发送至您的邮箱" }));

    // A refusal shows the server's message; the dialog stays as it was.
    m_peer.injectFault(StatementApi::sendBillPath, PeerFault::errorEnvelope("1", "发送失败"));
    QTest::mouseClick(list()->sendButtons().at(0), Qt::LeftButton);
    ASSERT_TRUE(answered(StatementApi::sendBillPath, 2));
    EXPECT_EQ(m_toasts.last(), QStringLiteral("发送失败"));
    EXPECT_EQ(dates().size(), 6);
}

// The two outcomes must stay apart: an error reply leaves the six rows standing, while a
// successful reply with null data removes them.
TEST_F(MineStatementTest, NullDataEmptiesTheListAndAFailedLoadKeepsIt)
{
    logIn(peer::FlowModes::email());
    open();
    ASSERT_EQ(dates().size(), 6);
    m_peer.injectFault(StatementApi::listPath, PeerFault::errorEnvelope("1", "查询失败"));
    m_page->logic()->updateTime(m_today.addDays(-3), m_today);
    ASSERT_TRUE(answered(StatementApi::listPath, 2));
    EXPECT_EQ(m_toasts, QStringList({ "查询失败" }));
    EXPECT_EQ(dates().size(), 6);

    // The ends are only ten days apart, so the span check lets the range through. It lies too far
    // back for the peer to have a statement, so the data comes back null.
    m_page->logic()->updateTime(m_today.addDays(-200), m_today.addDays(-190));
    ASSERT_TRUE(answered(StatementApi::listPath, 3));
    EXPECT_TRUE(dates().isEmpty());
    EXPECT_FALSE(list()->line()->isVisible());
}

TEST_F(MineStatementTest, TheLogMasksTheTokenOfTheListRequest)
{
    logIn(peer::FlowModes::email());
    QStringList log;
    // Installed before the opening, because the list request goes out as soon as the dialog opens.
    HttpManager::getInstance()->interceptor().setPrinter(
        [&log](const QString &text) { log.append(text); });
    open();
    // The first printer holds a reference to the local list, so it has to be replaced before the
    // test returns, or later requests would write to a destroyed object.
    HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
    const QString all = log.join('\n');
    // Shows that the request was logged at all. Without this, an empty log would pass the check
    // that the token is absent.
    ASSERT_TRUE(all.contains(StatementApi::listPath));
    EXPECT_FALSE(all.contains(m_token));
    EXPECT_TRUE(all.contains("******"));
}

TEST_F(MineStatementTest, CloseIconEndsTheDialogAndTheNextOpeningStartsAfresh)
{
    logIn(peer::FlowModes::email());
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    open();
    // The note is 50 high in English, against 30 in Chinese.
    EXPECT_EQ(m_page->note()->height(), 50);
    m_page->logic()->updateTime(m_today.addDays(-3), m_today);
    ASSERT_TRUE(answered(StatementApi::listPath, 2));

    // A tap on the mask does not close it.
    QWidget *mask = m_window.childAt(QPoint(5, 5));
    ASSERT_NE(mask, nullptr);
    // The point near the window's corner is outside the dialog, and is mapped into the coordinates
    // of the widget found there.
    QTest::mouseClick(mask, Qt::LeftButton, {}, mask->mapFrom(&m_window, QPoint(5, 5)));
    testsupport::drainEvents();
    EXPECT_EQ(m_overlay->dialogCount(), 1);

    auto *close = m_page->titleBar()->findChild<CrossButton *>();
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    // The logic must leave the registry with the dialog, or the next opening could pick up the old
    // range.
    EXPECT_EQ(kit::Registry::instance().find<MineStatementLogic>(), nullptr);

    // Three loads by now: the first opening, the reload and this opening. The box shows the
    // default thirty days again and not the short range chosen before.
    open(3);
    EXPECT_EQ(m_page->dateBox()->text(), day(29) + " - " + day(0));
}

} // namespace
