// A held key is one press, in the running terminal against the test peer. The keys come as an
// X server under load delivers a held key: the first press, then release/press pairs that
// carry one timestamp each and no repeat flag, then the release. A held Enter in the quick
// order opens one confirmation and confirms nothing; only a fresh press sends, once; a held
// Esc closes one dialog; and the keyboard is back in the form after each dialog closes.
#include <QLineEdit>
#include <QPointer>

#include "kit/confirm_guard.h"
#include "order_forms.h"
#include "pages/main/window_buttons.h"
#include "pages/optional/optional_page.h"
#include "pages/setting/modify_pwd_dialog.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "pages/trade/quick_new/quick_new_buy_logic.h"
#include "pages/trade/quick_new/quick_new_buy_page.h"
#include "pages/trade/quick_new_trade_page.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "terminal_session.h"
#include "widgets/qx_click_image_and_title_btn.h"
#include "widgets/painted_table.h"
#include "widgets/raised_button.h"

// Named: the test files of this executable are compiled together.
namespace heldkeys {

using testsupport::drainEvents;
using testsupport::waitUntil;

const QString kRules = QStringLiteral("FinanceAppAPI/trade/queryMinChange");
const QString kAddWatch = QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity");
const QString kWatchList = QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity");
const QString kTencent = QStringLiteral("00700_XHKG");

class HeldKeysInTerminal : public TerminalSession
{
protected:
    void TearDown() override
    {
        kit::ConfirmGuard::setQuietMs(0);
        TerminalSession::TearDown();
    }

    // A key event as the X server sends it, with a key code and its own timestamp.
    void xkey(QEvent::Type type, int key, quint64 at)
    {
        const quint32 code = key == Qt::Key_Escape ? 9 : 36;
        QKeyEvent event(type, key, Qt::NoModifier, code, 0, 0,
                        key == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r"));
        event.setTimestamp(at);
        QCoreApplication::sendEvent(m_app->window()->windowHandle(), &event);
        drainEvents();
    }
    // A fresh press of `key`, as a human makes it: well after anything before.
    void pressKey(int key)
    {
        m_clock += 1000;
        xkey(QEvent::KeyPress, key, m_clock);
    }
    // `pairs` repeats of the key held since the last press, each a release and a press of one
    // timestamp, every one delivered on its own turn of the event loop; then its release.
    void holdOn(int key, int pairs)
    {
        m_clock += 660;
        for (int i = 0; i < pairs; ++i, m_clock += 33) {
            xkey(QEvent::KeyRelease, key, m_clock);
            xkey(QEvent::KeyPress, key, m_clock);
        }
        m_clock += 20;
        xkey(QEvent::KeyRelease, key, m_clock);
    }


    // The quick order from the bottom bar, its buy form holding 00700 with `quantity` shares
    // at `price`, the keyboard in its price field.
    QuickNewTradePage *openQuickOrder(const QString &price, const QString &quantity)
    {
        tap(mainPage()->findChild<QxClickImageAndTitleBtn *>(QStringLiteral("orderButton")));
        auto *quick = topDialogAs<QuickNewTradePage>();
        if (!quick)
            return nullptr;
        QuickNewBuyLogic *buy = quick->buyPage()->logic();
        const int rules = m_peer.requestCount(kRules);
        buy->getStockData(kit::Registry::instance().find<SplashLogic>()->state().stockListMaps.value(
            QStringLiteral("00700_XHKG")));
        waitUntil([&] { return m_peer.requestCount(kRules) > rules && buy->form().changeModel; });
        drainEvents();
        buy->state().tradePriceVC.setText(price);
        buy->numberChange(quantity);
        QWidget *field = priceField(quick);
        field->setFocus();
        drainEvents();
        return quick;
    }
    static QWidget *priceField(QuickNewTradePage *quick)
    {
        return quick->buyPage()
            ->findChild<AddSubButtonPage *>(QStringLiteral("priceField"))
            ->field();
    }
    QList<TradeConfirm *> confirmations() const
    {
        return m_app->window()->findChildren<TradeConfirm *>();
    }
    QList<qint64> orderQuantities() const
    {
        QList<qint64> out;
        for (const TradeServer::Frame &f : m_trade->framesOfType(OmsTradeApi::ST_OP_ORDER)) {
            OmsTradeApi::OrderReq r;
            r.ParseFromArray(f.payload.constData(), int(f.payload.size()));
            out << r.orderqty();
        }
        return out;
    }
    static bool focusIn(QWidget *w)
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
    }

