// Page 2 in the main window of a logged-in session: the market table's and the rail's roads
// open it with the instrument, and the peer's pushed quotes move its figures, ticks and chart.
#include <gtest/gtest.h>

#include <QStackedWidget>

#include "../main/main_session_fixture.h"
#include "kit/clock.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "pages/main/main_page.h"
#include "pages/market/market_logic.h"
#include "pages/stock/qx_stock_detail_view.h"
#include "pages/stock/stock_page.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class StockPageWiring : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        qputenv("TZ", "HKT-8");
        tzset();
        MainSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        kit::Clock::fix(QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::LocalTime));
        ASSERT_TRUE(m_quotes.listen());
        m_socket = MQSocketManager::instance();
        m_socket->setAddress(QStringLiteral("127.0.0.1"), m_quotes.port());
        m_socket->connect();
        ASSERT_TRUE(waitUntil([&] { return m_socket->status() == ConnectStatusEnum::connect; }));
    }
    void TearDown() override
    {
        kit::Clock::setSource({});
        m_quotes.stopStreaming();
        m_socket->deleteAllPositionRoutingKeys();
        m_socket->disconnect();
        MainSessionFixture::TearDown();
    }

    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
};

TEST_F(StockPageWiring, MarketDoubleClickOpensPage2AndQuotesMoveIt)
{
    logIn(kDemo);
    auto owned = std::make_unique<MainLogic>();
    owned->setSplashState(&m_store);
    owned->sockets().disconnectQuotes = [] {};
    owned->sockets().closeTrading = [] {};
    kit::Registry::instance().put<MainLogic>(std::move(owned));
    MainPage page;
    page.resize(1366, 720);
    page.show();
    auto *stockPage = page.findChild<StockPage *>();
    ASSERT_TRUE(stockPage);
    auto *market = kit::Registry::instance().find<MarketLogic>();
    ASSERT_TRUE(market);

    const auto stock = m_store.hsStockListMaps.values().first();
    market->onStockDoubleClick(stock);
    ASSERT_TRUE(waitUntil([&] { return page.pageView()->currentIndex() == 2; }));
    StockState &st = stockPage->logic()->state();
    ASSERT_TRUE(waitUntil([&] { return st.minuteParam.has_value(); }));
    EXPECT_EQ(st.stockInfo, stock);
    EXPECT_TRUE(st.isShow);
    ASSERT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(stock->innerCode); }))
        << m_quotes.subscribed().join(',').toStdString();
    drainEvents();
    ASSERT_TRUE(stockPage->minuteChart());
    EXPECT_TRUE(stockPage->minuteChart()->isVisible());

    YsHqInfo q;
    q.set_contractno1(stock->innerCode.toStdString());
    q.set_tapidtstamp("2026-12-14 11:29:30");
    q.set_qlastprice(12.34);
    q.set_qlastqty(500);
    m_quotes.sendQuote(q);
    ASSERT_TRUE(waitUntil([&] { return st.detailList.size() == 1; }));
    drainEvents();
    EXPECT_EQ(stock->lastPrice, 12.34);
    EXPECT_EQ(st.minuteParam->minuteList.last().price, 12.34);
    EXPECT_EQ(stockPage->detailView()->model()->rowCount(), 1);

    // Another page and back by the rail: the instrument is loaded again.
    const int ticks = m_peer.requestCount(QStringLiteral("HqQueryApi/GetTick"));
    page.logic()->switchTap(0);
    page.logic()->switchTap(2);
    EXPECT_TRUE(waitUntil(
        [&] { return m_peer.requestCount(QStringLiteral("HqQueryApi/GetTick")) > ticks; }));
}

} // namespace
