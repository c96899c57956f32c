// The order road of the docked form against the test peer: one order frame per confirmation
// with the values the confirmation showed, the answers, the socket's failures, the in-flight
// rule, stale instruments and the algorithmic road over HTTP.
#include "form_fixture.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "pages/trade/algo/view/algo_order_dialog.h"
#include "pages/trade/algo/view/trade_num_warn.h"
#include "peer_fault.h"
#include "state_b.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/http_manager.h"

namespace {

// Tests press the order button, confirm in the dialog and wait for a toast, which marks the point
// where the outcome has reached the form. Only then do they compare the frames or HTTP bodies the
// test servers received with what was typed.
class FormOrderRoad : public FormFixture
{
protected:
    // The buy form holding 00700 with 1,000 shares at 388.200.
    void prepareBuy()
    {
        // Loading comes first because it fills the fields with the instrument's defaults and would
        // overwrite values typed earlier.
        load(buy(), kTencent);
        buyState().tradePriceVC.setText(QStringLiteral("388.200"));
        // Goes through the form's own handler, which also groups the digits, so the field reads
        // "1,000" afterwards.
        buy()->numberChange(QStringLiteral("1000"));
    }
    // The JSON of the latest algorithmic order only; tests that must rule out extra orders check
    // the request count as well.
    QJsonObject lastAlgoBody() const { return m_peer.lastRequest(kAlgo).json; }
};

TEST_F(FormOrderRoad, ConfirmedLimitBuySendsOneFrameAndAnAcceptedOneClearsTheEntries)
{
    prepareBuy();
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    QPushButton *ok = okButton(confirm);
    ASSERT_NE(ok, nullptr);
    ok->click();
    ok->click(); // a second 确定 before the dialog went away starts nothing
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));

    const auto frames = orderFrames();
    ASSERT_EQ(frames.size(), 1);
    // One id fills three fields of the frame: unitid, userid and operatorno.
    const qint64 userId = SharedPrefs::getInt64(QStringLiteral("userId"));
    const OmsTradeApi::OrderReq &r = frames.first();
    EXPECT_EQ(r.stockid(), 10001);
    EXPECT_EQ(r.orderqty(), 1000);
    EXPECT_DOUBLE_EQ(r.orderprice(), 388.2);
    EXPECT_EQ(r.orderdirection(), 1);
    EXPECT_EQ(r.unitid(), userId);
    EXPECT_EQ(r.userid(), userId);
    EXPECT_EQ(r.operatorno(), userId);
    EXPECT_EQ(r.pricetype(), 2);
    EXPECT_EQ(r.ordertype(), 5);
    EXPECT_EQ(r.trademode(), 1);

    // Entries cleared, instrument and type kept, nothing left in flight.
    EXPECT_TRUE(buyState().tradePriceVC.text().isEmpty());
    EXPECT_TRUE(buyState().tradeNumVC.text().isEmpty());
    EXPECT_TRUE(buyState().triggerPriceVC.text().isEmpty());
    // -1 and 0 are the values of a form without entries, so the next order cannot reuse the
    // portion or the size of this one.
    EXPECT_EQ(buyState().partIndex, -1);
    EXPECT_EQ(buyState().canBuyCount, 0);
    // Has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_TRUE(buyState().stockInfo);
    EXPECT_EQ(buyState().stockInfo->innerCode, kTencent);
    EXPECT_FALSE(buy()->orderInFlight());
    EXPECT_FALSE(m_overlay->isLoading());

    // The peer booked it in the user's account.
    const peer::PeerAccount &account = demoAccount();
    ASSERT_FALSE(account.orders.isEmpty());
    // The peer puts the newest order first, so first() is the one just sent.
    EXPECT_EQ(account.orders.first().row.value("stockId").toInteger(), 10001);
    EXPECT_EQ(account.orders.first().row.value("orderAmount").toInt(), 1000);
}

TEST_F(FormOrderRoad, RefusedOrderToastsTheServersTextAndKeepsTheEntries)
{
    // The script ignores its arguments, so each order sent in this test is refused with this text.
    m_trade->script = [](quint8, int, const QByteArray &) {
        TradeServer::Answer a;
        a.errorCode = 17;
        a.errorMsg = QStringLiteral("可用资金不足");
        return a;
    };
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("可用资金不足")));
    // A refusal leaves price and quantity in place, so the user can correct them and send again;
    // only an accepted order clears them.
    EXPECT_EQ(buyState().tradePriceVC.text(), QStringLiteral("388.200"));
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
    EXPECT_FALSE(buy()->orderInFlight());
}

