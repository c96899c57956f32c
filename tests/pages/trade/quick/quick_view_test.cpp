// The quick-order dialog as the user sees it: the 600 × 491 panel, its rows empty and loaded,
// the two sides, the header as the only way out, and the keys of the form's ring.
#include "quick_fixture.h"

#include <QLineEdit>

#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_quick_num_page.h"
#include "pages/trade/trade_new/view/trade_shares_view.h"
#include "utils/translation/translate.h"
#include "widgets/button_switch_page.h"
#include "widgets/cross_button.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/radio_list_tile_super.h"

namespace {

// Drives the dialog through real clicks and keys, or writes values into a controller's state and
// redraws, then compares the widgets' texts with exact strings. The second way tests the
// formatting apart from the calculation that normally fills the state.
class QuickView : public QuickFixture
{
protected:
    QuickNewBuyPage *buyView() const { return m_page->buyPage(); }
    // Null when the form's shares view is of another type.
    TradeSharesView *book(QuickNewFormPage *form) const
    {
        return qobject_cast<TradeSharesView *>(form->sharesView());
    }
    // A value written straight into the state does not reach the labels by itself: update() asks
    // for the redraw and flushUpdates() carries it out now, so the next line can read the new
    // text.
    void redraw(QuickNewFormLogic *logic)
    {
        logic->update();
        logic->flushUpdates();
    }
};

// Nothing is loaded here, so each figure must show its placeholder: zero for counts and amounts,
// two dashes for the book. The currency label is empty, yet the margin line still names HKD.
TEST_F(QuickView, OpenedOnNothingTheBuyFormShowsEmptyRows)
{
    open();
    EXPECT_EQ(m_page->size(), QSize(600, 491));
    EXPECT_EQ(m_overlay->topDialog(), m_page);
    auto *head = m_page->findChild<MyAlertHeadPage *>();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->title(), QStringLiteral("快速下单"));
    EXPECT_EQ(m_page->segment()->params().titles, QStringList({ "买入", "卖出" }));
    EXPECT_EQ(m_page->segment()->index(), 0);

    QuickNewFormPage *form = buyView();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->accountField()->value(), QStringLiteral("证券 S0001"));
    EXPECT_TRUE(form->codeField()->field()->text().isEmpty());
    EXPECT_EQ(form->priceTypeField()->value(), QStringLiteral("限价"));
    EXPECT_FALSE(form->priceTypeField()->showsArrow());
    // The price type has a single choice, so a click must open neither a popup nor a second
    // dialog.
    QTest::mouseClick(form->priceTypeField()->locationKey(), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(m_overlay->popup(), nullptr);
    EXPECT_EQ(m_overlay->dialogCount(), 1);
    EXPECT_TRUE(form->currencyLabel()->text().isEmpty());
    EXPECT_EQ(form->countLine()->text(), tr_("可买股数") + "0");
    EXPECT_EQ(form->amountLine()->text(),
              tr_("保证金占用") + "0.00 HKD    " + tr_("保证金比例") + "0%");
    EXPECT_EQ(form->orderButton()->text(), QStringLiteral("买入"));
    TradeSharesView *shares = book(form);
    ASSERT_TRUE(shares);
    EXPECT_EQ(shares->limitUp()->text(), QStringLiteral("--"));
    EXPECT_EQ(shares->levelRow(true, 1)->findChild<QLabel *>("price")->text(),
              QStringLiteral("--"));
    EXPECT_EQ(shares->levelRow(false, 5)->findChild<QLabel *>("quantity")->text(),
              QStringLiteral("--"));
    // isAncestorOf() is false for the widget itself, hence the second test for focus on the form.
    EXPECT_TRUE(form->isAncestorOf(QApplication::focusWidget()) || form->hasFocus())
        << "the form holds the focus from the start";
}

