/*
 * Drives the dialog that sets what happens to a financing contract at expiry: tap an option,
 * confirm, and the chosen way goes to the test peer. An accepted save comes back through the
 * callback given at opening, which logs the way and applies it to the test's copy of the record,
 * so a test can compare the peer's request, the callback and the row text. A refused save or a
 * close must leave that callback uncalled, with the dialog staying open after a refusal.
 */
#include <gtest/gtest.h>

#include "dialog/finance/finance_dialog_fixture.h"
#include "dialog/finance/finance_expire_way/expire_radio_button.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "widgets/cross_button.h"
#include "widgets/radio_list_tile_super.h"

namespace {

using testsupport::drainEvents;

const QString kRenewal = QStringLiteral("FinanceAppAPI/userApplyRecord/renewalLevelRecord");

class FinanceExpireWayTest : public FinanceDialogTest
{
protected:
    // Opens the dialog for `record`; the saved ways arrive in m_saved.
    FinanceExpireWayPage *openDialog(const RespFinanceRecord &record)
    {
        // Stored before the dialog opens because the callback changes this copy, while the dialog
        // itself is given the caller's record.
        m_record = record;
        return FinanceExpireWayPage::open(
            [this](int way) {
                m_saved << way;
                FinanceExpireWayLogic::applySavedWay(m_record, way);
            },
            record);
    }
    static RadioListTileSuper *option(FinanceExpireWayPage *page, int value)
    {
        return page->findChild<ExpireRadioButton *>()->option(value);
    }
    void confirm(FinanceExpireWayPage *page)
    {
        click(page->findChild<QPushButton *>(QStringLiteral("expireConfirm")));
    }

    RespFinanceRecord m_record;
    QList<int> m_saved;
};

TEST_F(FinanceExpireWayTest, TapsDecideTheWaySentAndTheRowReadsIt)
{
    const struct
    {
        int renewalType;
        QList<int> taps;
        int sent;
        const char *rowText;
    } cases[] = {
        { 1, {}, 1, "自动续期" }, // no tap: the contract's own way
        { 1, { 2, 1 }, 1, "自动续期" },
        { 1, { 2 }, 2, "到期终止" },
        { 2, { 2 }, 2, "到期终止" }, // a tap on the marked option changes nothing
    };
    for (const auto &c : cases) {
        // Both logs restart for each case, since the checks below expect exactly one request and
        // one saved way.
        m_saved.clear();
        m_peer.clearRequests();
        FinanceExpireWayPage *page = openDialog(contract(c.renewalType));
        drainEvents();
        EXPECT_TRUE(option(page, c.renewalType)->isChecked());
        for (int tap : c.taps)
            click(option(page, tap));
        confirm(page);
        settle(kRenewal);
        ASSERT_EQ(m_peer.requestCount(kRenewal), 1);
        const PeerRequest sent = m_peer.lastRequest(kRenewal);
        // The first two body keys are compared in order; whatever follows them is left unchecked.
        EXPECT_EQ(sent.bodyKeys().mid(0, 2), (QStringList { "id", "types" }));
        EXPECT_EQ(sent.json.value("id").toInteger(), m_record.id);
        EXPECT_EQ(sent.json.value("types").toInteger(), c.sent);
        EXPECT_EQ(m_saved, QList<int> { c.sent });
        EXPECT_EQ(m_record.renewalTypeStr, QString::fromUtf8(c.rowText));
        EXPECT_EQ(lastToast(), "修改到期方式成功");
        EXPECT_EQ(kit::Registry::instance().find<FinanceExpireWayLogic>(), nullptr);
        EXPECT_EQ(topDialog(), nullptr);
    }
}

TEST_F(FinanceExpireWayTest, SavedWayIsMarkedAtTheNextOpening)
{
    FinanceExpireWayPage *page = openDialog(contract(1));
    click(option(page, 2));
    confirm(page);
    settle(kRenewal);
    ASSERT_EQ(m_record.renewalType, 2);
    // The record updated by the callback is passed back in, so the mark on option 2 comes from the
    // saved way and not from a fresh read of the peer.
    page = openDialog(m_record);
    drainEvents();
    EXPECT_TRUE(option(page, 2)->isChecked());
    EXPECT_FALSE(option(page, 1)->isChecked());
}

TEST_F(FinanceExpireWayTest, ClosingSendsNothingAndReopeningShowsTheContractsWay)
{
    FinanceExpireWayPage *page = openDialog(contract(1));
    click(option(page, 2));
    EXPECT_TRUE(option(page, 2)->isChecked());
    click(page->findChild<CrossButton *>());
    drainEvents();
    EXPECT_EQ(kit::Registry::instance().find<FinanceExpireWayLogic>(), nullptr);
    // Gives a stray request time to arrive; without the wait a count of zero would prove little.
    pause();
    EXPECT_EQ(m_peer.requestCount(kRenewal), 0);
    // Called without a type, contract() reads the 1 that the first opening stored on the peer, so
    // the abandoned tap on 2 must leave no trace.
    page = openDialog(contract());
    drainEvents();
    EXPECT_TRUE(option(page, 1)->isChecked());
}

TEST_F(FinanceExpireWayTest, RefusedSaveLeavesTheDialogOpenAndTheRowAsItWas)
{
    // With type 3 on the contract the peer is expected to refuse the change.
    FinanceExpireWayPage *page = openDialog(contract(3));
    click(option(page, 2));
    confirm(page);
    settle(kRenewal);
    EXPECT_EQ(lastToast(), "当前融资不可更改到期方式");
    EXPECT_TRUE(m_saved.isEmpty());
    EXPECT_EQ(topDialog(), page);
    EXPECT_TRUE(option(page, 2)->isChecked());
    // A second press is a new attempt, one request each.
    confirm(page);
    // The peer's count is cumulative: the refused first attempt is still in it, so the second one
    // brings it to 2.
    settle(kRenewal, 2);
    EXPECT_EQ(m_peer.requestCount(kRenewal), 2);
}

} // namespace
