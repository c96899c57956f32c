// The docked form as the user sees and works it: rows by order type, the figures' texts,
// the sides, the Tab ring, Enter, the arrows, the drop-downs and the time picker. Keys go
// through the window's key hook and the main window's controller, as in the terminal.
#include "form_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "pages/trade/algo/view/algo_select_pop.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/trade_new/view/form_time_picker.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_quick_num_page.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/button_switch_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/radio_list_tile_super.h"

namespace {

// Drives the docked form through its state, real key presses and mouse clicks, and checks what the
// user would see: visible rows, label texts, focus and pop-ups. Tests that write to the state
// directly must redraw before they look at widgets, because the page shows a change only after an
// update has been flushed. Key tests first place the focus through a focus node, since the focused
// field decides what Tab, Enter and the arrows do. Where a key or choice sends a request, the test
// waits for the peer's answer before checking the result.
class FormViewKeys : public FormFixture
{
protected:
    TradeNewBuyPage *buyPage() const { return m_page->buyPage(); }
    // Asks for an update and carries it out at once, so the widgets show the state before the next
    // check.
    void redraw()
    {
        buy()->update();
        buy()->flushUpdates();
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
};

// Types 1 and 2 add the time row and a price type that can be opened; there priceIndex 1 swaps the
// price stepper for the market field. Type 3 also shows the trigger row, but its price type is
// fixed and so has no arrow. The currency label comes and goes with the stepper.
TEST_F(FormViewKeys, RowsFollowTheOrderType)
{
    struct Case
    {
        int type;
        int priceIndex;
        bool time, trigger, priceType, priceTypeEnabled, stepper, market;
    };
    const Case cases[] = {
        { 0, 0, false, false, false, false, true, false },
        { 1, 0, true, false, true, true, true, false },
        { 1, 1, true, false, true, true, false, true },
        { 2, 1, true, false, true, true, false, true },
        { 3, 0, true, true, true, false, true, false },
    };
    load(buy(), kTencent);
    for (const Case &c : cases) {
        // Both indexes in one number: 11 is type 1 with priceIndex 1.
        SCOPED_TRACE(c.type * 10 + c.priceIndex);
        buyState().typeIndex = c.type;
        buyState().priceIndex = c.priceIndex;
        redraw();
        TradeNewBuyPage *p = buyPage();
        // isVisibleTo asks whether the row would show if the page were shown, so the result does
        // not depend on the window being on screen.
        EXPECT_EQ(p->timeRow()->isVisibleTo(p), c.time);
        EXPECT_EQ(p->triggerRow()->isVisibleTo(p), c.trigger);
        EXPECT_EQ(p->priceTypeField()->isVisibleTo(p), c.priceType);
        if (c.priceType) {
            EXPECT_EQ(p->priceTypeField()->showsArrow(), c.priceTypeEnabled);
        }
        EXPECT_EQ(p->priceField()->isVisibleTo(p), c.stepper);
        EXPECT_EQ(p->marketField()->isVisibleTo(p), c.market);
        EXPECT_EQ(p->currencyLabel()->isVisibleTo(p), c.stepper);
    }
}

TEST_F(FormViewKeys, WithoutAlgorithmsTheTypeIsFixedAndEmptyFormShowsNoCurrency)
{
    redraw();
    EXPECT_FALSE(buyState().isAlgorithm);
    EXPECT_EQ(buyPage()->typeField()->shownText(), QStringLiteral("限价单"));
    EXPECT_FALSE(buyPage()->typeField()->showsArrow());
    // The call goes straight to the logic, so the missing arrow is not the only guard: the logic
    // itself must refuse to open the list.
    buy()->selectTradeType();
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    EXPECT_TRUE(buyPage()->currencyLabel()->text().isEmpty());
    EXPECT_TRUE(buyPage()->codeField()->field()->text().isEmpty());
}

// A whole margin ratio is written without decimals (10%), any other with two (12.50%). The sell
// count names the lendable shares only when a user with lending enabled is known and there is
// something to lend.
TEST_F(FormViewKeys, FigureTexts)
{
    buyState().marginRatio = 10;
    buyState().marginAmount = 1234.5;
    redraw();
    EXPECT_TRUE(buyPage()->amountLine()->text().contains(QStringLiteral("1,234.50 HKD")));
    EXPECT_TRUE(buyPage()->amountLine()->text().endsWith(QStringLiteral("  10%")));
    buyState().marginRatio = 12.5;
    redraw();
    EXPECT_TRUE(buyPage()->amountLine()->text().endsWith(QStringLiteral("  12.50%")));

    TradeNewSellLogic *seller = sell();
    seller->state().availableCount = 1200;
    seller->state().lendableCount = 300;
    seller->update();
    seller->flushUpdates();
    QLabel *count = m_page->sellPage()->countLine();
    EXPECT_FALSE(count->text().contains(QStringLiteral("融券"))) << "no user known";
    // The lendable count was already 300 above; only the user is new here, so it is the user that
    // makes the lending text appear.
    DBUser user;
    user.rqstate = 1;
    m_main->state().user = user;
    seller->update();
    seller->flushUpdates();
    EXPECT_TRUE(count->text().endsWith(QStringLiteral("1,200 (融券: 300)")));
    seller->state().lendableCount = 0;
    seller->update();
    seller->flushUpdates();
    EXPECT_FALSE(count->text().contains(QStringLiteral("融券")));
}

// Each side keeps its own state, so the 300 entered on the buy side must still be there after a
// visit to the sell side.
TEST_F(FormViewKeys, SidesKeepWhatWasTypedAcrossASwitch)
{
    buyState().tradeNumVC.setText(QStringLiteral("300"));
    QTest::mouseClick(m_page->segment()->segment(1), Qt::LeftButton);
    testsupport::drainEvents();
    ASSERT_NE(m_page->sellPage(), nullptr);
    EXPECT_EQ(m_page->currentForm(), m_page->sellPage());
    EXPECT_EQ(m_page->logic()->state().index, 1);

    // The trade page keeps the panel: a refresh of the upper area leaves the side shown.
    eventbus().fire(EventTradeTypeRefresh {});
    testsupport::drainEvents();
    EXPECT_EQ(m_page->currentForm(), m_page->sellPage());
    QTest::mouseClick(m_page->segment()->segment(0), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(m_page->currentForm(), m_page->buyPage());
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("300"));
}

// Tab goes to the next field that the order type shows: the trigger price for type 3, the price
// for type 0, and straight to the quantity for type 1 at market price, where there is no stepper
// to stop at. The last check closes the ring from the order type back to the code.
TEST_F(FormViewKeys, TabFromTheCodeFieldFollowsTheOrderType)
{
    struct Case
    {
        int type;
        int priceIndex;
        const char *expected;
    };
    const Case cases[] = { { 3, 0, "trigger" }, { 1, 1, "num" }, { 0, 0, "price" } };
    load(buy(), kTencent);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        buyState().typeIndex = c.type;
        buyState().priceIndex = c.priceIndex;
        redraw();
        buyState().codeFocusNode.requestFocus();
        key(Qt::Key_Tab);
        const FormFocusNode &expected = QByteArray(c.expected) == "trigger"
                ? buyState().triggerFocusNode
                : (QByteArray(c.expected) == "num" ? buyState().numFocusNode
                                                   : buyState().priceFocusNode);
        EXPECT_TRUE(expected.hasFocus());
    }
    buyState().typeFocusNode.requestFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(buyState().codeFocusNode.hasFocus());
}

TEST_F(FormViewKeys, FiveTabsFromTheQuantityFillTheFractionsAndPlace)
{
    load(buy(), kBank);
    buyState().tradePriceVC.setText(QStringLiteral("10.000"));
    m_main->state().hkdUnitAsset->fycash = 10000; // at margin 0.3: 3,300 shares
    buy()->calculateCanBuyCount();
    ASSERT_EQ(buyState().canBuyCount, 3300);
    buyState().numFocusNode.requestFocus();
    // All, a half, a third and a quarter of 3,300 in whole lots: a half is 1,650, cut to 1,600,
    // and a quarter is 825, cut to 800.
    const QStringList expected { "3,300", "1,600", "1,100", "800" };
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        EXPECT_EQ(buyState().tradeNumVC.text(), expected.at(i)) << i;
        EXPECT_TRUE(buyState().partFocusNodes[i].hasFocus()) << i;
        EXPECT_EQ(buyState().partIndex, i);
    }
    // The fifth Tab places the order and moves the focus to 委托类别 (the confirmation then
    // opens over the form).
    QList<QWidget *> focusTrail;
    // The connection lives as long as this object. Being declared after focusTrail it is destroyed
    // first, so the lambda can never write to a list that is gone.
    QObject scope;
    QObject::connect(qApp, &QApplication::focusChanged, &scope,
                     [&](QWidget *, QWidget *now) { focusTrail << now; });
    key(Qt::Key_Tab);
    ASSERT_TRUE(testsupport::waitUntil(
            [&] { return m_window.findChild<TradeConfirm *>() != nullptr; }));
    ASSERT_FALSE(focusTrail.isEmpty());
    // The confirmation may take the focus once it opens, so the first recorded change is checked,
    // not the focus at the end.
    EXPECT_EQ(focusTrail.first(), buyState().typeFocusNode.target());
}

