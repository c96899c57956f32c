// The quick-order road against the test peer: one order frame per confirmation with the
// values the confirmation showed, the server's answers, the socket's failures, the in-flight
// rule, a dialog closed while its answer is on the way, and the account checks.
#include "quick_fixture.h"

#include <QLabel>
#include <QLocale>
#include <cmath>

#include "pages/trade/order_trade/common/add_sub_button_page.h"

#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"

namespace {

class QuickOrderRoad : public QuickFixture
{
protected:
    // The dialog on nothing, its buy form holding 00700 with 1,000 shares at 388.200.
    void prepareBuy()
    {
        open();
        load(buy(), kTencent);
        buyState().tradePriceVC.setText(QStringLiteral("388.200"));
        buy()->numberChange(QStringLiteral("1000"));
    }
    QString confirmValue(TradeConfirm *confirm, const char *name) const
    {
        auto *label = confirm ? confirm->findChild<QLabel *>(QLatin1String(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(QuickOrderRoad, ConfirmedBuySendsOneFrameOfTheShownValuesAndClearsTheForm)
{
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    // The buy side shows the quantity without separators.
    EXPECT_EQ(confirmValue(confirm, "quantity"), QStringLiteral("1000股"));
    EXPECT_EQ(confirmValue(confirm, "price"), QStringLiteral("388.200"));
    QPushButton *ok = okButton(confirm);
    ASSERT_NE(ok, nullptr);
    ok->click();
    ok->click(); // a second 确定 before the dialog went away starts nothing
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));

    const auto frames = orderFrames();
    ASSERT_EQ(frames.size(), 1);
    const qint64 userId = SharedPrefs::getInt64(QStringLiteral("userId"));
    const OmsTradeApi::OrderReq &r = frames.first();
    EXPECT_EQ(r.stockid(), 10001);
    EXPECT_EQ(r.orderqty(), 1000);
    EXPECT_DOUBLE_EQ(r.orderprice(), 388.2);
    EXPECT_EQ(r.orderdirection(), 1);
    EXPECT_EQ(r.userid(), userId);
    EXPECT_EQ(r.operatorno(), userId);
    EXPECT_EQ(r.pricetype(), 2);
    EXPECT_EQ(r.ordertype(), 5);

    // Cleared: entries and counts; the instrument, its rules' margin ratio and the dialog stay.
    EXPECT_TRUE(buyState().tradePriceVC.text().isEmpty());
    EXPECT_TRUE(buyState().tradeNumVC.text().isEmpty());
    EXPECT_EQ(buyState().partIndex, -1);
    EXPECT_EQ(buyState().canBuyCount, 0);
    EXPECT_DOUBLE_EQ(buyState().marginRatio, 30);
    ASSERT_TRUE(buyState().stockInfo);
    EXPECT_EQ(buyState().stockInfo->innerCode, kTencent);
    EXPECT_EQ(buyState().stockCodeVC.text(), buyState().stockInfo->name);
    EXPECT_FALSE(buy()->orderInFlight());
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_EQ(m_overlay->topDialog(), m_page);

    // A second buy of the same instrument, right away: the typed price sizes it (10,000,000
    // HKD at 388.2 with margin 0.3 buys 85,800 in lots of 100), the margin follows the
    // quantity, and the order goes out without choosing the instrument again.
    const int rules = m_peer.requestCount(kRules);
    auto *price = m_page->buyPage()->findChild<AddSubButtonPage *>(QStringLiteral("priceField"));
    ASSERT_TRUE(price);
    price->field()->setFocus();
    QTest::keyClicks(price->field(), QStringLiteral("388.200"));
    buy()->flushUpdates();
    EXPECT_EQ(buyState().canBuyCount, 85800);
    EXPECT_EQ(m_page->buyPage()->findChild<QLabel *>(QStringLiteral("countLine"))->text(),
              tr_("可买股数") + QStringLiteral("85,800"));
    buy()->numberChange(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(buyState().marginAmount, 11646);
    m_toasts.clear();
    confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr) << m_toasts.join('|').toStdString();
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    EXPECT_EQ(orderFrames().size(), 2);
    EXPECT_EQ(orderFrames().last().orderqty(), 100);
    EXPECT_EQ(m_peer.requestCount(kRules), rules) << "no reload of the rules was needed";
}

// The next buy is sized from the account figures the server announces after the order, when
// they arrive, whatever the price field holds.
TEST_F(QuickOrderRoad, ReloadedAccountFiguresResizeTheNextBuyWithoutTouchingThePrice)
{
    prepareBuy();
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    auto *price = m_page->buyPage()->findChild<AddSubButtonPage *>(QStringLiteral("priceField"));
    ASSERT_TRUE(price);
    price->field()->setFocus();
    QTest::keyClicks(price->field(), QStringLiteral("388.200"));
    ASSERT_EQ(buyState().canBuyCount, 85800) << "the funds of before, until new ones arrive";

    // The demo account's HKD cash (the sum of its capital flow) less the 116,460 its order of
    // 1,000 at 388.2 holds with margin 0.3 and the some 82,000 the demo day's working buys hold
    // (at their prices, each its market's at its time) buy what they cover at 388.2 in lots of
    // 100.
    m_main->getUserTradeInfoList(false);
    ASSERT_TRUE(testsupport::waitUntil([this] { return buyState().canBuyCount != 85800; }));
    double available = 0;
    for (const QJsonValue &row : demoAccount().unitAssets) {
        if (row.toObject().value("currency").toString() == QLatin1String("HKD"))
            available = row.toObject().value("realcash").toDouble();
    }
    for (const peer::PeerHold &hold : demoAccount().holds)
        available -= hold.margin;
    const qint64 lots = qint64(std::floor(available / 0.3 / 388.2)) / 100;
    EXPECT_GT(lots, 80);
    EXPECT_EQ(buyState().canBuyCount, lots * 100);
    buy()->flushUpdates();
    EXPECT_EQ(m_page->buyPage()->findChild<QLabel *>(QStringLiteral("countLine"))->text(),
              tr_("可买股数") + QLocale(QLocale::English).toString(lots * 100));
    EXPECT_EQ(buyState().tradePriceVC.text(), QStringLiteral("388.200"));
}

// The quantity and its unit are one phrase in each language: "1000 shares", never "1000Shares".
TEST_F(QuickOrderRoad, ConfirmationQuantityKeepsItsUnitApartInEnglish)
{
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirmValue(confirm, "quantity"), QStringLiteral("1000 shares"));
    ordertest::useChinese();
}

TEST_F(QuickOrderRoad, SellConfirmationGroupsTheQuantityAndSendsDirectionTwo)
{
    open();
    QuickNewSellLogic *seller = sell();
    auto position = std::make_shared<StockPositionInfo>();
    position->innerCode = kTencent;
    position->availableCount = 5000;
    m_main->state().positionList.insert(kTencent, position);
    load(seller, kTencent);
    seller->state().tradePriceVC.setText(QStringLiteral("388.200"));
    seller->numberChange(QStringLiteral("1000"));
    TradeConfirm *confirm = pressOrder(m_page->sellPage());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirmValue(confirm, "quantity"), QStringLiteral("1,000股"));
    okButton(confirm)->click();
    // The server's books hold 500 of these, so it refuses the sale; what was sent is what counts.
    ASSERT_TRUE(toasted(QStringLiteral("可卖数量不足")));
    const auto frames = orderFrames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().orderdirection(), 2);
    EXPECT_EQ(frames.first().orderqty(), 1000);
    // Refused: the entries stay for the user to correct.
    EXPECT_EQ(seller->state().tradeNumVC.text(), QStringLiteral("1,000"));
}

