/*
 * Checks the dialog of today's exchange rates and its effect on the rates the rest of the terminal
 * uses. Opening it sends one rate request; a reply with rows replaces the shared rate map as a
 * whole and fills the four value labels. The principal on the account panel is worked out from the
 * same map, so a new rate shows there too. An empty reply or an error leaves the map as it was.
 * The peer's rates are set before each opening, because the request goes out at once.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "dialog/mine/today_rate_page.h"
#include "pages/mine/mine_fixture.h"
#include "pages/mine/my_account_for_page.h"
#include "pages/mine/my_account_page.h"
#include "peer_fault.h"
#include "widgets/baseline_align.h"

namespace {

using peer::MineModes;
using testsupport::drainEvents;
using testsupport::waitUntil;

const QString kRate = QStringLiteral("FinanceAppAPI/trade/queryRate");

class TodayRateTest : public MineFixture
{
protected:
    // Opens the dialog the way the bar does and waits for its reply.
    TodayRatePage *openAndWait()
    {
        // Counted before the opening, so that a second opening in the same test waits for its own
        // request and not for the earlier one.
        const int before = m_peer.requestCount(kRate);
        TodayRatePage *page = TodayRatePage::open();
        EXPECT_TRUE(waitUntil([&] { return m_peer.requestCount(kRate) == before + 1; }));
        EXPECT_TRUE(testsupport::everyRequestAnswered());
        drainEvents();
        return page;
    }

    static QStringList shown(TodayRatePage *page)
    {
        QStringList values;
        for (int row = 0; row < 4; ++row)
            values << page->valueLabel(row)->text();
        return values;
    }
};

TEST_F(TodayRateTest, OpeningFetchesTheRatesAndTheyReplaceTheTerminalsMap)
{
    startAs(kDemo);
    stateA().rates = MineModes::rates(MineModes::Rates::Duplicate);
    // A new CNH selling rate for the principal (its first row counts).
    QJsonArray rows = stateA().rates;
    // The same name now stands twice, 2.5 at index 5 and 9.9 at the end. The first row counts, so
    // 2.5 must be stored.
    rows.append(QJsonObject { { "name", "RATE_CNH_HKD_STOCK_SELL" }, { "value", "9.9" } });
    rows[5] = QJsonObject { { "name", "RATE_CNH_HKD_STOCK_SELL" }, { "value", "2.5" } };
    stateA().rates = rows;
    // A key the peer does not send. It must be gone after the reply, which shows that the map is
    // replaced and not merged.
    m_store.rateMaps.insertIfAbsent("RATE_ONLY_BEFORE", { "RATE_ONLY_BEFORE", "1" });

    // Opened without openAndWait(), so that the labels can be read before the reply is handled.
    TodayRatePage *page = TodayRatePage::open();
    EXPECT_EQ(shown(page), QStringList(4, "0.0")) << "before the reply";
    ASSERT_TRUE(waitUntil([&] { return shown(page).at(0) != "0.0"; }));
    EXPECT_EQ(shown(page), (QStringList { "1.1111", "1.0892", "0.9990", "1.0010" }))
        << "sell before buy, first duplicate kept, text as sent";
    // Each value stands on its caption's baseline (a Chinese caption has the taller ascent).
    drainEvents();
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(BaselineAlign::firstBaseline(page->valueLabel(row)),
                  BaselineAlign::firstBaseline(page->captionLabel(row)))
            << row;
    EXPECT_EQ(m_store.rateMaps.value("RATE_CNY_HKD_STOCK_SELL").value, "1.1111");
    EXPECT_EQ(m_store.rateMaps.value("RATE_CNH_HKD_STOCK_SELL").value, "2.5");
    EXPECT_EQ(m_store.rateMaps.find("RATE_ONLY_BEFORE"), nullptr) << "replaced whole";

    // The next principal uses the new rate.
    MainState &s = kit::Registry::instance().find<MainLogic>()->state();
    auto *panel = new MyAccountPage;
    show(panel);
    // HKD cash counts as it is and CNH cash is multiplied by the new rate: 1,000 HKD and 200 CNH
    // would give 1,000 + 200 x 2.5 = 1,500.
    const double expected = s.hkdUnitAsset->currentCash + s.cnhUnitAsset->currentCash * 2.5;
    EXPECT_EQ(panel->userCard()->principalLabel()->text(),
              MyAccountForPage::principalText(expected));

    QTest::mouseClick(page->findChild<QWidget *>("knownButton"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(kit::Registry::instance().find<TodayRateLogic>(), nullptr);
    EXPECT_EQ(m_overlay->dialogCount(), 0);
}

TEST_F(TodayRateTest, AnEmptyValueShowsZeroButIsStored)
{
    startAs(kDemo);
    stateA().rates = MineModes::rates(MineModes::Rates::EmptyValue);
    TodayRatePage *page = openAndWait();
    EXPECT_EQ(shown(page), (QStringList { "1.0731", "1.0892", "0.9990", "0.0" }));
    // Finding the key shows that the row was stored; an empty text alone would not tell it from a
    // missing one. The "0.0" is only how the label shows it.
    ASSERT_NE(m_store.rateMaps.find("RATE_CNY_CNH_STOCK_BUY"), nullptr);
    EXPECT_EQ(m_store.rateMaps.value("RATE_CNY_CNH_STOCK_BUY").value, "");
}

TEST_F(TodayRateTest, AnEmptyListOrAFailureKeepsTheRatesTheTerminalHas)
{
    startAs(kDemo);
    // A copy, to compare with the terminal's map after the empty reply.
    const RateMap before = m_store.rateMaps;
    ASSERT_GT(before.size(), 0);

    stateA().rates = MineModes::rates(MineModes::Rates::None);
    TodayRatePage *page = openAndWait();
    EXPECT_EQ(m_store.rateMaps.keys(), before.keys());
    EXPECT_EQ(shown(page), (QStringList { "1.0731", "1.0892", "0.9990", "1.0010" }))
        << "the kept rates";
    // Closes the first dialog, so the next opening starts with fresh labels.
    page->logic()->getTodayRateCancel();
    drainEvents();

    // These rates differ from the stored ones: had the failed request still applied them, the
    // selling rate would read 1.1111 and not 1.0731.
    stateA().rates = MineModes::rates(MineModes::Rates::Duplicate);
    m_peer.injectFault(
        kRate, PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("汇率暂不可用")));
    page = openAndWait();
    EXPECT_TRUE(waitUntil([&] { return m_toasts.contains(QStringLiteral("汇率暂不可用")); }));
    EXPECT_EQ(m_store.rateMaps.value("RATE_CNY_HKD_STOCK_SELL").value, "1.0731");
    // After an error the labels stay at their starting "0.0" although the map still holds rates,
    // unlike the empty list above, where the kept rates are shown.
    EXPECT_EQ(shown(page), QStringList(4, "0.0"));
}

} // namespace