TEST_F(FormOrderRoad, SocketDownSendsNothingAndReleasesTheForm)
{
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    // Listening stops before the socket closes; in the other order a quick reconnection could
    // still succeed. The confirmation is already open, so the failure happens at sending.
    m_trade->stopListening();
    SocketManager::instance()->closeSocket();
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("服务请求失败（网络异常）")));
    // The failure is known before anything leaves, which is why the toast may speak of a failed
    // request and the form is released at once.
    EXPECT_TRUE(orderFrames().isEmpty());
    EXPECT_FALSE(buy()->orderInFlight());
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
}

TEST_F(FormOrderRoad, WhileAnOrderAwaitsItsAnswerNothingElseStarts)
{
    // An answer that never comes keeps the order in flight for as long as the test needs.
    m_trade->script = [](quint8, int, const QByteArray &) {
        TradeServer::Answer a;
        a.never = true;
        return a;
    };
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    okButton(confirm)->click();
    // Waits until the server holds the frame, so the presses below meet an order that has really
    // been sent.
    ASSERT_TRUE(testsupport::waitUntil([&] { return orderFrames().size() == 1; }));
    EXPECT_TRUE(buy()->orderInFlight());

    // The button, Enter and the ring's last Tab open no second confirmation.
    m_overlay->dismissLoading();
    // With the loading overlay dismissed the click can reach the button, so it is the in-flight
    // rule that has to stop it.
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    buyState().priceFocusNode.requestFocus();
    key(Qt::Key_Return);
    // Index 3 is the last stop of the focus ring, where Tab would otherwise start an order.
    buyState().partFocusNodes[3].requestFocus();
    key(Qt::Key_Tab);
    // A dialog that must not appear gives no signal to wait for, so a fixed pause gives a wrongly
    // started one time to open.
    QTest::qWait(150);
    testsupport::drainEvents();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);

    // The connection goes away: the request fails once and the form is free again.
    m_trade->resetClients();
    // Losing the connection ends the wait. The count below stays at 1, so the order is not sent
    // again by itself, which could book it twice.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !buy()->orderInFlight(); }));
    EXPECT_EQ(orderFrames().size(), 1);
}

TEST_F(FormOrderRoad, EnterOnTheConfirmationStartsNoSecondRoad)
{
    prepareBuy();
    // Starts from the keyboard instead of the button, since the same Enter key later has to act on
    // the dialog alone.
    buyState().priceFocusNode.requestFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return m_window.findChild<TradeConfirm *>() != nullptr; }));
    // The confirmation keeps the keyboard: a focus moved to the form below comes back to it,
    // and Enter confirms this one order without starting a second road in the form.
    TradeConfirm *confirm = m_window.findChild<TradeConfirm *>();
    buyState().priceFocusNode.requestFocus();
    // Checked before the key press: if the focus had stayed on the price field, Enter would go to
    // the form and not to the confirmation.
    EXPECT_EQ(QApplication::focusWidget(), okButton(confirm));
    key(Qt::Key_Return);
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    testsupport::drainEvents();
    // Events are drained first, because a closed dialog still waiting for its deletion would be
    // found as a child of the window.
    EXPECT_TRUE(m_window.findChildren<TradeConfirm *>().isEmpty());
    EXPECT_EQ(orderFrames().size(), 1);
}

TEST_F(FormOrderRoad, AMarginRatePushUnderTheDialogChangesNothingSent)
{
    prepareBuy();
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    // The count is taken before the event, so the wait below is for the request this push causes
    // and not for the one made by loading.
    const int rules = m_peer.requestCount(kRules);
    eventbus().fire(EventPositionRefreshRate {});
    answered(kRules, rules + 1);
    // The push reset the fields to the instrument's defaults under the dialog.
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("100"));
    // Proves that the form really changed under the dialog; without this the checks on the frame
    // would show nothing.
    EXPECT_NE(buyState().tradePriceVC.text(), QStringLiteral("388.200"));
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    const auto frames = orderFrames();
    ASSERT_EQ(frames.size(), 1);
    // The frame carries what the confirmation showed, 1,000 at 388.2, although the form now reads
    // 100. The order must therefore be fixed when the dialog opens and not read from the fields at
    // the press.
    EXPECT_EQ(frames.first().orderqty(), 1000);
    EXPECT_DOUBLE_EQ(frames.first().orderprice(), 388.2);
}