TEST_F(QuickOrderRoad, AServerMinimumOfZeroSendsNoOrderOfZero)
{
    setRules(10001, { { "minValue", 0 } });
    open();
    load(buy(), kTencent);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("0"));
    buyState().tradePriceVC.setText(QStringLiteral("388.200"));
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    ASSERT_TRUE(toasted(QStringLiteral("最低委托1股")));
    testsupport::drainEvents();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
    EXPECT_TRUE(orderFrames().isEmpty());
}

TEST_F(QuickOrderRoad, AMarginRatePushUnderTheConfirmationChangesNothingSent)
{
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    const int rules = m_peer.requestCount(kRules);
    eventbus().fire(EventPositionRefreshRate {});
    answered(kRules, rules + 1);
    // The push reset the fields to the instrument's defaults under the dialog.
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("100"));
    EXPECT_NE(buyState().tradePriceVC.text(), QStringLiteral("388.200"));
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    const auto frames = orderFrames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().orderqty(), 1000);
    EXPECT_DOUBLE_EQ(frames.first().orderprice(), 388.2);
}

TEST_F(QuickOrderRoad, RefusedOrderToastsTheServersTextAndKeepsTheEntries)
{
    m_trade->script = [](quint8, int, const QByteArray &) {
        TradeServer::Answer a;
        a.errorCode = 17;
        a.errorMsg = QStringLiteral("可用资金不足");
        return a;
    };
    prepareBuy();
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("可用资金不足")));
    EXPECT_EQ(buyState().tradePriceVC.text(), QStringLiteral("388.200"));
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
    EXPECT_FALSE(buy()->orderInFlight());
}