    quint64 m_clock = 50'000'000;
};

TEST_F(HeldKeysInTerminal, EnterHeldInTheQuickOrderConfirmsNothingAndAFreshPressSendsOnce)
{
    QuickNewTradePage *quick = openQuickOrder(QStringLiteral("388.200"), QStringLiteral("1000"));
    ASSERT_NE(quick, nullptr);

    // Enter held in the price field: its press opens the confirmation, its repeats (past the
    // confirmation's first moment: the tests' moment is 0) neither confirm nor ask again.
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return confirmations().size() == 1; }));
    const QPointer<TradeConfirm> confirm = confirmations().first();
    holdOn(Qt::Key_Return, 40);
    EXPECT_EQ(confirmations().size(), 1);
    EXPECT_FALSE(confirm.isNull()) << "a repeat pressed 确定";
    EXPECT_TRUE(orderQuantities().isEmpty());

    // A fresh press confirms, and holding it on sends nothing more: the keyboard is back in the
    // form, where the repeats do not order again.
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return overlay()->lastToast() == "委托请求成功"; }))
        << overlay()->lastToast().toStdString();
    holdOn(Qt::Key_Return, 40);
    EXPECT_TRUE(confirmations().isEmpty());
    EXPECT_EQ(overlay()->topDialog(), quick);
    EXPECT_TRUE(focusIn(quick->buyPage())) << "the keyboard is back in the form";

    // The next order, asked for with a click: it is the second the peer receives.
    QuickNewBuyLogic *buy = quick->buyPage()->logic();
    buy->state().tradePriceVC.setText(QStringLiteral("388.200"));
    buy->numberChange(QStringLiteral("200"));
    tap(quick->buyPage()->orderButton());
    ASSERT_TRUE(waitUntil([&] { return confirmations().size() == 1; }));
    tap(confirmations().first()->findChild<QPushButton *>(QStringLiteral("okButton")));
    ASSERT_TRUE(waitUntil([&] { return orderQuantities().size() >= 2; }));
    EXPECT_EQ(orderQuantities(), (QList<qint64> { 1000, 200 }));
}

TEST_F(HeldKeysInTerminal, EnterHeldBeforeTheConfirmationsMomentEndsNeedsAFreshPress)
{
    QuickNewTradePage *quick = openQuickOrder(QStringLiteral("388.200"), QStringLiteral("1000"));
    ASSERT_NE(quick, nullptr);
    // A moment no test outlasts: a fresh press inside it confirms nothing either.
    kit::ConfirmGuard::setQuietMs(60000);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return confirmations().size() == 1; }));
    const QPointer<TradeConfirm> confirm = confirmations().first();
    holdOn(Qt::Key_Return, 5);
    pressKey(Qt::Key_Return);
    holdOn(Qt::Key_Return, 5);
    EXPECT_FALSE(confirm.isNull());
    EXPECT_EQ(confirmations().size(), 1);

    // Past the moment a fresh press confirms.
    kit::ConfirmGuard::setQuietMs(0);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return overlay()->lastToast() == "委托请求成功"; }))
        << overlay()->lastToast().toStdString();
    xkey(QEvent::KeyRelease, Qt::Key_Return, m_clock + 80);
    EXPECT_EQ(orderQuantities(), QList<qint64> { 1000 });
}

TEST_F(HeldKeysInTerminal, EscHeldOverThePasswordDialogClosesItAloneAndTheNextPressTheSettings)
{
    ModifyPwdDialog *dialog = openTradePassword();
    ASSERT_NE(dialog, nullptr);
    const QPointer<ModifyPwdDialog> guard(dialog);
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    holdOn(Qt::Key_Escape, 36);
    ASSERT_EQ(overlay()->dialogCount(), 1);
    auto *settings = qobject_cast<SettingDialog *>(overlay()->topDialog());
    ASSERT_NE(settings, nullptr) << "the settings stay";
    EXPECT_TRUE(focusIn(settings)) << "the keyboard is back in the settings";

    // The settings take the next real press.
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return overlay()->dialogCount() == 0; }));
    xkey(QEvent::KeyRelease, Qt::Key_Escape, m_clock + 80);
}

