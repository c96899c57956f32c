#include <QLabel>
#include <QTest>

#include "pages/mine/mine_fixture.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"
#include "pages/mine/mine_page.h"
#include "services/api/mine_api.h"
#include "widgets/button_switch_page.h"
#include "utils/translation/messages.h"

namespace {

class FinanceRecordTabTest : public MineFixture
{ };

TEST_F(FinanceRecordTabTest, TheMineTabListsTheDemoContractsUnderItsSecondSubTab)
{
    // The rows show the service's words as stored, which are Chinese in a Chinese session.
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    startAs(kDemo);
    auto *page = new MinePage;
    show(page);
    ButtonSwitchPage *tabs = page->tabSwitch();
    QTest::mouseClick(tabs->segment(1), Qt::LeftButton);
    testsupport::drainEvents();
    auto *records = qobject_cast<FinanceRecordPage *>(page->subPage(1));
    ASSERT_NE(records, nullptr) << "the sub-tab holds the financing records";
    EXPECT_TRUE(records->isVisibleTo(page));
    answered(MineApi::financeRecordPath);
    records->logic()->flushUpdates();

    // The demo account's contract in effect and its ended one, as the peer lists them.
    const QJsonArray contracts = demoAccount().financeRecords;
    ASSERT_EQ(records->rowCount(), contracts.size());
    ASSERT_GE(contracts.size(), 2);
    for (int i = 0; i < contracts.size(); ++i)
        EXPECT_EQ(records->cell(i, 9)->text(),
                  contracts.at(i).toObject().value("status").toString());
    EXPECT_EQ(records->cell(0, 9)->text(), "生效中");
}

} // namespace