TEST_F(FormOrderRoad, ReversedAnswersReachTheirOwnForms)
{
    // The server holds its answers until two orders have arrived and then sends the later one's
    // first.
    m_trade->replyMode = TradeServer::ReplyMode::Reverse;
    m_trade->reverseBatch = 2;
    m_trade->script = [](quint8, int index, const QByteArray &) {
        TradeServer::Answer a;
        // Index 0 is the buy, as it arrives first; the sell gets the default answer, an
        // acceptance.
        if (index == 0) {
            a.errorCode = 9;
            a.errorMsg = QStringLiteral("买单被拒");
        }
        return a;
    };
    prepareBuy();
    okButton(pressOrder(m_page->buyPage()))->click();
    // The buy has to reach the server before the sell is started, or the script would refuse the
    // wrong order.
    ASSERT_TRUE(testsupport::waitUntil([&] { return orderFrames().size() == 1; }));
    m_overlay->dismissLoading();

    TradeNewSellLogic *seller = sell();
    // The holding has to exist before the sell form loads, as that form works from what is
    // available to sell.
    m_main->state().positionList.insert(kBank, std::make_shared<StockPositionInfo>());
    m_main->state().positionList.value(kBank)->innerCode = kBank;
    m_main->state().positionList.value(kBank)->availableCount = 5000;
    load(seller, kBank);
    seller->state().tradePriceVC.setText(QStringLiteral("5.610"));
    TradeConfirm *confirm = pressOrder(m_page->sellPage());
    ASSERT_NE(confirm, nullptr);
    okButton(confirm)->click();

    // The sell (answered first) succeeds; the buy, answered last, is refused.
    ASSERT_TRUE(toasted(QStringLiteral("买单被拒")));
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    // Matching answers by arrival would do the opposite: clear the buy and keep the sell. The
    // refused buy keeps its 1,000 and the accepted sell is emptied.
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
    EXPECT_TRUE(seller->state().tradeNumVC.text().isEmpty());
    EXPECT_FALSE(buy()->orderInFlight());
    EXPECT_FALSE(seller->orderInFlight());
}

TEST_F(FormOrderRoad, AServerMinimumOfZeroOrAZeroPriceSendsNoOrder)
{
    // The rules offer a minimum of 0, which the quantity field takes over.
    setRules(10004, { { "minValue", 0 } });
    load(buy(), kBank);
    // Confirms that the zero came from the rules through loading, not from typing.
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("0"));
    buyState().tradePriceVC.setText(QStringLiteral("5.610"));
    // The price is valid at this point, so the quantity alone causes the refusal.
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    ASSERT_TRUE(toasted(QStringLiteral("最低委托1股")));

    TradeNewSellLogic *seller = sell();
    auto position = std::make_shared<StockPositionInfo>();
    position->innerCode = kBank;
    position->availableCount = 5000;
    m_main->state().positionList.insert(kBank, position);
    load(seller, kBank);
    seller->state().tradePriceVC.setText(QStringLiteral("5.610"));
    // The sell side gets its zero by typing, so both sources of a zero quantity are covered.
    seller->numberChange(QStringLiteral("0"));
    // The buy produced the same text; without clearing, the old toast would satisfy the next
    // check.
    m_toasts.clear();
    QTest::mouseClick(m_page->sellPage()->orderButton(), Qt::LeftButton);
    ASSERT_TRUE(toasted(QStringLiteral("最低委托1股")));
    // Nor does a sell go out at a price of 0.
    seller->numberChange(QStringLiteral("100"));
    // The quantity was put back to 100 just before, which leaves the price as the only reason to
    // refuse.
    seller->state().tradePriceVC.setText(QStringLiteral("0.000"));
    QTest::mouseClick(m_page->sellPage()->orderButton(), Qt::LeftButton);
    ASSERT_TRUE(toasted(QStringLiteral("交易价格不能为0")));

    testsupport::drainEvents();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
    // Checked once at the end, for all three refused attempts together.
    EXPECT_TRUE(orderFrames().isEmpty());
}

