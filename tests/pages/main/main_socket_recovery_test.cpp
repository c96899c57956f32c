// The main window while the peer's socket servers stop and come back on the same ports, or
// the quote server floods: both sockets reconnect on their own and the bottom bar's network
// button follows them.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "test_support.h"
#include "trade_server.h"
#include "utils/database/db_manager.h"
#include "utils/file/storage_paths.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "widgets/qx_click_image_and_title_btn.h"

using testsupport::waitUntil;

namespace {

const QString kConnected = QStringLiteral("已连接");
const QString kLost = QStringLiteral("网络异常");

class MainSocketRecovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StoragePaths::setAppDataDir(m_dir.path());
        kit::Registry::instance().clear();
        ASSERT_TRUE(m_trade.listen());
        ASSERT_TRUE(m_quote.listen());
        SocketManager::Hooks hooks;
        hooks.dismissLoading = [] {};
        hooks.toast = [](const QString &) {};
        hooks.disconnectQuotes = [] {};
        hooks.leaveSession = [] {};
        m_trading.setHooks(hooks);
        m_trading.setAddress(m_trade.host(), m_trade.port());
        m_quotes.setAddress(m_quote.host(), m_quote.port());
    }
    void TearDown() override
    {
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        DBManager::closeConnection();
        StoragePaths::setAppDataDir(QString());
    }

    static SocketManager::Timing tradingTiming()
    {
        SocketManager::Timing t;
        t.reconnectDelayMs = 150;
        t.heartbeatMs = 1000;
        return t;
    }
    static MQSocketManager::Timing quoteTiming()
    {
        MQSocketManager::Timing t;
        t.backoffStartMs = 20;
        t.backoffMaxMs = 100;
        return t;
    }
    bool bothUp() const
    {
        return m_trading.heartbeatRunning() && m_quotes.status() == ConnectStatusEnum::connect;
    }

    QTemporaryDir m_dir;
    TradeServer m_trade;
    QuoteServer m_quote;
    SocketManager m_trading { tradingTiming() };
    MQSocketManager m_quotes { quoteTiming() };
};

TEST_F(MainSocketRecovery, PeerRestartOnTheSamePortsBringsBothSocketsAndTheBarBack)
{
    MainPage page;
    // The window reaches these two managers as the terminal's reaches the process-wide ones.
    page.logic()->setSockets(MainLogic::socketsOf(&m_quotes, &m_trading));
    m_trading.connect();
    m_quotes.connect();
    ASSERT_TRUE(waitUntil([&] { return bothUp(); }));
    testsupport::drainEvents();
    EXPECT_EQ(page.networkButton()->title(), kConnected);

    // The peer stops: both connections are reset and nothing listens on the ports.
    const quint16 tradePort = m_trade.port();
    const quint16 quotePort = m_quote.port();
    m_trade.stopListening();
    m_quote.stopListening();
    m_trade.resetClients();
    m_quote.resetClients();
    ASSERT_TRUE(waitUntil([&] { return page.networkButton()->title() == kLost; }));
    // Several refused attempts later, still down and still trying.
    QTest::qWait(200);
    EXPECT_EQ(page.networkButton()->title(), kLost);
    EXPECT_TRUE(m_quotes.isConnecting() || m_quotes.reconnectPending());
    EXPECT_TRUE(m_trading.isConnecting() || m_trading.reconnectPending());

    // Back on the same ports: only the quote socket first, and the bar still says so.
    m_quote.clearRecords();
    ASSERT_TRUE(m_quote.listen(quotePort));
    ASSERT_TRUE(waitUntil([&] { return m_quotes.status() == ConnectStatusEnum::connect; }));
    testsupport::drainEvents();
    EXPECT_EQ(page.networkButton()->title(), kLost) << "the trading socket is still down";
    m_trade.clearRecords();
    ASSERT_TRUE(m_trade.listen(tradePort));
    ASSERT_TRUE(waitUntil([&] { return bothUp(); }));
    ASSERT_TRUE(waitUntil([&] { return page.networkButton()->title() == kConnected; }));
    EXPECT_FALSE(m_trade.framesOfType(1).isEmpty()) << "the trading session logged in again";
    // The bind follows the connection: the server reads it a moment after the button shows it.
    EXPECT_TRUE(waitUntil([&] { return m_quote.subscriptions().size() >= 2; }))
        << "the quote lists were bound again";
}

// A quote server that keeps writing faster than the terminal decodes: the quote socket holds
// its backlog at the bound, then drops the connection; the bar says so until the socket is
// back and subscribed again.
TEST_F(MainSocketRecovery, FloodingQuoteServerIsDroppedAndTheBarSaysSo)
{
    MQSocketManager::Timing timing = quoteTiming();
    timing.framesPerStep = 20;
    timing.maxBacklogBytes = 0; // the least it holds: one frame of the largest payload
    timing.floodLimitMs = 200;
    timing.backoffStartMs = 400; // long enough for the bar to be seen down
    MQSocketManager quotes(timing);
    quotes.setAddress(m_quote.host(), m_quote.port());
    MainPage page;
    page.logic()->setSockets(MainLogic::socketsOf(&quotes, &m_trading));
    m_trading.connect();
    quotes.connect();
    ASSERT_TRUE(waitUntil([&] {
        return m_trading.heartbeatRunning() && quotes.status() == ConnectStatusEnum::connect;
    }));
    testsupport::drainEvents();
    EXPECT_EQ(page.networkButton()->title(), kConnected);

    QByteArray block;
    YsHqInfo info;
    info.set_contractno1("000001_XSHG");
    info.set_qlastprice(3210.5);
    while (block.size() < 64 * 1024)
        block += QuoteServer::quoteFrame(info);
    m_quote.clearRecords();
    m_quote.setFlood(block);
    qint64 largest = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            largest = qMax<qint64>(largest, quotes.bufferedBytes());
            return page.networkButton()->title() == kLost;
        }));
    m_quote.setFlood({});
    EXPECT_EQ(quotes.floodDrops(), 1);
    EXPECT_LE(largest, MQSocketManager::kMaxPayload + 8);
    ASSERT_TRUE(waitUntil([&] { return page.networkButton()->title() == kConnected; }));
    EXPECT_EQ(m_quote.acceptedCount(), 2);
    // The bind follows the connection: the server reads it a moment after the button shows it.
    EXPECT_TRUE(waitUntil([&] { return m_quote.subscriptions().size() >= 2; }))
        << "the quote lists were bound again";
}

} // namespace
