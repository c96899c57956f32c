// A keyboard order through the quick-order confirmation, inside the main window as the terminal
// composes it (its own key hook): Enter in the form opens the confirmation with the focus on
// "确定", Enter confirms and Esc cancels, and one confirmation still sends one order however
// the keys and clicks pile up.
#include "quick_fixture.h"

#include <QPointer>

#include "kit/confirm_guard.h"
#include "pages/main/main_page.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"

namespace {

class QuickConfirmKeys : public QuickFixture
{
protected:
    void SetUp() override
    {
        QuickFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The main window's own key hook feeds the controller, not the fixture's.
        delete m_keys;
        m_keys = nullptr;
        m_host = new MainPage(&m_window);
        m_host->resize(m_window.size());
        m_host->show();
        testsupport::drainEvents();
    }
    void TearDown() override
    {
        kit::ConfirmGuard::setQuietMs(0);
        m_overlay->closeAll();
        testsupport::drainEvents();
        delete m_host;
        QuickFixture::TearDown();
    }

    // The dialog on nothing, its buy form holding 00700 with 1,000 shares at 388.200, the
    // keyboard in its price field.
    void prepareBuy()
    {
        open();
        load(buy(), kTencent);
        buyState().tradePriceVC.setText(QStringLiteral("388.200"));
        buy()->numberChange(QStringLiteral("1000"));
        priceField()->setFocus();
        testsupport::drainEvents();
        ASSERT_EQ(QApplication::focusWidget(), priceField());
    }
    QWidget *priceField() const
    {
        return m_page->buyPage()
            ->findChild<AddSubButtonPage *>(QStringLiteral("priceField"))
            ->field();
    }
    // Enter in the form, and the confirmation it opens.
    TradeConfirm *enterOrder()
    {
        key(Qt::Key_Return);
        testsupport::waitUntil([this] { return m_window.findChild<TradeConfirm *>() != nullptr; },
                               2000);
        return m_window.findChild<TradeConfirm *>();
    }
    bool focusInForm() const
    {
        QWidget *focus = QApplication::focusWidget();
        QWidget *form = m_page->buyPage();
        return focus && (focus == form || form->isAncestorOf(focus));
    }
    // A key press and release in the window, nothing else run in between.
    void rawKey(int k) { QTest::keyClick(m_window.windowHandle(), Qt::Key(k)); }

    MainPage *m_host = nullptr;
};

TEST_F(QuickConfirmKeys, EnterOpensTheConfirmationOnItsOkAndEnterTwiceSendsOneOrder)
{
    prepareBuy();
    TradeConfirm *confirm = enterOrder();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), okButton(confirm));
    EXPECT_TRUE(orderFrames().isEmpty()) << "the Enter that opened it confirmed nothing";

    rawKey(Qt::Key_Return);
    rawKey(Qt::Key_Return);
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    testsupport::drainEvents();
    EXPECT_EQ(orderFrames().size(), 1);
    EXPECT_EQ(orderFrames().first().orderqty(), 1000);
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
    EXPECT_EQ(m_overlay->topDialog(), m_page);
    // The keyboard is back where it was, in the form, for the next order.
    EXPECT_TRUE(focusInForm());
}

TEST_F(QuickConfirmKeys, EnterThenAClickSendsOneOrder)
{
    prepareBuy();
    TradeConfirm *confirm = enterOrder();
    ASSERT_NE(confirm, nullptr);
    QPointer<QPushButton> ok = okButton(confirm);
    rawKey(Qt::Key_Return);
    if (ok)
        QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    testsupport::pause(100);
    testsupport::drainEvents();
    EXPECT_EQ(orderFrames().size(), 1);
}

TEST_F(QuickConfirmKeys, EscCancelsAndTheNextEnterAsksAgain)
{
    prepareBuy();
    ASSERT_NE(enterOrder(), nullptr);
    key(Qt::Key_Escape);
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
    EXPECT_EQ(m_overlay->topDialog(), m_page) << "Esc closes the confirmation only";
    EXPECT_TRUE(focusInForm());
    testsupport::pause(100);
    EXPECT_TRUE(orderFrames().isEmpty());

    TradeConfirm *again = enterOrder();
    ASSERT_NE(again, nullptr);
    key(Qt::Key_Enter); // the keypad's Enter confirms as well
    ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
    EXPECT_EQ(orderFrames().size(), 1);
}

TEST_F(QuickConfirmKeys, AHeldEnterOrOneInTheFirstMomentConfirmsNothing)
{
    prepareBuy();
    kit::ConfirmGuard::setQuietMs(60000);
    TradeConfirm *confirm = enterOrder();
    ASSERT_NE(confirm, nullptr);
    // The repeats of the Enter that opened the dialog, then a fresh Enter too soon after.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(okButton(confirm), &repeat);
    key(Qt::Key_Return);
    testsupport::pause(100);
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), confirm);
    EXPECT_TRUE(orderFrames().isEmpty());
}

} // namespace