TEST_F(FormViewKeys, EnterInTheCodeFieldTakesTheFirstResult)
{
    buyState().codeFocusNode.requestFocus();
    key(Qt::Key_Return); // no results: only the focus moves
    EXPECT_TRUE(buyState().typeFocusNode.hasFocus());
    EXPECT_FALSE(buyState().stockInfo);

    buyState().codeFocusNode.requestFocus();
    // Typed through the window rather than into the field, so the characters take the same path as
    // the user's keys and start the search.
    for (char c : QByteArray("00939"))
        QTest::keyClick(m_window.windowHandle(), c);
    testsupport::drainEvents();
    ASSERT_FALSE(buyState().searchList.isEmpty());
    // Copied before Enter, so the check does not depend on what the choice does to the result
    // list.
    const QString first = buyState().searchList.first()->innerCode;
    const int rules = m_peer.requestCount(kRules);
    key(Qt::Key_Return);
    answered(kRules, rules + 1);
    ASSERT_TRUE(buyState().stockInfo);
    EXPECT_EQ(buyState().stockInfo->innerCode, first);
    EXPECT_TRUE(buyState().isSelectStock);
}

// One press moves the quantity by one lot of 100, starting from the 100 filled in by the load.
// With the focus in the code field the arrows change neither the quantity nor the price.
TEST_F(FormViewKeys, ArrowsStepTheFocusedFieldOncePerPress)
{
    load(buy(), kTencent);
    buyState().numFocusNode.requestFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("200"));
    // A held key repeats: the repeats do nothing.
    QTest::keyEvent(QTest::Press, m_window.windowHandle(), Qt::Key_Up, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat. It is handed straight to the
    // controller, and the quantity must stay at the 300 reached by the real press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    m_main->onKey(repeat);
    testsupport::drainEvents();
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("300"));
    key(Qt::Key_Down);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("200"));

    const QString price = buyState().tradePriceVC.text();
    buyState().codeFocusNode.requestFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("200"));
    EXPECT_EQ(buyState().tradePriceVC.text(), price);
}