TEST_F(FormOrderRoad, NoTradeLoginOrUserIdSendsNothing)
{
    prepareBuy();
    // A user id that went away under the confirmation.
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    // The id goes away while the confirmation is open, so it has to be checked at sending and not
    // only when the button is pressed.
    SharedPrefs::set(QStringLiteral("userId"), QVariant::fromValue<qlonglong>(0));
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("登录交易账户后查看详情")));
    EXPECT_TRUE(orderFrames().isEmpty());
    // Giving up before the send must release the form as well, or no later order could start.
    EXPECT_FALSE(buy()->orderInFlight());

    // A securities account that is not logged in: no confirmation at all.
    m_toasts.clear();
    testsupport::drainEvents();
    // The stored id is still 0 here, so the button itself is refused with the same text; the
    // toasts were cleared to tell the two apart.
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    ASSERT_TRUE(toasted(QStringLiteral("登录交易账户后查看详情")));
    testsupport::drainEvents();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
}

TEST_F(FormOrderRoad, FrozenAccountGetsOnlyTheToast)
{
    // Answers at once with state 2, so no network reply is involved in the check.
    AppTool::setAccountStateSource(
        [](std::function<void(std::optional<qint64>)> answer) { answer(2); });
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    EXPECT_TRUE(toasted(QStringLiteral("当前状态不能操作此功能！")));
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
    // The source is set on AppTool itself and would outlast this test. The checks above use
    // EXPECT, which does not return early, so this line is reached even when one of them fails.
    AppTool::setAccountStateSource({});
}

TEST_F(FormOrderRoad, WatchListAdditionOnlyForAnInstrumentNotOnIt)
{
    prepareBuy();
    // Taken as a baseline, so the test asks for exactly one further request whatever was sent
    // before.
    const int before = m_peer.requestCount(kAddOptional);
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    answered(kAddOptional, before + 1);
    EXPECT_EQ(m_peer.requestCount(kAddOptional), before + 1);
    // The id goes out as text and is the stock id of the order frame, not the inner code.
    EXPECT_EQ(m_peer.lastRequest(kAddOptional).json.value("id").toString(),
              QStringLiteral("10001"));
}

TEST_F(FormOrderRoad, ALateReplyOfThePreviousInstrumentIsDropped)
{
    // Only the first tick and the first rules request are delayed, and those belong to the first
    // choice. The replies of the second choice therefore arrive earlier, and the stale ones come
    // in on top of them.
    PeerFault slow;
    slow.kind = PeerFault::Kind::Delay;
    slow.delayMs = 400;
    m_peer.injectFault(kTick, slow, 1);
    m_peer.injectFault(kRules, slow, 1);
    buy()->clickStock(kTencent);
    buy()->clickStock(kBank);
    // Checked directly after the click, before a reply can arrive: the rules of the previous
    // instrument must not stay usable in the meantime.
    EXPECT_FALSE(buyState().changeModel.has_value()) << "the old rules went with the old choice";
    answered(kTick, 2);
    answered(kRules, 2);
    // Longer than the 400 ms delay, so the stale replies have arrived and had their chance to
    // overwrite the form.
    QTest::qWait(500);
    testsupport::drainEvents();
    ASSERT_TRUE(buyState().stockInfo);
    EXPECT_EQ(buyState().stockInfo->innerCode, kBank);
    // Price and name both have to be those of the second choice; a stale tick would show up in the
    // price.
    EXPECT_EQ(buyState().tradePriceVC.text(), QStringLiteral("5.610"));
    EXPECT_EQ(buyState().stockCodeVC.text(), buyState().stockInfo->name);
}

TEST_F(FormOrderRoad, AlgorithmicTwapAtTheSecondLevelPostsPriceTypeTwoAndNoTrigger)
{
    ordertest::pinTimeZone();
    // At 10:00 the market is in session, so the proposed window has a start before its end and the
    // order is not refused for its times.
    ordertest::FixedClock clock(ordertest::today(10, 0));
    load(buy(), kTencent);
    buyState().isAlgorithm = true;
    buy()->chooseTradeType(1);
    // Both indexes count from 0: 1 and 1 here go out as priceType 2 and price "2", so the price
    // key carries the level and not an amount.
    buyState().priceIndex = 1;
    buyState().marketIndex = 1;
    buy()->numberChange(QStringLiteral("1000"));
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return m_window.findChild<AlgoOrderDialog *>() != nullptr;
    })) << m_toasts.join('|').toStdString();
    okButton(m_window.findChild<AlgoOrderDialog *>())->click();
    ASSERT_TRUE(toasted(QStringLiteral("算法单提交成功！")));
    const QJsonObject body = lastAlgoBody();
    EXPECT_EQ(body.value("algoType").toInt(), 1);
    // The name key holds the stock id, not the display name.
    EXPECT_EQ(body.value("name").toString(), QStringLiteral("10001"));
    EXPECT_EQ(body.value("priceType").toInt(), 2);
    EXPECT_EQ(body.value("price").toString(), QStringLiteral("2"));
    // The field shows grouped digits, but the body has to carry them plain.
    EXPECT_EQ(body.value("num").toString(), QStringLiteral("1000"));
    EXPECT_EQ(body.value("tradeType").toInt(), 1);
    // isNull() is false for a missing key, which Qt reports as undefined, so the key has to be
    // present with an explicit null.
    EXPECT_TRUE(body.value("trigger").isNull());
    EXPECT_TRUE(body.value("triggerPrice").isNull());
    EXPECT_EQ(m_peer.requestCount(kAlgo), 1);
    EXPECT_TRUE(buyState().tradeNumVC.text().isEmpty());
}