// Checks the loaded rows first, then two margin lines, then a tap on the book, which must replace
// what the loop wrote.
TEST_F(QuickView, LoadedBuyFormShowsTheInstrumentCountsAndFigures)
{
    open(entry(kTencent));
    QuickNewFormPage *form = buyView();
    EXPECT_EQ(form->codeField()->field()->text(), entry(kTencent)->name);
    ASSERT_TRUE(form->codeField()->codeLabel());
    EXPECT_EQ(form->codeField()->codeLabel()->text(), entry(kTencent)->code);
    EXPECT_EQ(form->currencyLabel()->text(), QStringLiteral("HKD"));
    // The price is compared with the state because it comes from the instrument's data, while the
    // quantity starts at one lot of 100.
    EXPECT_EQ(form->priceField()->field()->text(), buyState().tradePriceVC.text());
    EXPECT_EQ(form->numField()->field()->text(), QStringLiteral("100"));

    struct Case
    {
        double ratio;
        double amount;
        QString shown;
    };
    // A whole ratio is shown without decimals, 10 as "10%", and a broken one with two, 12.5 as
    // "12.50%". The amount has two decimals in both cases.
    const Case cases[] = {
        { 10, 1234.5, tr_("保证金占用") + "1,234.50 HKD    " + tr_("保证金比例") + "10%" },
        { 12.5, 0, tr_("保证金占用") + "0.00 HKD    " + tr_("保证金比例") + "12.50%" },
    };
    for (const Case &c : cases) {
        buyState().marginRatio = c.ratio;
        buyState().marginAmount = c.amount;
        buyState().canBuyCount = 20000;
        redraw(buy());
        EXPECT_EQ(form->amountLine()->text(), c.shown);
        EXPECT_EQ(form->countLine()->text(), tr_("可买股数") + "20,000");
    }

    // A level of the book puts its price into the field; the count is sized anew at that price.
    const std::optional<QString> level = book(form)->tapPrice(true, 1);
    // Read before the click, as the price the tap is expected to put into the field.
    ASSERT_TRUE(level.has_value());
    QTest::mouseClick(book(form)->levelRow(true, 1), Qt::LeftButton);
    testsupport::drainEvents();
    EXPECT_EQ(buyState().tradePriceVC.text(), *level);
    // The loop left 20,000 in the state, so this number proves that the tap worked the count out
    // again.
    EXPECT_EQ(buyState().canBuyCount, 85700);
}

// The sell form is reached by a click on the segment, and the controller's updates are flushed
// before the page is asked for.
TEST_F(QuickView, SellFormShowsItsCountLendingSuffixAndEstimate)
{
    open();
    QTest::mouseClick(m_page->segment()->segment(1), Qt::LeftButton);
    testsupport::drainEvents();
    m_page->logic()->flushUpdates();
    QuickNewSellPage *form = m_page->sellPage();
    ASSERT_TRUE(form);
    EXPECT_EQ(m_page->currentForm(), form);
    EXPECT_EQ(form->orderButton()->text(), QStringLiteral("卖出"));
    QuickNewSellState &s = form->logic()->state();
    EXPECT_EQ(form->amountLine()->text(), tr_("预估总金额") + "0.00  HKD");

    DBUser user;
    struct Case
    {
        qint64 rqstate;
        qint64 lendable;
        QString count;
    };
    // The lending suffix needs both rqstate 1 and a lendable count above zero; the second and
    // third cases each take one of them away. The total stays 1,300 throughout, so the 300 is
    // shown as a part of it and not added.
    const Case cases[] = {
        { 1, 300, tr_("可卖股数") + "1,300 (" + tr_("融券") + ": 300)" },
        { 0, 300, tr_("可卖股数") + "1,300" },
        { 1, 0, tr_("可卖股数") + "1,300" },
    };
    for (const Case &c : cases) {
        user.rqstate = c.rqstate;
        // The lending state is taken from the main controller's user, not from the sell state, so
        // it is set there before each redraw.
        m_main->state().user = user;
        s.availableCount = 1300;
        s.lendableCount = c.lendable;
        redraw(form->logic());
        EXPECT_EQ(form->countLine()->text(), c.count);
    }
    // digitInt sets the decimals of the estimate: with 3, 1234.5 becomes "1,234.500".
    s.digitInt = 3;
    s.estimateAmount = 1234.5;
    redraw(form->logic());
    EXPECT_EQ(form->amountLine()->text(), tr_("预估总金额") + "1,234.500  HKD");

    // Back to buy and again to sell: each side kept its form.
    m_page->logic()->switchSeg(0);
    m_page->logic()->flushUpdates();
    EXPECT_EQ(m_page->currentForm(), buyView());
    m_page->logic()->switchSeg(1);
    m_page->logic()->flushUpdates();
    // The same pointer as before the two switches, so the page was kept and not built again.
    EXPECT_EQ(m_page->sellPage(), form);
}

