#pragma once
// The quick-order dialog in a logged-in session against the in-process test peer: the
// reference store filled from the peer, the securities account logged in, the trading socket
// connected to the peer's trading server (which books what it accepts), the window's key hook
// feeding the main window's controller as the terminal's does, and the dialog shown in the
// window's overlay as the openers show it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "kit/key_hook.h"
#include "pages/main/main_session_fixture.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/order_test_support.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "pages/trade/quick_new/quick_new_buy_page.h"
#include "pages/trade/quick_new/quick_new_sell_page.h"
#include "pages/trade/quick_new_trade_page.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_b.h"
#include "trade_booking.h"
#include "trade_server.h"
#include "utils/common/app_tool.h"
#include "utils/socket/socket_manager.h"
#include "widgets/raised_button.h"

class QuickFixture : public MainSessionFixture
{
protected:
    static inline const QString kTick = QStringLiteral("HqQueryApi/GetTick");
    static inline const QString kRules = QStringLiteral("FinanceAppAPI/trade/queryMinChange");
    static inline const QString kAddOptional
        = QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity");
    static inline const QString kTencent = QStringLiteral("00700_XHKG"); // id 10001
    static inline const QString kBank = QStringLiteral("00939_XHKG"); // id 10004

    // The main window's controller without its start-up requests: the session state the
    // forms read (funds, positions, user) is set by each test.
    struct QuietMain : MainLogic
    {
        void onInit() override { }
    };

    void SetUp() override
    {
        MainSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        ordertest::useChinese();
        // A user the server gave no trade account, or the demo user with its securities one.
        logIn(withTradeAccount() ? kDemo : kNobody);
        if (withTradeAccount()) {
            DBUserTradeAccount account;
            account.userId = SharedPrefs::getInt64(QStringLiteral("userId"));
            account.accountType = DBManager::kSecuritiesAccount;
            account.accountNo = QStringLiteral("S0001");
            account.status = 1;
            ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(account)), 0);
        }

        ordertest::putReferenceStore()->state() = m_store;
        auto main = std::make_unique<QuietMain>();
        main->setSplashState(&kit::Registry::instance().find<SplashLogic>()->state());
        m_main = kit::Registry::instance().put<MainLogic>(std::move(main));
        m_main->state().hkdUnitAsset = std::make_shared<UnitAssetInfo>();
        m_main->state().hkdUnitAsset->fycash = 10000000;

        m_trade = m_peer.adopt(new TradeServer);
        ASSERT_TRUE(m_trade->listen());
        peer::wireBooking(m_peer, *m_trade);
        SocketManager *socket = SocketManager::instance();
        socket->setAddress(m_trade->host(), m_trade->port());
        socket->connect();
        ASSERT_TRUE(testsupport::waitUntil([socket] { return socket->heartbeatRunning(); }));

        setRules(10004, {});
        m_keys = new kit::KeyHook(
            &m_window, [this](const QKeyEvent &e) { m_main->onKey(e); }, &m_window);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        testsupport::drainEvents();
    }

    void TearDown() override
    {
        SocketManager::instance()->closeSocket();
        m_overlay->closeAll();
        testsupport::drainEvents();
        MainSessionFixture::TearDown();
    }

    virtual bool withTradeAccount() const { return true; }

    // The reference store's entry for `innerCode`.
    std::shared_ptr<StockInfo> entry(const QString &innerCode) const
    {
        return kit::Registry::instance().find<SplashLogic>()->state().stockListMaps.value(
            innerCode);
    }

    // Opens the dialog as an opener does, on `stock` or on nothing, and waits until the buy
    // form is ready (with the instrument's snapshot and rules, when one was given).
    void open(std::shared_ptr<StockInfo> stock = nullptr)
    {
        const int rules = m_peer.requestCount(kRules);
        m_page = new QuickNewTradePage(stock);
        m_overlay->showDialog(m_page, { false });
        testsupport::drainEvents();
        if (stock) {
            answered(kTick);
            answered(kRules, rules + 1);
        }
        // What the form asks at its start is answered, also after a database read.
        EXPECT_TRUE(testsupport::everyRequestAnswered());
        EXPECT_TRUE(testsupport::databaseAnswered());
        EXPECT_TRUE(testsupport::everyRequestAnswered());
        testsupport::drainEvents();
    }

    // The peer's rules of instrument `id`: those of 00700 (HKD, lot 100, 100 to 1,000,000,
    // margin 0.3) with `changes` applied.
    void setRules(qint64 id, const QJsonObject &changes)
    {
        auto &rules = m_peer.state<peer::StateB>().tradingRules;
        QJsonObject rule = rules.value(QStringLiteral("10001"));
        for (auto it = changes.begin(); it != changes.end(); ++it)
            rule.insert(it.key(), it.value());
        rules.insert(QString::number(id), rule);
    }

    QuickNewBuyLogic *buy() const { return m_page->buyPage()->logic(); }
    QuickNewBuyState &buyState() const { return buy()->state(); }
    QuickNewSellLogic *sell()
    {
        m_page->logic()->switchSeg(1);
        m_page->logic()->flushUpdates();
        testsupport::drainEvents();
        return m_page->sellPage()->logic();
    }

    // Loads an instrument into a form and waits for its quote snapshot and rules.
    void load(QuickNewFormLogic *form, const QString &innerCode)
    {
        const int ticks = m_peer.requestCount(kTick);
        const int rules = m_peer.requestCount(kRules);
        form->getStockData(entry(innerCode));
        answered(kTick, ticks + 1);
        answered(kRules, rules + 1);
        ASSERT_TRUE(form->form().changeModel.has_value());
    }

    // Presses the order button and waits for the limit-order confirmation.
    TradeConfirm *pressOrder(QuickNewFormPage *form)
    {
        QTest::mouseClick(form->orderButton(), Qt::LeftButton);
        testsupport::waitUntil([this] { return m_window.findChild<TradeConfirm *>() != nullptr; },
                               2000);
        return m_window.findChild<TradeConfirm *>();
    }

    QPushButton *okButton(QWidget *dialog) const
    {
        return dialog ? dialog->findChild<QPushButton *>(QStringLiteral("okButton")) : nullptr;
    }

    QList<OmsTradeApi::OrderReq> orderFrames() const
    {
        QList<OmsTradeApi::OrderReq> out;
        for (const TradeServer::Frame &f : m_trade->framesOfType(OmsTradeApi::ST_OP_ORDER)) {
            OmsTradeApi::OrderReq r;
            r.ParseFromArray(f.payload.constData(), int(f.payload.size()));
            out << r;
        }
        return out;
    }

    // Waits until the toast `text` was shown.
    bool toasted(const QString &text, int ms = 3000)
    {
        return testsupport::waitUntil([&] { return m_toasts.contains(text); }, ms);
    }

    // A key pressed in the window (the focus widget gets it), through the window's key hook.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(m_window.windowHandle(), Qt::Key(k), mods);
        testsupport::drainEvents();
    }

    MainLogic *m_main = nullptr;
    TradeServer *m_trade = nullptr;
    kit::KeyHook *m_keys = nullptr;
    QuickNewTradePage *m_page = nullptr;
};
