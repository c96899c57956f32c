// The can-buy count follows the funds a filled buy leaves, without the price being touched, in
// the running terminal against the peer wired as the peer program wires it (accepted orders
// booked, pushes after each fill), on the demo day at 10:15 while Hong Kong trades: the docked
// form after a buy of the quick order that fills at once, and the quick order after a pending
// buy of the docked form that the market fills later. The holdings answer late, after the
// account figures, as they do when the server is busy: the count follows the figures that
// include the new position.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "kit/clock.h"
#include "ledger.h"
#include "order_forms.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "peer_fault.h"
#include "services/api/trade_info_api.h"
#include "state_a.h"
#include "state_b.h"
#include "terminal_session.h"
#include "trade_booking.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/raised_button.h"

namespace canbuyafterfill {

using testsupport::waitUntil;
using namespace orderforms;

class CanBuyAfterFill : public TerminalSession
{
protected:
    void SetUp() override
    {
        // The peer fills only while the instrument's market trades, on the terminal's clock
        // when its date is the demo day: a clock that runs from 10:15 of that day.
        const QDateTime start(QDate(2026, 12, 14), QTime(10, 15), Qt::LocalTime);
        testsupport::runClockFrom(start);
        TerminalSession::SetUp();
        if (HasFatalFailure())
            return;
        // As the peer program: what the trading socket accepts is booked, and pushed after.
        m_trade->pushesAfterOrder = true;
        peer::wireTrading(m_peer, *m_trade);
        m_uid = m_peer.state<peer::StateA>().userByEmail(QStringLiteral("demo@quorvex.test"))->id;
    }
    void TearDown() override
    {
        TerminalSession::TearDown();
        kit::Clock::setSource({});
    }

    static MainLogic *main() { return kit::Registry::instance().find<MainLogic>(); }
    // 可用本金: the session's available HKD funds.
    static double funds() { return main()->state().hkdUnitAsset->fycash; }
    // 00700's held shares (0 without a position).
    static qint64 held()
    {
        const auto *found = main()->state().positionList.find(kTencent);
        return found && *found ? (*found)->holdCount : 0;
    }
    // The count the session's funds buy at `price`: HKD, margin rate 0.3, lots of 100.
    static qint64 countAt(const QString &price)
    {
        return qint64(std::floor(funds() / 0.3 / price.toDouble())) / 100 * 100;
    }

    TradeNewPage *docked() { return mainPage()->findChild<TradeNewPage *>(); }
    QuickNewTradePage *openQuickOrder()
    {
        tap(mainPage()->findChild<QxClickImageAndTitleBtn *>(QStringLiteral("orderButton")));
        return topDialogAs<QuickNewTradePage>();
    }
    // Presses a form's order button and confirms; true once the peer has booked the order.
    bool order(RaisedButton *button)
    {
        const qsizetype before = account().orders.size();
        tap(button);
        TradeConfirm *confirm = nullptr;
        if (!waitUntil([&] { return (confirm = m_app->window()->findChild<TradeConfirm *>()); }))
            return false;
        tap(confirm->findChild<QPushButton *>(QStringLiteral("okButton")));
        return waitUntil([&] { return account().orders.size() == before + 1; });
    }
    QString lastOrderStatus() { return account().orders.first().row.value("status").toString(); }
    // The new position in the terminal's holdings, and every reload the pushes asked for
    // answered.
    bool holdingsShow(qint64 shares)
    {
        const bool shown
            // At least: a demo order already waiting under the market may fill with it.
            = waitUntil([&] { return held() >= shares; }) && testsupport::everyRequestAnswered();
        m_peer.clearFaults();
        main()->flushUpdates();
        return shown;
    }

    // The demo user's books at the peer, looked up each time (the peer's accounts move as
    // accounts are added).
    peer::PeerAccount &account() { return m_peer.state<peer::StateB>().account(m_uid); }

