// The can-buy count follows the funds a filled buy leaves, in the quick order and in the
// docked form alike, without the price being touched: in the running terminal against the
// peer, whose book fills a limit buy at the ask at once and whose holdings then carry the new
// position's margin. The holdings answer late, after the account figures, as it does when the
// server is busy: the count follows the figures that include the new position.
#include <QLineEdit>
#include <cmath>

#include "pages/splash/splash_logic.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "pages/trade/quick_new/quick_new_buy_logic.h"
#include "pages/trade/quick_new/quick_new_buy_page.h"
#include "pages/trade/quick_new_trade_page.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"
#include "pages/trade/trade_new/view/trade_new_buy_page.h"
#include "pages/trade/trade_new/view/trade_new_page.h"
#include "peer_fault.h"
#include "services/api/trade_info_api.h"
#include "terminal_session.h"
#include "widgets/qx_click_image_and_title_btn.h"
#include "widgets/raised_button.h"

namespace canbuyafterfill {

using testsupport::drainEvents;
using testsupport::waitUntil;

const QString kRules = QStringLiteral("FinanceAppAPI/trade/queryMinChange");
const QString kTick = QStringLiteral("HqQueryApi/GetTick");
const QString kTencent = QStringLiteral("00700_XHKG");

class CanBuyAfterFill : public TerminalSession
{
protected:
    std::shared_ptr<StockInfo> tencent() const
    {
        return kit::Registry::instance().find<SplashLogic>()->state().stockListMaps.value(
            kTencent);
    }
    // Loads 00700 into a form (`choose`) and waits for its quote snapshot and rules.
    template <class Logic> void load(Logic *form, const std::function<void()> &choose)
    {
        const int ticks = m_peer.requestCount(kTick);
        const int rules = m_peer.requestCount(kRules);
        choose();
        ASSERT_TRUE(waitUntil([&] {
            return m_peer.requestCount(kTick) > ticks && m_peer.requestCount(kRules) > rules
                && form->form().changeModel.has_value();
        }));
        drainEvents();
    }
    // Types `text` into a form's price field as the user does.
    static void typePrice(QWidget *form, const QString &text)
    {
        auto *price = form->findChild<AddSubButtonPage *>(QStringLiteral("priceField"));
        ASSERT_NE(price, nullptr);
        price->field()->setFocus();
        price->field()->selectAll();
        QTest::keyClicks(price->field(), text);
        drainEvents();
    }
    static MainLogic *main() { return kit::Registry::instance().find<MainLogic>(); }
    // 00700's held shares (0 without a position).
    static qint64 held()
    {
        const auto *found = main()->state().positionList.find(QStringLiteral("00700_XHKG"));
        return found && *found ? (*found)->holdCount : 0;
    }
    // The count the funds buy at `price` (margin 0.3, lots of 100).
    static qint64 expectedCount(double price)
    {
        const double funds = main()->state().hkdUnitAsset->fycash;
        return qint64(std::floor(funds / 0.3 / price)) / 100 * 100;
    }
};

TEST_F(CanBuyAfterFill, BothFormsCountFromTheFundsThatIncludeTheNewPosition)
{
    goToRail(TradeLogic::kPage);
    auto *docked = mainPage()->findChild<TradeNewPage *>();
    ASSERT_NE(docked, nullptr);
    TradeNewBuyLogic *dockedBuy = docked->buyPage()->logic();
    ASSERT_NO_FATAL_FAILURE(load(dockedBuy, [&] { dockedBuy->clickStock(kTencent); }));
    typePrice(docked->buyPage(), QStringLiteral("388.200"));
    const qint64 dockedBefore = dockedBuy->state().canBuyCount;
    ASSERT_EQ(dockedBefore, expectedCount(388.2));
    ASSERT_GT(dockedBefore, 1000);

    tap(mainPage()->findChild<QxClickImageAndTitleBtn *>(QStringLiteral("orderButton")));
    auto *quick = topDialogAs<QuickNewTradePage>();
    ASSERT_NE(quick, nullptr);
    QuickNewBuyLogic *quickBuy = quick->buyPage()->logic();
    ASSERT_NO_FATAL_FAILURE(load(quickBuy, [&] { quickBuy->getStockData(tencent()); }));
    // A limit price above the ask: the peer fills it at once.
    const QList<double> asks = quickBuy->form().stockInfo->askPrices;
    ASSERT_FALSE(asks.isEmpty());
    ASSERT_GT(asks.first(), 0);
    const QString price = QString::number(std::ceil(asks.first() * 1.02), 'f', 3);
    typePrice(quick->buyPage(), price);
    quickBuy->numberChange(QStringLiteral("1000"));
    drainEvents();

    // The holdings answer late: the account figures come first.
    m_peer.injectFault(TradeInfoApi::positionsPath, PeerFault::delay(1500), -1);
    const qint64 heldBefore = held();
    const double fundsBefore = main()->state().hkdUnitAsset->fycash;
    tap(quick->buyPage()->orderButton());
    ASSERT_TRUE(waitUntil([&] { return m_app->window()->findChild<TradeConfirm *>(); }));
    tap(m_app->window()->findChild<TradeConfirm *>()->findChild<QPushButton *>(
        QStringLiteral("okButton")));
    ASSERT_TRUE(waitUntil([&] { return overlay()->lastToast() == "委托请求成功"; }))
        << overlay()->lastToast().toStdString();
    // The next buy priced in the quick order before the holdings arrive.
    typePrice(quick->buyPage(), QStringLiteral("388.200"));

    ASSERT_TRUE(waitUntil([&] { return held() == heldBefore + 1000; }, 15000));
    drainEvents();
    m_peer.clearFaults();
    const double fundsAfter = main()->state().hkdUnitAsset->fycash;
    EXPECT_LT(fundsAfter, fundsBefore) << "the new position's margin is taken from the funds";
    const qint64 expected = expectedCount(388.2);
    EXPECT_LT(expected, dockedBefore);
    EXPECT_EQ(dockedBuy->state().canBuyCount, expected) << "the docked form";
    EXPECT_EQ(quickBuy->state().canBuyCount, expected) << "the quick order";
    EXPECT_EQ(dockedBuy->state().tradePriceVC.text(), QStringLiteral("388.200"));
}

} // namespace canbuyafterfill