// Runs once with the buy side alone and once after the sell side was opened, since closing must
// also remove the controller that the second side adds.
TEST_F(QuickView, TheHeadersCloseButtonClosesTheDialogAndRemovesItsControllers)
{
    for (bool sellShown : { false, true }) {
        SCOPED_TRACE(sellShown);
        open();
        if (sellShown)
            sell();
        // A QPointer turns null when its object is destroyed, which tells a deleted page from one
        // that is merely hidden.
        QPointer<QuickNewTradePage> page(m_page);
        auto *close = m_page->findChild<MyAlertHeadPage *>()->findChild<CrossButton *>();
        ASSERT_TRUE(close);
        QTest::mouseClick(close, Qt::LeftButton);
        testsupport::drainEvents();
        EXPECT_FALSE(page);
        EXPECT_EQ(m_overlay->dialogCount(), 0);
        auto &registry = kit::Registry::instance();
        EXPECT_EQ(registry.find<QuickNewTradeLogic>(), nullptr);
        EXPECT_EQ(registry.find<QuickNewBuyLogic>(), nullptr);
        EXPECT_EQ(registry.find<QuickNewSellLogic>(), nullptr);
        // The page is gone by now, so the fixture's pointer is reset before the next pass or the
        // teardown can use it.
        m_page = nullptr;
    }
}

// --- keys ----------------------------------------------------------------------------------

TEST_F(QuickView, TabWalksTheRingAndTheTabAfterAQuarterPlacesThatQuarter)
{
    open(entry(kBank));
    // With 2,000 the four parts give four different quantities: all is 2,000, half 1,000, a third
    // 666 cut down to 600 in lots of 100, and a quarter 500.
    buyState().canBuyCount = 2000;
    buyState().codeFocusNode.requestFocus();
    const struct
    {
        FormFocusNode *node;
        QString quantity;
    } ring[] = {
        { &buyState().priceFocusNode, "100" },      { &buyState().numFocusNode, "100" },
        { &buyState().partFocusNodes[0], "2,000" }, { &buyState().partFocusNodes[1], "1,000" },
        { &buyState().partFocusNodes[2], "600" },   { &buyState().partFocusNodes[3], "500" },
    };
    // Reaching a part is enough to fill in its quantity, with no key pressed on it. The price and
    // quantity stops leave the 100 as it was.
    for (const auto &stop : ring) {
        key(Qt::Key_Tab);
        EXPECT_TRUE(stop.node->hasFocus()) << stop.quantity.toStdString();
        EXPECT_EQ(buyState().tradeNumVC.text(), stop.quantity);
    }
    // The Tab after the last part starts the order with the 500 just filled in. If no confirmation
    // appears, the toasts collected so far are printed as the likely reason.
    key(Qt::Key_Tab);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return m_window.findChild<TradeConfirm *>() != nullptr;
    })) << m_toasts.join('|').toStdString();
    TradeConfirm *confirm = m_window.findChild<TradeConfirm *>();
    EXPECT_EQ(confirm->findChild<QLabel *>("quantity")->text(), QStringLiteral("500股"));

    // The confirmation keeps the keyboard: a focus moved to the form below comes back to it,
    // and Enter confirms it once without starting anything in the form.
    buyState().priceFocusNode.requestFocus();
    EXPECT_EQ(QApplication::focusWidget(), okButton(confirm));
    key(Qt::Key_Return);
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    // Lets every request finish before counting, so a second order started by the same Enter would
    // show up in the frames.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    testsupport::drainEvents();
    EXPECT_TRUE(m_window.findChildren<TradeConfirm *>().isEmpty());
    const auto frames = orderFrames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().orderqty(), 500);

    // The keyboard is back in the form, on the form itself as after any order it starts, so
    // its keys (Enter, Tab, the arrows, Esc) act at once.
    EXPECT_TRUE(buyState().pageFocusNode.hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
}

