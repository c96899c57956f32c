// The financing roads of the records page when the server carries a request out and the
// connection drops before its answer: the user double-presses the submit and presses again
// after being told; the server sees one request, the user hears "unknown" once and no success,
// the form does not come back armed, and the records reload.
#include <QLabel>
#include <QPointer>

#include "dialog/finance/contract_change/contract_change_page.h"
#include "dialog/finance/contract_change/finance_apply_backups.h"
#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "pages/mine/finance_apply/finance_box.h"
#include "pages/mine/mine_finance_record/finance_record_fixture.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/raised_button.h"

namespace {

using namespace finrectest;

struct FinanceRoad
{
    const char *name;
    QString path;
    const char *success; // the toast of a success, never shown here
};

void PrintTo(const FinanceRoad &road, std::ostream *os) { *os << road.name; }

class FinanceUnknownOutcomeTest : public FinanceRecordFixture,
                                  public testing::WithParamInterface<FinanceRoad>
{
protected:
    void selectStatus(const QString &status)
    {
        for (int i = 0; i < records().financeRecords.size(); ++i) {
            if (records().financeRecords.at(i).toObject().value("statusVal").toString() == status) {
                setLastTradeDate(i, ahead(5 * 86400));
                select(i);
                return;
            }
        }
        FAIL() << "no contract in " << status.toStdString();
    }

    // Opens the road's form from the records page as the user does, ready to submit.
    void reach(const QString &path)
    {
        if (path == MineApi::stopLevelRecordPath) {
            selectStatus("effect");
            press(m_page->button(1));
            ASSERT_TRUE(answered(MineApi::stopLevelDetailPath));
            ASSERT_NE(shownDialog<FinanceOverApply>(), nullptr);
        } else if (path == MineApi::confirmSignLevelRecordPath) {
            selectStatus("stopSign");
            press(m_page->button(1));
            FinanceAheadOverPage *agreement = shownDialog<FinanceAheadOverPage>();
            ASSERT_NE(agreement, nullptr);
            QTest::mouseClick(agreement->boxOne(), Qt::LeftButton);
        } else if (path == MineApi::changeContractRatePath) {
            selectStatus("effect");
            press(m_page->button(2));
            ContractChangePage *change = shownDialog<ContractChangePage>();
            ASSERT_NE(change, nullptr);
            ASSERT_TRUE(answered(MineApi::configurePath));
            FinanceBox *box = change->findChild<FinanceBox *>(QStringLiteral("newRatioBox"));
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box, Qt::LeftButton);
            testsupport::drainEvents();
            QWidget *layer = PopToastManager::instance()->currentLayer();
            QWidget *list
                = layer ? layer->findChild<QWidget *>(QStringLiteral("portList")) : nullptr;
            ASSERT_NE(list, nullptr);
            const QList<QLabel *> rows = list->findChildren<QLabel *>(QStringLiteral("pickRow"));
            ASSERT_GT(rows.size(), 1);
            QTest::mouseClick(rows.at(1), Qt::LeftButton);
            testsupport::drainEvents();
        } else if (path == MineApi::renewalLevelRecordPath) {
            selectStatus("effect");
            press(m_page->button(3));
            ASSERT_NE(shownDialog<FinanceExpireWayPage>(), nullptr);
        }
    }

    // The button whose press sends the road's request (the ratio change's goes through its
    // confirmation, opened here).
    QAbstractButton *sendButton(const QString &path)
    {
        if (path == MineApi::stopLevelRecordPath)
            return shownDialog<FinanceOverApply>()->confirmButton();
        if (path == MineApi::confirmSignLevelRecordPath)
            return shownDialog<FinanceAheadOverPage>()->confirmButton();
        if (path == MineApi::changeContractRatePath) {
            QTest::mouseClick(shownDialog<ContractChangePage>()->findChild<QPushButton *>(
                                  QStringLiteral("changeSubmit")),
                              Qt::LeftButton);
            testsupport::drainEvents();
            FinanceApplyBackups *confirm = shownDialog<FinanceApplyBackups>();
            return confirm ? confirm->findChild<QPushButton *>(QStringLiteral("backupsConfirm"))
                           : nullptr;
        }
        return shownDialog<FinanceExpireWayPage>()->findChild<QPushButton *>(
            QStringLiteral("expireConfirm"));
    }
    // Whether the road's form still shows (it must not come back armed).
    bool formShown(const QString &path) const
    {
        if (path == MineApi::stopLevelRecordPath)
            return shownDialog<FinanceOverApply>() != nullptr;
        if (path == MineApi::confirmSignLevelRecordPath)
            return shownDialog<FinanceAheadOverPage>() != nullptr;
        if (path == MineApi::changeContractRatePath)
            return shownDialog<ContractChangePage>() != nullptr
                || shownDialog<FinanceApplyBackups>() != nullptr;
        return shownDialog<FinanceExpireWayPage>() != nullptr;
    }
    // Where `button` is in the window: presses there reach whatever is on top, as a user's do.
    QPoint inWindow(QWidget *button) const
    {
        return button->mapTo(&m_window, button->rect().center());
    }
};

TEST_P(FinanceUnknownOutcomeTest, OneRequestUnknownToldOnceNoRearmAndTheRecordsReload)
{
    const FinanceRoad &road = GetParam();
    logInAs(Modes::kStatusId);
    open();
    reach(road.path);
    if (HasFatalFailure())
        return;
    const int loads = requests(MineApi::financeRecordPath);
    HttpManager::getInstance()->dropConnections();
    m_peer.injectFault(road.path, PeerFault::actThenClose(), -1);
    m_toasts.clear();

    // A double press, then Enter and one more press once the user has been told, all through
    // the window where the button was.
    QAbstractButton *button = sendButton(road.path);
    ASSERT_NE(button, nullptr);
    const QPoint at = inWindow(button);
    QTest::mouseDClick(m_window.windowHandle(), Qt::LeftButton, {}, at);
    const QString unknown = HttpManager::unknownOutcomeText();
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_toasts.contains(unknown); }));
    testsupport::drainEvents();
    QTest::keyClick(m_window.windowHandle(), Qt::Key_Return);
    QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, at);
    testsupport::pause(300);
    testsupport::drainEvents();

    EXPECT_EQ(requests(road.path), 1);
    EXPECT_EQ(m_toasts.count(unknown), 1) << m_toasts.join(" | ").toStdString();
    EXPECT_FALSE(m_toasts.contains(QString::fromUtf8(road.success)));
    EXPECT_FALSE(formShown(road.path)) << "the form has closed";
    EXPECT_TRUE(answered(MineApi::financeRecordPath, loads + 1)) << "the records reload";
    m_peer.clearFaults();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, FinanceUnknownOutcomeTest,
    testing::Values(
        FinanceRoad { "early termination", MineApi::stopLevelRecordPath, "融资终止申请成功" },
        FinanceRoad { "termination agreement", MineApi::confirmSignLevelRecordPath,
                      "已确认融资终止" },
        FinanceRoad { "ratio change", MineApi::changeContractRatePath, "融资比例变更申请成功" },
        FinanceRoad { "expiry way", MineApi::renewalLevelRecordPath, "修改到期方式成功" }),
    [](const testing::TestParamInfo<FinanceRoad> &info) {
        QString name = QString::fromUtf8(info.param.name);
        name.replace(' ', '_').replace('-', '_');
        return name.toStdString();
    });

} // namespace
