// The docked buy form sizes each order afresh: after an accepted buy the next one of the same
// instrument is sized from the typed price and the funds as they stand after the answer, and
// again when the account figures reload.
#include "form_fixture.h"

#include <QLabel>
#include <QLocale>
#include <cmath>

#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "utils/translation/translate.h"

namespace {

class FormCanBuy : public FormFixture
{
protected:
    void typePrice(const QString &text)
    {
        auto *price = m_page->buyPage()->findChild<AddSubButtonPage *>(QStringLiteral("priceField"));
        ASSERT_TRUE(price);
        price->field()->setFocus();
        price->field()->selectAll();
        QTest::keyClicks(price->field(), text);
        buy()->flushUpdates();
    }
};

TEST_F(FormCanBuy, TwoBuysInARowAreEachSizedFromTheFundsAfterTheAnswer)
{
    load(buy(), kTencent);
    typePrice(QStringLiteral("388.200"));
    // 10,000,000 HKD at 388.2 with margin 0.3: 85,800 in lots of 100.
    EXPECT_EQ(buyState().canBuyCount, 85800);
    buy()->numberChange(QStringLiteral("1000"));
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));

    // The fill used funds: the account now has 5,000,000 available.
    m_main->state().hkdUnitAsset->fycash = 5000000;
    typePrice(QStringLiteral("388.200"));
    EXPECT_EQ(buyState().canBuyCount, 42900);
    EXPECT_EQ(m_page->buyPage()->findChild<QLabel *>(QStringLiteral("countLine"))->text(),
              tr_("可买股数") + QStringLiteral("  42,900"));
    EXPECT_DOUBLE_EQ(buyState().marginRatio, 30);
    buy()->numberChange(QStringLiteral("100"));
    m_toasts.clear();
    TradeConfirm *second = pressOrder(m_page->buyPage());
    ASSERT_NE(second, nullptr) << m_toasts.join('|').toStdString();
    okButton(second)->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    EXPECT_EQ(orderFrames().size(), 2);
}

TEST_F(FormCanBuy, ReloadedAccountFiguresResizeTheNextBuyWithoutTouchingThePrice)
{
    load(buy(), kTencent);
    typePrice(QStringLiteral("388.200"));
    buy()->numberChange(QStringLiteral("1000"));
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    // Priced again before the server's new figures arrive: still the funds of before.
    typePrice(QStringLiteral("388.200"));
    ASSERT_EQ(buyState().canBuyCount, 85800);

    // The reload the server's asset push starts: the demo account's HKD cash (the sum of its
    // capital flow) less the 116,460 its order of 1,000 at 388.2 holds with margin 0.3 and what
    // the demo day's working buys hold (some 82,000 at their prices, each its market's at its
    // time), which buy what it covers at 388.2 with margin 0.3 in lots of 100.
    double cash = 0;
    for (const QJsonValue &row : demoAccount().unitAssets) {
        if (row.toObject().value("currency").toString() == QLatin1String("HKD"))
            cash = row.toObject().value("realcash").toDouble();
    }
    double seededHolds = 0;
    for (const peer::PeerHold &hold : demoAccount().holds) {
        if (hold.orderNo != demoAccount().orders.first().row.value("orderNo").toInteger())
            seededHolds += hold.margin;
    }
    EXPECT_GT(seededHolds, 80000);
    EXPECT_LT(seededHolds, 85000);
    m_main->getUserTradeInfoList(false);
    ASSERT_TRUE(testsupport::waitUntil([this] { return buyState().canBuyCount != 85800; }));
    const double available = cash - 116460 - seededHolds;
    EXPECT_NEAR(m_main->state().hkdUnitAsset->fycash, available, 1e-4);
    const qint64 lots = qint64(std::floor(available / 0.3 / 388.2)) / 100;
    EXPECT_GT(lots, 80);
    EXPECT_EQ(buyState().canBuyCount, lots * 100);
    buy()->flushUpdates();
    EXPECT_EQ(m_page->buyPage()->findChild<QLabel *>(QStringLiteral("countLine"))->text(),
              tr_("可买股数") + QStringLiteral("  ")
                  + QLocale(QLocale::English).toString(lots * 100));
    EXPECT_EQ(buyState().tradePriceVC.text(), QStringLiteral("388.200"));
}

} // namespace
