#pragma once
// A logged-in session against the test peer with the trade page's controller registered over
// the session's reference store: the clock and time zone fixed on a trading morning, the tab
// reset after the terminal's own second, and every announced bottom-tab change recorded.

#include <gtest/gtest.h>

#include "../../main/main_session_fixture.h"
#include <QTest>
#include <memory>

#include "kit/clock.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/trade_page.h"
#include "services/protobuf/hq_msg.pb.h"
#include "trade_page_modes.h"
#include "utils/eventbus/eventbus_util.h"

class TradePageFixture : public MainSessionFixture
{
protected:
    static inline const QString kTick = QStringLiteral("HqQueryApi/GetTick");
    static inline const QString kKLine = QStringLiteral("HqQueryApi/GetCurrentKline");
    static inline const QString kMinute = QStringLiteral("HqQueryApi/GetCurrentFenShi");
    static inline const QString kPeriods
        = QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime");
    // The terminal's own second: a busy machine still builds the orders tab that a jump from an
    // algorithmic order opens before the order's id is reset.
    static constexpr int kResetMs = 1000;

    void SetUp() override
    {
        setUpOnDemoMorning();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(m_store.hsStockListMaps.isEmpty());
        m_stock = m_store.hsStockListMaps.values().first();
        m_other = m_store.hsStockListMaps.values().last();
        ASSERT_NE(m_stock->innerCode, m_other->innerCode);
        m_pageChanges = eventbus().on<EventTradePageViewChange>(
            [this](const EventTradePageViewChange &e) { m_changes.append(e); });
    }
    void TearDown() override
    {
        m_pageChanges.cancel();
        kit::Clock::setSource({});
        MainSessionFixture::TearDown();
    }

    // Logs `email` in and registers the main window's and the trade page's controllers.
    TradeLogic *startTrade(const QString &email = kDemo)
    {
        logIn(email);
        start();
        m_logic = kit::Registry::instance().put<TradeLogic>(
            std::make_unique<TradeLogic>(nullptr, kResetMs));
        return m_logic;
    }
    // The securities account of `email` stored as logged in, as after the trade password.
    void storeTradeLogin(const QString &email)
    {
        peer::DemoUser *user = stateA().userByEmail(email);
        ASSERT_TRUE(user);
        DBUserTradeAccount account;
        account.userId = user->id;
        account.accountType = 3;
        account.accountNo = user->accounts.value(0).accountNo;
        account.status = 1;
        ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(account)), 0);
    }
    // The main window as the terminal composes it, 1400 × 860 and shown, with the trade page
    // brought to the front by a click on the rail.
    void showTradeInMain(std::unique_ptr<MainPage> &window, TradePage *&page)
    {
        window = std::make_unique<MainPage>();
        window->resize(1400, 860);
        window->show();
        page = window->findChild<TradePage *>();
        ASSERT_TRUE(page);
        SideNavigation *rail = window->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->itemRect(TradeLogic::kPage).center());
    }
    TradeState &st() { return m_logic->state(); }
    bool waitFor(const std::function<bool()> &done) { return testsupport::waitUntil(done); }
    // Lets pending replies and deliveries land (every request answered), then gives what must
    // not follow `ms` to show itself.
    void settle(int ms = 150)
    {
        EXPECT_TRUE(testsupport::everyRequestAnswered());
        testsupport::pause(ms);
        testsupport::drainEvents();
    }

    std::shared_ptr<YsHqInfo> quote(const char *time, double price, double qty)
    {
        auto q = std::make_shared<YsHqInfo>();
        q->set_contractno1(m_stock->innerCode.toStdString());
        q->set_tapidtstamp(time);
        q->set_qlastprice(price);
        q->set_qlastqty(qty);
        return q;
    }

    std::shared_ptr<StockInfo> m_stock;
    std::shared_ptr<StockInfo> m_other;
    TradeLogic *m_logic = nullptr;
    kit::Subscription m_pageChanges;
    QList<EventTradePageViewChange> m_changes;
};
