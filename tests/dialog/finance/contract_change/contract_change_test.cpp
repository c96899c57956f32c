/*
 * Drives the dialog that changes a contract's financing ratio, from opening it to the request that
 * reaches the test's peer. A ratio is picked from a popup list, submitting opens a confirmation on
 * top, and only that confirmation sends the change. The configuration request has to be settled
 * before a ratio can be chosen, which openDialog sees to. Results are read from the dialog's
 * texts, the last toast, the topmost dialog and the requests the peer has counted.
 */
#include <gtest/gtest.h>

#include "dialog/finance/contract_change/contract_change_page.h"
#include "dialog/finance/contract_change/finance_apply_backups.h"
#include "caption_fit.h"
#include "dialog/finance/finance_dialog_fixture.h"
#include "pages/mine/finance_apply/finance_box.h"
#include "widgets/cross_button.h"

namespace {

using peer::FinanceApplyModes;
using testsupport::drainEvents;

const QString kConfig = QStringLiteral("FinanceAppAPI/userApplyRecord/recordPullList");
const QString kChange = QStringLiteral("FinanceAppAPI/userApplyRecord/changeContractRate");

class ContractChangeTest : public FinanceDialogTest
{
protected:
    // Hands the page back only after the configuration request has settled, since the list of
    // ratios comes from that answer. The optional renewal type selects a contract the peer treats
    // differently, such as 3, whose change it refuses.
    ContractChangePage *openDialog(std::optional<int> renewalType = std::nullopt)
    {
        ContractChangePage *page = ContractChangePage::open(contract(renewalType));
        settle(kConfig);
        return page;
    }
    static FinanceBox *ratioBox(ContractChangePage *page)
    {
        return page->findChild<FinanceBox *>(QStringLiteral("newRatioBox"));
    }
    static QWidget *portList()
    {
        // The list lives in the popup manager's layer and not below the page, so it has to be
        // searched there. The result is null when no popup is open.
        QWidget *layer = PopToastManager::instance()->currentLayer();
        return layer ? layer->findChild<QWidget *>(QStringLiteral("portList")) : nullptr;
    }
    // Opens the ratio list and clicks its row `row`.
    void choose(ContractChangePage *page, int row)
    {
        click(ratioBox(page));
        ASSERT_NE(portList(), nullptr);
        const QList<QLabel *> rows = portList()->findChildren<QLabel *>(QStringLiteral("pickRow"));
        // Rows count from 0, so the size must be greater than `row` before at() may be called. A
        // failed assertion here leaves this helper only, not the calling test.
        ASSERT_GT(rows.size(), row);
        click(rows.at(row));
        drainEvents();
    }
    FinanceApplyBackups *confirmation() const { return find<FinanceApplyBackups>("FinanceApplyBackups"); }
    void submit(ContractChangePage *page)
    {
        click(page->findChild<QPushButton *>(QStringLiteral("changeSubmit")));
    }
};

TEST_F(ContractChangeTest, SubmitWithoutARatioAsksForOneAndOpensNoConfirmation)
{
    ContractChangePage *page = openDialog();
    EXPECT_EQ(text(page, "currentRate"), "1:2");
    EXPECT_EQ(ratioBox(page)->text(), "请选择");
    // The lines read "--" as long as no ratio is chosen.
    EXPECT_EQ(text(page, "changeWarnLine"), "--");
    submit(page);
    EXPECT_EQ(lastToast(), "请先选择融资比例");
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(m_peer.requestCount(kChange), 0);
}

TEST_F(ContractChangeTest, ListIsAsWideAsTheBoxAndScrollsPastSixRatios)
{
    // A row is 30 high: three ratios give 90, while the wide configuration stops at 180, the
    // height of six rows, and scrolls. The width follows the box, which is narrower in English.
    const struct
    {
        bool wide;
        const char *locale;
        int width, height;
    } cases[] = {
        { false, "zh_CN", 220, 3 * 30 },
        { true, "zh_CN", 220, 180 },
        { true, "en_US", 200, 180 },
    };
    for (const auto &c : cases) {
        Messages::instance()->setLocale(QString::fromUtf8(c.locale));
        // The narrow case takes its configuration from a newly built state, so it gets the peer's
        // default whatever ran before.
        m_peer.state<peer::StateB>().financeConfig
            = c.wide ? FinanceApplyModes::wideConfig() : peer::StateB().financeConfig;
        // Drops the requests of the previous round, so that openDialog waits for the configuration
        // request of this one.
        m_peer.clearRequests();
        ContractChangePage *page = openDialog();
        EXPECT_EQ(ratioBox(page)->width(), c.width) << c.locale;
        if (QLatin1String(c.locale) == QLatin1String("zh_CN")) {
            EXPECT_EQ(page->width(), 390) << "the Chinese rows fit the panel";
        }
        click(ratioBox(page));
        ASSERT_NE(portList(), nullptr);
        EXPECT_EQ(portList()->width(), c.width) << c.locale;
        EXPECT_EQ(portList()->height(), c.height) << c.locale << c.wide;
        // The popup is dismissed before its page is cancelled, and the page goes before the next
        // round opens another.
        PopToastManager::instance()->dissmiss();
        page->logic()->financeChangeCancel();
        drainEvents();
    }
}

TEST_F(ContractChangeTest, LinesAreThoseOfTheRatioChosenOrNone)
{
    m_peer.state<peer::StateB>().financeConfig = FinanceApplyModes::wideConfig();
    ContractChangePage *page = openDialog();
    // The rows start at "1:2", so row 1 is "1:3" and row 6 is "1:8".
    choose(page, 1);
    EXPECT_EQ(ratioBox(page)->text(), "1:3");
    EXPECT_EQ(text(page, "changeWarnLine"), "126%");
    EXPECT_EQ(text(page, "changeCloseLine"), "108%");
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    // Going from a ratio with lines to one without also shows that the earlier 126% and 108% do
    // not linger.
    choose(page, 6); // "1:8" has no lines
    EXPECT_EQ(ratioBox(page)->text(), "1:8");
    EXPECT_EQ(text(page, "changeWarnLine"), "--");
    EXPECT_EQ(text(page, "changeCloseLine"), "--");
}

TEST_F(ContractChangeTest, ClosingTheConfirmationKeepsTheChoiceAndSendsNothing)
{
    ContractChangePage *page = openDialog();
    choose(page, 2);
    submit(page);
    FinanceApplyBackups *confirm = confirmation();
    ASSERT_NE(confirm, nullptr);
    click(confirm->findChild<CrossButton *>());
    drainEvents();
    EXPECT_EQ(topDialog(), page);
    EXPECT_EQ(ratioBox(page)->text(), "1:4");
    // Gives a request sent by mistake time to arrive; without the wait the count of 0 could pass
    // too early.
    pause();
    EXPECT_EQ(m_peer.requestCount(kChange), 0);
}

TEST_F(ContractChangeTest, ConfirmationClosesAtOnceAndOneChangeOfTheRatiosContentIsSent)
{
    ContractChangePage *page = openDialog();
    choose(page, 1);
    submit(page);
    FinanceApplyBackups *confirm = confirmation();
    ASSERT_NE(confirm, nullptr);
    QPushButton *ok = confirm->findChild<QPushButton *>(QStringLiteral("backupsConfirm"));
    // Success may delete the page, so it is watched through a QPointer instead of the plain
    // pointer.
    QPointer<ContractChangePage> guard(page);
    // Clicks without settling the request, so that the next check sees the dialogs as they are
    // before the answer is handled.
    QTest::mouseClick(ok, Qt::LeftButton);
    // The confirmation has gone before the answer.
    EXPECT_NE(topDialog(), confirm);
    settle(kChange);
    ASSERT_EQ(m_peer.requestCount(kChange), 1);
    const PeerRequest sent = m_peer.lastRequest(kChange);
    EXPECT_EQ(sent.json.value("rate").toString(), "1:3");
    // The body names the chosen ratio by its text and carries no id.
    EXPECT_FALSE(sent.json.contains("id"));
    EXPECT_EQ(lastToast(), "融资比例变更申请成功");
    EXPECT_EQ(m_refreshes, 1);
    drainEvents();
    // Accepts a page that is deleted or one that is merely hidden, so the moment of deletion is
    // not pinned down. The controller, however, must have left the registry.
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(kit::Registry::instance().find<ContractChangeLogic>(), nullptr);
    EXPECT_EQ(peerContract().value("statusVal").toString(), "changeCheck");
}

TEST_F(ContractChangeTest, ADoubleClickOnSubmitOnlyShowsTheConfirmation)
{
    ContractChangePage *page = openDialog();
    choose(page, 1);
    // A minute of quiet time is far longer than the steps below take, so even a slow run stays
    // inside the period in which the confirmation ignores input.
    kit::ConfirmGuard::setQuietMs(60000);
    QPushButton *formSubmit = page->findChild<QPushButton *>(QStringLiteral("changeSubmit"));
    const QPoint centre = formSubmit->rect().center();
    // The point is taken in window coordinates because the clicks go to the window. It is used
    // again below to show that the two buttons overlap.
    const QPoint inWindow = formSubmit->mapTo(&m_window, centre);
    // Through the window, as the user clicks: the second click meets what lies there then.
    QTest::mouseDClick(m_window.windowHandle(), Qt::LeftButton, {}, inWindow);
    drainEvents();

    FinanceApplyBackups *confirm = confirmation();
    ASSERT_NE(confirm, nullptr);
    QPushButton *ok = confirm->findChild<QPushButton *>(QStringLiteral("backupsConfirm"));
    // "确定" lies where "提交" was: the second click met it.
    EXPECT_TRUE(ok->rect().contains(ok->mapFrom(&m_window, inWindow)));
    pause();
    EXPECT_EQ(m_peer.requestCount(kChange), 0);
    EXPECT_EQ(topDialog(), confirm);

    // A key pressed in its first moment does not confirm either.
    ok->setFocus();
    // Space normally activates a focused button, so this checks that the quiet time covers the
    // keyboard as well as the mouse.
    QTest::keyClick(ok, Qt::Key_Space);
    pause();
    EXPECT_EQ(m_peer.requestCount(kChange), 0);

    // With the quiet time over, the same confirmation accepts a click. This shows that the earlier
    // input was ignored and did not disable the button.
    kit::ConfirmGuard::setQuietMs(0);
    click(ok);
    settle(kChange);
    EXPECT_EQ(m_peer.requestCount(kChange), 1);
}

TEST_F(ContractChangeTest, RefusedChangeLeavesTheDialogOpenWithItsChoice)
{
    ContractChangePage *page = openDialog(3); // the server refuses a change of this contract
    choose(page, 1);
    submit(page);
    ASSERT_NE(confirmation(), nullptr);
    click(confirmation()->findChild<QPushButton *>(QStringLiteral("backupsConfirm")));
    settle(kChange);
    EXPECT_EQ(lastToast(), "当前融资不可合同变更");
    // The confirmation has gone but the form is still there with its ratio, and nothing was
    // refreshed because nothing changed.
    EXPECT_EQ(topDialog(), page);
    EXPECT_EQ(ratioBox(page)->text(), "1:3");
    EXPECT_EQ(m_refreshes, 0);
    // The client may send again.
    submit(page);
    click(confirmation()->findChild<QPushButton *>(QStringLiteral("backupsConfirm")));
    // The count includes the refused request, so 2 means that the second attempt was really sent.
    settle(kChange, 2);
}

// In English, in a desktop window and in a laptop window: the captions read the tables' texts,
// each row keeps the panel's margin at its right, and no caption, value, note or button of the
// ratio-change dialog nor the text of its confirmation is cut.
TEST_F(ContractChangeTest, EnglishTextsReadWholeInDesktopAndLaptopWindows)
{
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    m_peer.state<peer::StateB>().financeConfig = FinanceApplyModes::wideConfig();
    for (const QSize size : { QSize(1920, 1080), QSize(1366, 768) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        m_window.resize(size);
        drainEvents();
        m_peer.clearRequests();
        ContractChangePage *page = openDialog();
        ASSERT_NE(page, nullptr);
        QStringList captions;
        // Only labels with a captionKey are captions; values and notes lack it. The comparison
        // below also fixes their order, with the closing line before the warning line.
        for (QLabel *label : page->findChildren<QLabel *>())
            if (label->property("captionKey").isValid())
                captions << label->text();
        EXPECT_EQ(
            captions,
            QStringList({ "Current financing ratio: ", "Change financing ratio: ",
                          "Closing line after change: ", "Pre warning line after change: " }));
        EXPECT_EQ(text(page, "changeNote"),
                  "if you need to reduce the financing ratio, please clear the used financing "
                  "limit before submitting the application.");
        choose(page, 1);
        // A chosen ratio fills in the values, so the layout has to settle again before texts and
        // edges are measured.
        testsupport::settleLayout(&m_window);
        QStringList cut = testsupport::cutTexts(page);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        for (const char *value : { "newRatioBox", "changeWarnLine", "changeCloseLine" }) {
            QWidget *w = page->findChild<QWidget *>(QString::fromLatin1(value));
            ASSERT_NE(w, nullptr) << value;
            // Maps the right edge into the page and keeps it 20 short of the page's own edge: in a
            // page 390 wide it may reach 370 at most.
            EXPECT_LE(w->mapTo(page, QPoint(w->width(), 0)).x(), page->width() - 20) << value;
        }
        const QRect panel(page->mapTo(&m_window, QPoint()), page->size());
        EXPECT_TRUE(m_window.rect().contains(panel));

        submit(page);
        FinanceApplyBackups *confirm = confirmation();
        ASSERT_NE(confirm, nullptr);
        testsupport::settleLayout(&m_window);
        EXPECT_TRUE(text(confirm, "backupsText").contains("Please be informed."));
        cut = testsupport::cutTexts(confirm);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(
            m_window.rect().contains(QRect(confirm->mapTo(&m_window, QPoint()), confirm->size())));
        // Closes the confirmation and then the form below it, so the next window size starts with
        // neither open.
        click(confirm->findChild<CrossButton *>());
        page->logic()->financeChangeCancel();
        drainEvents();
    }
}

} // namespace