// First come keys that must change nothing, then the steppers, then the way the keyboard returns
// to the form.
TEST_F(QuickView, KeysThatDoNothingAndTheArrowsOnTheSteppers)
{
    open(entry(kBank));
    const QString quantity = buyState().tradeNumVC.text();
    // Tab on the order button, Enter in the code field without a search list.
    buyState().orderFocusNode.requestFocus();
    key(Qt::Key_Tab);
    buyState().codeFocusNode.requestFocus();
    key(Qt::Key_Return);
    // Gives a confirmation that opens with a delay the time to appear, so its absence means
    // something.
    QTest::qWait(100);
    testsupport::drainEvents();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
    EXPECT_EQ(buyState().tradeNumVC.text(), quantity);
    EXPECT_TRUE(buyState().pageFocusNode.hasFocus());

    // The arrows step the focused field by one lot or one tick.
    buyState().numFocusNode.requestFocus();
    key(Qt::Key_Up);
    // One step is one lot: 100 goes to 200, and the Down below brings it back.
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("200"));
    key(Qt::Key_Down);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("100"));
    const double price = buyState().tradePriceVC.text().toDouble();
    buyState().priceFocusNode.requestFocus();
    key(Qt::Key_Up);
    // Checks the direction of the step, not the size of the tick.
    EXPECT_GT(buyState().tradePriceVC.text().toDouble(), price);

    // The quick order is modal: a screen beneath that takes the keyboard gives it back to the
    // form, so the keys keep reaching the dialog the user sees; a tap on the form keeps it there.
    m_window.setFocus();
    // The focus may come back after setFocus() has returned, hence the wait.
    EXPECT_TRUE(testsupport::waitUntil([this] { return buyState().pageFocusNode.hasFocus(); }));
    // Kept to show that neither the tap nor the walk from code to price alters the stepped price.
    const QString stepped = buyState().tradePriceVC.text();
    QTest::mouseClick(buyView(), Qt::LeftButton, {}, QPoint(5, buyView()->height() - 5));
    EXPECT_TRUE(buyState().pageFocusNode.hasFocus());
    buyState().codeFocusNode.requestFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(buyState().priceFocusNode.hasFocus());
    EXPECT_EQ(buyState().tradePriceVC.text(), stepped);
}

// The same dialog for a user without a trade account, chosen by overriding the fixture's switch.
class QuickViewWithoutAccount : public QuickFixture
{
protected:
    bool withTradeAccount() const override { return false; }
};

// With no account number the value ends after the kind and its space, where the other tests see
// "证券 S0001". Both sides are checked, as each form has its own account row.
TEST_F(QuickViewWithoutAccount, TheAccountRowShowsOnlyTheKind)
{
    open();
    EXPECT_EQ(m_page->buyPage()->accountField()->value(), QStringLiteral("证券 "));
    sell();
    EXPECT_EQ(m_page->sellPage()->accountField()->value(), QStringLiteral("证券 "));
}

} // namespace