// A Trigger buy as typed: no price or trigger that is not a positive finite number goes out,
// and what goes out is the number's plain form (the confirmation shows the same).
TEST_F(FormOrderRoad, AlgorithmicPricesGoOutPositiveFiniteAndNormalised)
{
    ordertest::pinTimeZone();
    ordertest::FixedClock clock(ordertest::today(10, 0));
    // NaN needs its own rows because it compares false with everything: a test for "not above 0"
    // written as <= 0 would let it through. A blank trigger counts as missing and has its own
    // text.
    const struct
    {
        const char *price, *trigger;
        const char *refusal; // nullptr: sent
        const char *sentPrice, *sentTrigger;
    } cases[] = {
        { "388.", "390.", nullptr, "388", "390" },
        // Prices on the steps the broker takes (a whole dollar above 1,000).
        { "388.200", "1,002.00", nullptr, "388.2", "1002" },
        { "388.2", "0", "触发价必须大于0", nullptr, nullptr },
        { "388.2", "0.000", "触发价必须大于0", nullptr, nullptr },
        { "388.2", "-5", "触发价必须大于0", nullptr, nullptr },
        { "388.2", "NaN", "触发价必须大于0", nullptr, nullptr },
        { "388.2", "inf", "触发价必须大于0", nullptr, nullptr },
        { "388.2", " ", "请输入触发价", nullptr, nullptr },
        { "-1", "390", "交易价格不能为0", nullptr, nullptr },
        { "NaN", "390", "交易价格不能为0", nullptr, nullptr },
    };
    load(buy(), kTencent);
    buyState().isAlgorithm = true;
    // Running total of accepted cases; a refused one must leave the peer's count at this value.
    int sent = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " / " + c.trigger);
        // Type, prices and quantity are set again in each round, because an accepted order empties
        // the entries.
        buy()->chooseTradeType(3);
        buyState().tradePriceVC.setText(QString::fromUtf8(c.price));
        buyState().triggerPriceVC.setText(QString::fromUtf8(c.trigger));
        buy()->numberChange(QStringLiteral("1000"));
        // Several cases share a text, so a toast left from the round before would hide a missing
        // one.
        m_toasts.clear();
        QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
        if (c.refusal) {
            ASSERT_TRUE(toasted(QString::fromUtf8(c.refusal))) << m_toasts.join('|').toStdString();
            EXPECT_EQ(m_window.findChild<AlgoOrderDialog *>(), nullptr);
            EXPECT_EQ(m_peer.requestCount(kAlgo), sent);
            continue;
        }
        AlgoOrderDialog *dialog = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return (dialog = m_window.findChild<AlgoOrderDialog *>()) != nullptr;
        })) << m_toasts.join('|').toStdString();
        okButton(dialog)->click();
        ASSERT_TRUE(toasted(QStringLiteral("算法单提交成功！")));
        // The increment is part of the check: each accepted case adds exactly one request.
        ASSERT_EQ(m_peer.requestCount(kAlgo), ++sent);
        const QJsonObject body = lastAlgoBody();
        EXPECT_EQ(body.value("algoType").toInt(), 3);
        // Compared as text, since "388." and "388" are the same number and only the text shows the
        // normal form.
        EXPECT_EQ(body.value("price").toString(), QString::fromUtf8(c.sentPrice));
        EXPECT_EQ(body.value("triggerPrice").toString(), QString::fromUtf8(c.sentTrigger));
        // Lets the closed dialog go away, so that the next round's search does not find it again.
        testsupport::drainEvents();
    }
}