TEST_F(HeldKeysInTerminal, AnOrderThatAddsToTheWatchListLeavesTheKeyboardInTheForm)
{
    // An order of the trade tab for an instrument the watch list does not hold adds it there,
    // and the watch list loads again while Enter is still held: neither the held key nor the
    // next press may reach the hidden watch list's rows, where Enter opens the selected row's
    // stock page.
    auto *optional = kit::Registry::instance().find<OptionalLogic>();
    auto *watchPage = mainPage()->findChild<OptionalPage *>();
    ASSERT_TRUE(optional && watchPage);
    const std::shared_ptr<StockInfo> tencent = orderforms::instrument(kTencent);
    ASSERT_NE(tencent, nullptr);
    m_peer.state<peer::StateA>()
        .userByEmail(QStringLiteral("demo@quorvex.test"))
        ->watchList.removeAll(tencent->id);
    optional->getOptionalList();
    ASSERT_TRUE(waitUntil(
        [&] { return !optional->isOptional(kTencent) && !optional->state().stockList.isEmpty(); }));

    goToRail(TradeLogic::kPage);
    auto *docked = mainPage()->findChild<TradeNewPage *>();
    ASSERT_NE(docked, nullptr);
    TradeNewBuyLogic *buy = docked->buyPage()->logic();
    ASSERT_TRUE(orderforms::load(m_peer, buy, [&] { buy->clickStock(kTencent); }));
    ASSERT_TRUE(orderforms::typePrice(docked->buyPage(), QStringLiteral("388.200")));
    buy->numberChange(QStringLiteral("100"));
    drainEvents();
    const int adds = m_peer.requestCount(kAddWatch);

    // Enter in the price field asks, Enter on the confirmation sends. The watch list answers
    // after the order, as it does when the server is busy: the form has the keyboard by then.
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return confirmations().size() == 1; }));
    m_peer.injectFault(kWatchList, PeerFault::delay(1000), 1);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return overlay()->lastToast() == "委托请求成功"; }))
        << overlay()->lastToast().toStdString();
    ASSERT_TRUE(waitUntil(
        [&] { return m_peer.requestCount(kAddWatch) > adds && optional->isOptional(kTencent); }));
    drainEvents();
    EXPECT_FALSE(watchPage->table()->hasFocus()) << "the reload took the keyboard";
    EXPECT_TRUE(focusIn(docked)) << "the keyboard is back in the form";

    // The key held on, then a second press of its own.
    holdOn(Qt::Key_Return, 30);
    pressKey(Qt::Key_Return);
    xkey(QEvent::KeyRelease, Qt::Key_Return, m_clock + 80);
    drainEvents();
    EXPECT_EQ(mainPage()->pageView()->currentIndex(), TradeLogic::kPage) << "another page opened";
    EXPECT_FALSE(watchPage->table()->hasFocus());
    EXPECT_EQ(orderQuantities(), QList<qint64> { 100 });
    for (TradeConfirm *confirm : confirmations())
        confirm->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
}

TEST_F(HeldKeysInTerminal, AWatchListReloadLeavesTheKeyboardWithTheSearchField)
{
    // The watch list in sight, the user typing a code into the title bar's search: a reload
    // of the list does not take the keyboard from the field.
    auto *optional = kit::Registry::instance().find<OptionalLogic>();
    auto *watchPage = mainPage()->findChild<OptionalPage *>();
    ASSERT_TRUE(optional && watchPage);
    goToRail(OptionalLogic::kPage);
    ASSERT_TRUE(waitUntil([&] { return watchPage->table()->hasFocus(); }))
        << "choosing the page gives its rows the keyboard";
    QLineEdit *search = mainPage()->titleBar()->searchField();
    search->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(search->hasFocus());
    const int lists = m_peer.requestCount(kWatchList);
    optional->getOptionalList();
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kWatchList) > lists; }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    drainEvents();
    EXPECT_TRUE(search->hasFocus());
}

} // namespace heldkeys