TEST_F(FormViewKeys, KeysWithTheFocusOutsideTheFormDoNothing)
{
    load(buy(), kTencent);
    // A child of the same window, so its keys still pass the window's key hook; only the focus
    // tells the form that they are not meant for it.
    auto *outside = new QLineEdit(&m_window);
    outside->setGeometry(780, 10, 100, 24);
    outside->show();
    outside->setFocus();
    key(Qt::Key_Return);
    key(Qt::Key_Up);
    // A confirmation can open with a delay, so the test allows it some time before concluding that
    // none came.
    QTest::qWait(100);
    testsupport::drainEvents();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("100"));
}

TEST_F(FormViewKeys, ChoosingAnotherOrderTypeResetsTheChoices)
{
    ordertest::pinTimeZone();
    // The form's times come from the clock, so it is held at 10:00 to make them the same on every
    // run.
    ordertest::FixedClock clock(ordertest::today(10, 0));
    load(buy(), kTencent);
    // Set by hand, since the type list opens only when algorithms are available.
    buyState().isAlgorithm = true;
    redraw();
    buy()->selectTradeType();
    ASSERT_TRUE(PopToastManager::instance()->isShowing());
    auto *pop = PopToastManager::instance()->currentLayer()->findChild<AlgoSelectPop *>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->shownTexts().size(), 4);
    PopToastManager::instance()->dissmiss();

    buy()->chooseTradeType(1);
    // Values other than the defaults, so that the reset made by choosing type 2 can be seen.
    buyState().priceIndex = 1;
    buyState().marketIndex = 1;
    buyState().startTime = QStringLiteral("2024-03-05 13:00");
    buy()->chooseTradeType(2);
    EXPECT_EQ(buyState().typeIndex, 2);
    EXPECT_EQ(buyState().priceIndex, 0);
    EXPECT_EQ(buyState().marketIndex, 0);
    EXPECT_EQ(buyState().conditionIndex, 0);
    EXPECT_NE(buyState().startTime, QStringLiteral("2024-03-05 13:00"));
    // Choosing an algorithm type also asks the peer for its configuration; the limits are there
    // only after this answer.
    answered(QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig"));
    ASSERT_TRUE(buyState().algoTimeInfo.has_value());
    EXPECT_EQ(buyState().algoTimeInfo->twapNumLimit, QStringLiteral("10000"));
}

TEST_F(FormViewKeys, TimePickerCancelKeepsAndConfirmStoresTodayWithTheTime)
{
    ordertest::pinTimeZone();
    ordertest::FixedClock clock(ordertest::today(10, 0));
    buyState().endTime = QStringLiteral("2024-03-05 14:55");
    // Index 1 edits the end time; the picker opens at the stored hour, 14.
    buy()->showTime(1);
    auto *picker = m_window.findChild<FormTimePicker *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->hourBox()->value(), 14);
    picker->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    testsupport::drainEvents();
    EXPECT_EQ(buyState().endTime, QStringLiteral("2024-03-05 14:55"));

    buy()->showTime(1);
    // Looked up again because the earlier pointer belongs to the picker that was cancelled.
    picker = m_window.findChild<FormTimePicker *>();
    ASSERT_NE(picker, nullptr);
    // The chosen 10 and 5 are stored as "10:05", with the minute padded to two digits and the
    // fixed clock's date in front.
    picker->hourBox()->setValue(10);
    picker->minuteBox()->setValue(5);
    okButton(picker)->click();
    testsupport::drainEvents();
    EXPECT_EQ(buyState().endTime, QStringLiteral("2024-03-05 10:05"));
}

} // namespace