// The server files the algorithmic order and the connection drops before its answer. The
// confirmation's double press, Enter, and the order button once told send nothing more: the
// form is emptied, the outcome told once as unknown, and the algorithmic list reloads.
TEST_F(FormOrderRoad, AnAlgorithmicOrderWhoseAnswerIsLostIsFiledOnceAndTheFormDoesNotRearm)
{
    ordertest::pinTimeZone();
    ordertest::FixedClock clock(ordertest::today(10, 0));
    int reloads = 0;
    // The subscription is held in a local and the handler counts into another local declared
    // before it, so the counter outlives it.
    auto sub
        = eventbus().on<EventAlgoListRefresh>([&](const EventAlgoListRefresh &) { ++reloads; });
    load(buy(), kTencent);
    buyState().isAlgorithm = true;
    buy()->chooseTradeType(1);
    buyState().tradePriceVC.setText(QStringLiteral("388."));
    buy()->numberChange(QStringLiteral("1000"));
    // Existing connections are dropped so that the order goes out on a new one and the fault meets
    // this request.
    HttpManager::getInstance()->dropConnections();
    m_peer.injectFault(kAlgo, PeerFault::actThenClose(), -1);

    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    AlgoOrderDialog *dialog = nullptr;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return (dialog = m_window.findChild<AlgoOrderDialog *>()) != nullptr; }));
    // The first click may delete the dialog with its button; the guarded pointer then turns null
    // and the second click is skipped.
    QPointer<QPushButton> ok = okButton(dialog);
    QTest::mouseClick(ok, Qt::LeftButton);
    if (ok && ok->isVisible())
        QTest::mouseClick(ok, Qt::LeftButton);
    key(Qt::Key_Return);
    const QString unknown = HttpManager::unknownOutcomeText();
    ASSERT_TRUE(toasted(unknown)) << m_toasts.join('|').toStdString();
    // Tries to start the order again after the outcome was told; the emptied form has no quantity
    // to send.
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    key(Qt::Key_Return);
    // If a confirmation did open again, it is accepted on purpose, so a form that rearmed itself
    // shows up as a second request in the count below.
    for (AlgoOrderDialog *again : m_window.findChildren<AlgoOrderDialog *>()) {
        if (again->isVisible())
            okButton(again)->click();
    }
    // Leaves time for a wrongly repeated request to arrive before the requests are counted.
    testsupport::pause(300);
    testsupport::drainEvents();
    m_peer.clearFaults();

    EXPECT_EQ(m_peer.requestCount(kAlgo), 1);
    EXPECT_EQ(lastAlgoBody().value("price").toString(), QStringLiteral("388"));
    // Counts the toast, because each repeated press could have told the same outcome again.
    EXPECT_EQ(m_toasts.count(unknown), 1) << m_toasts.join('|').toStdString();
    EXPECT_FALSE(m_toasts.contains(QStringLiteral("算法单提交成功！")));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(buyState().tradeNumVC.text().isEmpty()) << "the form starts again empty";
    EXPECT_FALSE(buy()->orderInFlight());
}

TEST_F(FormOrderRoad, TooLargeSlicesShowTheWarningWithTheDefaultLimit)
{
    ordertest::pinTimeZone();
    ordertest::FixedClock clock(ordertest::today(10, 0));
    // The maximum is raised to 100,000,000 so that 9,000,000 shares get past the instrument's
    // rules and reach the slice check.
    m_peer.state<peer::StateB>().tradingRules[QStringLiteral("10001")].insert("maxvalue",
                                                                              100000000);
    load(buy(), kTencent);
    buyState().isAlgorithm = true;
    buyState().typeIndex = 1; // chosen without the limits request: none configured
    // Four minutes are 240 s, or 12 child orders at 20 s. 9,000,000 / 12 is 750,000 each, far
    // above the default limit of 30,000.
    buyState().startTime = QStringLiteral("2024-03-05 10:01");
    buyState().endTime = QStringLiteral("2024-03-05 10:05");
    buy()->numberChange(QStringLiteral("9000000"));
    buyState().tradePriceVC.setText(QStringLiteral("1.000"));
    m_main->state().hkdUnitAsset->fycash = 1e10;
    // Writing the funds directly does not resize the order, so the buyable count is worked out
    // again before the button is pressed.
    buy()->calculateCanBuyCount();
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return m_window.findChild<TradeNumWarn *>() != nullptr;
    })) << m_toasts.join('|').toStdString();
    EXPECT_EQ(m_window.findChild<TradeNumWarn *>()->limitNum(), 30000);
    // The warning takes the place of the order; nothing may be posted behind it.
    EXPECT_EQ(m_peer.requestCount(kAlgo), 0);
}

