// The docked order form when the trading rules or the snapshot of its instrument cannot be had
// or carry no usable price: the user is told why, and the form is left either fully usable with
// the rules it held or empty, never with a book but no name, price or count.
#include "form_fixture.h"

#include "peer_fault.h"
#include "utils/eventbus/eventbus_util.h"

namespace {

class FormRulesReply : public FormFixture
{ };

TEST_F(FormRulesReply, ARefusedOrUnreadableReplyIsToldAndLeavesAnEmptyForm)
{
    struct Case
    {
        const char *name;
        PeerFault fault;
        QString toast;
    };
    const Case cases[] = {
        { "refused", PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("规则维护中")),
          QStringLiteral("交易规则获取失败：规则维护中") },
        // A successful envelope whose data is no rule object.
        { "unreadable", PeerFault::errorEnvelope(QStringLiteral("0"), QStringLiteral("ok")),
          QStringLiteral("交易规则获取失败：交易规则无法读取") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_toasts.clear();
        m_peer.injectFault(kRules, c.fault, 1);
        const int rules = m_peer.requestCount(kRules);
        buy()->clickStock(kBank);
        answered(kRules, rules + 1);
        ASSERT_TRUE(toasted(c.toast)) << m_toasts.join('|').toStdString();
        buy()->flushUpdates();
        EXPECT_FALSE(buyState().stockInfo);
        EXPECT_FALSE(buyState().changeModel);
        EXPECT_TRUE(buyState().stockCodeVC.text().isEmpty());
        EXPECT_TRUE(buyState().tradePriceVC.text().isEmpty());
        EXPECT_EQ(buyState().canBuyCount, 0);
        EXPECT_FALSE(buyState().isSelectStock);
    }
    // The next choice loads normally.
    load(buy(), kBank);
    EXPECT_EQ(buyState().stockCodeVC.text(), buyState().stockInfo->name);
}

// A snapshot whose last price no instrument can have fills neither price field: the user types
// a price rather than sending "--" or a negative one.
TEST_F(FormRulesReply, ASnapshotWithoutAKnownLastPriceFillsNoPriceIn)
{
    const auto last = std::make_shared<double>(380.2);
    ordertest::routeTicksWithLastPrice(m_peer, last);
    for (const double value : { -5.0, 1e308 }) {
        SCOPED_TRACE(value);
        *last = 380.2;
        load(buy(), kTencent);
        ASSERT_EQ(buyState().tradePriceVC.text(), QStringLiteral("380.200"));
        *last = value;
        load(buy(), kBank);
        buy()->flushUpdates();
        EXPECT_TRUE(buyState().tradePriceVC.text().isEmpty());
        EXPECT_TRUE(buyState().triggerPriceVC.text().isEmpty());
        EXPECT_EQ(buyState().stockCodeVC.text(), buyState().stockInfo->name);
    }
}

TEST_F(FormRulesReply, ARefusedReloadKeepsTheRulesHeldAndSaysSo)
{
    load(buy(), kTencent);
    const qint64 count = buyState().canBuyCount;
    ASSERT_GT(count, 0);
    m_toasts.clear();
    m_peer.injectFault(kRules, PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("忙")),
                       1);
    const int rules = m_peer.requestCount(kRules);
    eventbus().fire(EventPositionRefreshRate {});
    answered(kRules, rules + 1);
    ASSERT_TRUE(toasted(QStringLiteral("交易规则获取失败：忙")));
    ASSERT_TRUE(buyState().changeModel);
    ASSERT_TRUE(buyState().stockInfo);
    EXPECT_EQ(buyState().stockInfo->innerCode, kTencent);
    EXPECT_EQ(buyState().canBuyCount, count);
    EXPECT_DOUBLE_EQ(buyState().marginRatio, 30);
}

} // namespace