    qint64 m_uid = 0;
};

// The road: the docked form keeps its price while the quick order buys.
TEST_F(CanBuyAfterFill, TheDockedFormCountsFromTheFundsAfterAQuickOrderFills)
{
    goToRail(TradeLogic::kPage);
    ASSERT_NE(docked(), nullptr);
    TradeNewBuyLogic *dockedBuy = docked()->buyPage()->logic();
    ASSERT_TRUE(load(m_peer, dockedBuy, [&] { dockedBuy->clickStock(kTencent); }));
    const QString dockedPrice = QStringLiteral("388.200");
    ASSERT_TRUE(typePrice(docked()->buyPage(), dockedPrice));
    const qint64 before = dockedBuy->state().canBuyCount;
    ASSERT_EQ(before, countAt(dockedPrice));
    ASSERT_GT(before, 1000);

    QuickNewTradePage *quick = openQuickOrder();
    ASSERT_NE(quick, nullptr);
    QuickNewBuyLogic *quickBuy = quick->buyPage()->logic();
    ASSERT_TRUE(load(m_peer, quickBuy, [&] { quickBuy->getStockData(instrument(kTencent)); }));
    // A limit price above the ask: the peer fills it at the ask at once.
    const QList<double> asks = quickBuy->form().stockInfo->askPrices;
    ASSERT_FALSE(asks.isEmpty());
    ASSERT_GT(asks.first(), 0);
    ASSERT_TRUE(
        typePrice(quick->buyPage(), QString::number(std::ceil(asks.first() * 1.02), 'f', 3)));
    quickBuy->numberChange(QStringLiteral("1000"));
    testsupport::drainEvents();

    // The holdings answer late: the account figures come first.
    m_peer.injectFault(TradeInfoApi::positionsPath, PeerFault::delay(800), -1);
    const qint64 heldBefore = held();
    const double fundsBefore = funds();
    ASSERT_TRUE(order(quick->buyPage()->orderButton()));
    ASSERT_EQ(lastOrderStatus(), QStringLiteral("7")) << "the buy fills at the peer";
    ASSERT_TRUE(holdingsShow(heldBefore + 1000));
    dockedBuy->flushUpdates();

    EXPECT_LT(funds(), fundsBefore) << "the new position's margin is taken from the funds";
    EXPECT_EQ(dockedBuy->state().tradePriceVC.text(), dockedPrice) << "the price untouched";
    EXPECT_LT(countAt(dockedPrice), before);
    EXPECT_EQ(dockedBuy->state().canBuyCount, countAt(dockedPrice));
    EXPECT_EQ(docked()->buyPage()->countLine()->text(),
              tr_("可买股数") + QStringLiteral("  ") + AppTool::formatMoney(countAt(dockedPrice)));
}

// The quick order open with its price while a buy the docked form left pending fills.
TEST_F(CanBuyAfterFill, TheQuickOrderCountsFromTheFundsAfterAPendingBuyFills)
{
    goToRail(TradeLogic::kPage);
    ASSERT_NE(docked(), nullptr);
    TradeNewBuyLogic *dockedBuy = docked()->buyPage()->logic();
    ASSERT_TRUE(load(m_peer, dockedBuy, [&] { dockedBuy->clickStock(kTencent); }));
    const QList<double> bids = dockedBuy->form().stockInfo->bidPrices;
    ASSERT_FALSE(bids.isEmpty());
    ASSERT_GT(bids.first(), 0);
    // Far under the bid: the buy waits, holding its margin.
    const double pendingPrice = std::floor(bids.first() * 0.9);
    ASSERT_TRUE(typePrice(docked()->buyPage(), QString::number(pendingPrice, 'f', 3)));
    dockedBuy->numberChange(QStringLiteral("1000"));
    testsupport::drainEvents();
    const qint64 heldBefore = held();
    ASSERT_TRUE(order(docked()->buyPage()->orderButton()));
    ASSERT_EQ(lastOrderStatus(), QStringLiteral("1")) << "the buy waits at the peer";
    ASSERT_TRUE(testsupport::everyRequestAnswered());

    QuickNewTradePage *quick = openQuickOrder();
    ASSERT_NE(quick, nullptr);
    QuickNewBuyLogic *quickBuy = quick->buyPage()->logic();
    ASSERT_TRUE(load(m_peer, quickBuy, [&] { quickBuy->getStockData(instrument(kTencent)); }));
    const QString quickPrice = QStringLiteral("388.200");
    ASSERT_TRUE(typePrice(quick->buyPage(), quickPrice));
    const qint64 before = quickBuy->state().canBuyCount;
    ASSERT_EQ(before, countAt(quickPrice));
    const double fundsBefore = funds();

    // The market comes down to the pending price: the peer fills the buy and pushes the fill.
    m_peer.injectFault(TradeInfoApi::positionsPath, PeerFault::delay(800), -1);
    peer::StateA &market = m_peer.state<peer::StateA>();
    market.liveBook = [pendingPrice](const QString &code) {
        return code == kTencent ? std::optional(std::make_pair(pendingPrice - 0.2, pendingPrice))
                                : std::nullopt;
    };
    peer::matchPending(market, m_peer.state<peer::StateB>(), kTencent);
    market.liveBook = {};
    ASSERT_EQ(lastOrderStatus(), QStringLiteral("7"))
        << "the pending buy fills: "
        << QJsonDocument(account().orders.first().row).toJson(QJsonDocument::Compact).toStdString();
    ASSERT_TRUE(holdingsShow(heldBefore + 1000));
    quickBuy->flushUpdates();

    // Held at the last price rather than at the pending price: a gain and a larger margin.
    EXPECT_NE(funds(), fundsBefore);
    EXPECT_EQ(quickBuy->state().tradePriceVC.text(), quickPrice) << "the price untouched";
    EXPECT_NE(countAt(quickPrice), before);
    EXPECT_EQ(quickBuy->state().canBuyCount, countAt(quickPrice));
    EXPECT_EQ(quick->buyPage()->countLine()->text(),
              tr_("可买股数") + AppTool::formatMoney(countAt(quickPrice)));
}

} // namespace canbuyafterfill