// The order road when the socket cannot say what became of an order: short waits on the
// terminal's one trading socket, restored afterwards.
class FormOrderOutcome : public FormOrderRoad
{
protected:
    static inline const QString kUnknown = QStringLiteral("委托结果未知，请核对当日委托后再操作");

    void SetUp() override
    {
        FormOrderRoad::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the socket is touched.
        if (HasFatalFailure())
            return;
        m_timing.debounceMs = 30;
        m_timing.refreshDelayMs = 30;
        SocketManager::instance()->setTiming(m_timing);
        // Counts reloads of today's orders. Tests compare with an earlier count, as loading and
        // accepted orders may cause reloads too.
        m_reloads = eventbus().on<EventOrderRefresh>([this](auto &) { ++m_orderReloads; });
    }
    void TearDown() override
    {
        // The socket manager is shared by all tests, so a default Timing is put back or the short
        // waits would carry over.
        SocketManager::instance()->setTiming(SocketManager::Timing {});
        FormOrderRoad::TearDown();
    }
    void setTiming(const std::function<void(SocketManager::Timing &)> &change)
    {
        // Changes the stored copy, so a test that sets one wait keeps the short ones from SetUp.
        change(m_timing);
        SocketManager::instance()->setTiming(m_timing);
    }
    // The entries the confirmation showed are still there for the user to check against.
    void expectEntriesKept()
    {
        EXPECT_EQ(buyState().tradePriceVC.text(), QStringLiteral("388.200"));
        EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
        EXPECT_FALSE(buy()->orderInFlight());
    }

    SocketManager::Timing m_timing;
    kit::Subscription m_reloads;
    int m_orderReloads = 0;
};

TEST_F(FormOrderOutcome, ALateAnswerAfterATimeOutIsNotTheNextOrdersAnswer)
{
    // Short enough for the first order to time out while the server still withholds its answer.
    setTiming([](SocketManager::Timing &t) { t.requestTimeoutMs = 150; });
    // The first order's answer comes only when the second order arrives, just before the
    // second one's refusal.
    QByteArray first;
    m_trade->script = [&](quint8, int index, const QByteArray &payload) {
        TradeServer::Answer a;
        if (index == 0) {
            // The payload is kept because the late answer has to name this order's message id.
            first = payload;
            a.never = true;
            return a;
        }
        OmsTradeApi::OrderReq request;
        request.ParseFromArray(first.constData(), int(first.size()));
        OmsTradeApi::OrderResp late;
        // The id is what ties an answer to its order; with the first one's id this acceptance must
        // not settle the second order.
        late.set_msgid(request.msgid());
        late.set_orderid(4711);
        late.set_errorcode(0);
        // Sent from inside the script, so it leaves before the refusal returned below and is the
        // first answer seen while the second order waits.
        m_trade->sendFrame(OmsTradeApi::ST_OP_ORDER, 0,
                           QByteArray::fromStdString(late.SerializeAsString()));
        a.errorCode = 17;
        a.errorMsg = QStringLiteral("可用资金不足");
        return a;
    };
    prepareBuy();
    const int before = m_orderReloads;
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(kUnknown)) << m_toasts.join('|').toStdString();
    // The order had left before the time-out, so calling it a failed request would invite the user
    // to send it twice.
    EXPECT_FALSE(m_toasts.contains(QStringLiteral("服务请求失败（网络异常）")));
    expectEntriesKept();
    EXPECT_FALSE(m_overlay->isLoading());
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_orderReloads > before; }))
        << "today's orders are read again";
    // A new baseline after the reload caused by the time-out, so that the late acceptance has to
    // cause a further one.
    const int seen = m_orderReloads;

    // The user sends again (the second order waits long enough for its answer).
    setTiming([](SocketManager::Timing &t) { t.requestTimeoutMs = testsupport::scaledMs(30000); });
    m_toasts.clear();
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("可用资金不足")));
    EXPECT_FALSE(m_toasts.contains(QStringLiteral("委托请求成功")))
        << "the first order's acceptance is not the second's";
    expectEntriesKept();
    EXPECT_EQ(orderFrames().size(), 2);
    // The late acceptance is news: the orders are read once more.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_orderReloads > seen; }));
}