TEST_F(QuickOrderRoad, SocketDownSendsNothingAndLeavesTheDialogOpen)
{
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    m_trade->stopListening();
    SocketManager::instance()->closeSocket();
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("服务请求失败（网络异常）")));
    EXPECT_TRUE(orderFrames().isEmpty());
    EXPECT_FALSE(buy()->orderInFlight());
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_EQ(m_overlay->topDialog(), m_page);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
}

TEST_F(QuickOrderRoad, WhileAnOrderAwaitsItsAnswerNothingElseStarts)
{
    m_trade->script = [](quint8, int, const QByteArray &) {
        TradeServer::Answer a;
        a.never = true;
        return a;
    };
    prepareBuy();
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return orderFrames().size() == 1; }));
    EXPECT_TRUE(buy()->orderInFlight());

    m_overlay->dismissLoading();
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    buyState().priceFocusNode.requestFocus();
    key(Qt::Key_Return);
    QTest::qWait(150);
    testsupport::drainEvents();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);

    // The connection goes away: the request fails once and the form is free again.
    m_trade->resetClients();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !buy()->orderInFlight(); }));
    EXPECT_EQ(orderFrames().size(), 1);
    EXPECT_EQ(m_overlay->topDialog(), m_page);
}

TEST_F(QuickOrderRoad, ClosedWhileTheAnswerIsOnItsWayTheAnswerOnlyToasts)
{
    m_trade->replyDelayMs = 300;
    prepareBuy();
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return orderFrames().size() == 1; }));
    QPointer<QuickNewTradePage> page(m_page);
    m_page->logic()->closePop();
    testsupport::drainEvents();
    EXPECT_FALSE(page);
    EXPECT_EQ(kit::Registry::instance().find<QuickNewBuyLogic>(), nullptr);
    EXPECT_EQ(kit::Registry::instance().find<QuickNewTradeLogic>(), nullptr);
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    m_page = nullptr;
}

TEST_F(QuickOrderRoad, WatchListAdditionOnlyForAnInstrumentNotOnIt)
{
    prepareBuy();
    const int before = m_peer.requestCount(kAddOptional);
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    answered(kAddOptional, before + 1);
    EXPECT_EQ(m_peer.requestCount(kAddOptional), before + 1);
    EXPECT_EQ(m_peer.lastRequest(kAddOptional).json.value("id").toString(),
              QStringLiteral("10001"));
}

TEST_F(QuickOrderRoad, NoTradeLoginOrUserIdSendsNothing)
{
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    SharedPrefs::set(QStringLiteral("userId"), QVariant::fromValue<qlonglong>(0));
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("登录交易账户后查看详情")));
    EXPECT_TRUE(orderFrames().isEmpty());
    EXPECT_FALSE(buy()->orderInFlight());

    // A securities account that is not logged in: no confirmation at all.
    m_toasts.clear();
    testsupport::drainEvents();
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    ASSERT_TRUE(toasted(QStringLiteral("登录交易账户后查看详情")));
    testsupport::drainEvents();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
}

} // namespace