TEST_F(FormOrderOutcome, AnUnreadableAnswerIsAnUnknownOutcomeNotASuccess)
{
    // The empty payload is the treacherous case: protobuf can parse zero bytes as a message whose
    // error code reads 0, which is also the code of an acceptance.
    struct Case
    {
        const char *name;
        TradeServer::Answer::Damage damage;
    };
    prepareBuy();
    for (const Case &c : { Case { "not an OrderResp", TradeServer::Answer::Damage::Payload },
                           Case { "empty payload", TradeServer::Answer::Damage::Empty } }) {
        SCOPED_TRACE(c.name);
        // Set anew in each round, so it refers to the current case. The entries survive an unknown
        // outcome, so the second round can press the button without filling the form again.
        m_trade->script = [&](quint8, int, const QByteArray &) {
            TradeServer::Answer a;
            a.damage = c.damage;
            return a;
        };
        m_toasts.clear();
        const int reloads = m_orderReloads;
        // The server books the order before it damages the answer, which is why the outcome must
        // be shown as unknown and not as failed.
        const qsizetype booked = demoAccount().orders.size();
        okButton(pressOrder(m_page->buyPage()))->click();
        ASSERT_TRUE(toasted(kUnknown)) << m_toasts.join('|').toStdString();
        EXPECT_FALSE(m_toasts.contains(QStringLiteral("委托请求成功")));
        expectEntriesKept();
        EXPECT_FALSE(m_overlay->isLoading());
        EXPECT_EQ(demoAccount().orders.size(), booked + 1) << "the order is live on the server";
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_orderReloads > reloads; }));
    }
}

TEST_F(FormOrderOutcome, AnAcceptanceWithAWrongCrcIsStillAnAcceptance)
{
    prepareBuy();
    m_trade->script = [](quint8, int, const QByteArray &) {
        TradeServer::Answer a;
        // Only the checksum is wrong and the payload can still be read, so the result is known and
        // must not be reported as unknown.
        a.damage = TradeServer::Answer::Damage::Crc;
        return a;
    };
    m_toasts.clear();
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << m_toasts.join('|').toStdString();
    EXPECT_FALSE(m_toasts.contains(kUnknown));
    EXPECT_FALSE(m_overlay->isLoading());
}

TEST_F(FormOrderOutcome, AServerCloseAndAnOrderAnsweredLateOnTheNewConnection)
{
    // Long enough for the user's order to come before the scheduled reconnection.
    setTiming([](SocketManager::Timing &t) { t.reconnectDelayMs = 800; });
    prepareBuy();
    // Opened while still connected, so the lost connection is met at the moment of sending.
    TradeConfirm *confirm = pressOrder(m_page->buyPage());
    ASSERT_NE(confirm, nullptr);
    // The server drops the connection: a reconnection is scheduled.
    m_trade->closeClients();
    ASSERT_TRUE(testsupport::waitUntil([] { return !SocketManager::instance()->isConnected(); }));
    // The user's order finds no connection: nothing is sent, a connection comes up at once.
    okButton(confirm)->click();
    ASSERT_TRUE(toasted(QStringLiteral("服务请求失败（网络异常）")));
    EXPECT_TRUE(orderFrames().isEmpty());
    // A running heartbeat shows that the new connection is up; sending earlier would fail like the
    // first attempt.
    ASSERT_TRUE(
        testsupport::waitUntil([] { return SocketManager::instance()->heartbeatRunning(); }));

    // Sent again, accepted, and answered after the scheduled reconnection was due.
    m_trade->script = [](quint8, int, const QByteArray &) {
        TradeServer::Answer a;
        // 1,100 ms is beyond the 800 ms of the scheduled reconnection. If that were still pending,
        // it would replace the socket while this answer is awaited and the order would be lost
        // from view.
        a.delayMs = 1100;
        return a;
    };
    m_toasts.clear();
    okButton(pressOrder(m_page->buyPage()))->click();
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    EXPECT_FALSE(m_toasts.contains(QStringLiteral("服务请求失败（网络异常）")));
    EXPECT_TRUE(buyState().tradeNumVC.text().isEmpty());
    EXPECT_FALSE(buy()->orderInFlight());
    // The attempt made without a connection was not queued and sent later, so only the second one
    // arrives.
    EXPECT_EQ(orderFrames().size(), 1);
    // One connection from the start and one opened by the failed order; a third would be the
    // scheduled reconnection running after all.
    EXPECT_EQ(m_trade->acceptedCount(), 2) << "the live connection was not replaced";
}

} // namespace
