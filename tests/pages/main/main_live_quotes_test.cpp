#include <algorithm>

#include "main_session_fixture.h"
#include "pages/main/index_bar.h"
#include "pages/main/main_page.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/socket/mq_socket_manager.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

// The main window of a logged-in session, fed by the peer's quote socket.
class MainLiveQuotesTest : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        MainSessionFixture::SetUp();
        ASSERT_TRUE(testsupport::connectQuoteSocket(m_quotes, m_socket));
    }
    void TearDown() override
    {
        testsupport::closeQuoteSocket(m_quotes, m_socket);
        MainSessionFixture::TearDown();
    }

    static YsHqInfo quote(const QString &code, double price, double change = 0, double rate = 0)
    {
        YsHqInfo info;
        info.set_contractno1(code.toStdString());
        info.set_qlastprice(price);
        info.set_qchangevalue(change);
        info.set_qchangerate(rate);
        return info;
    }

    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
};

TEST_F(MainLiveQuotesTest, PositionsAndHkdFiguresFollowTheQuoteSocket)
{
    logIn(kDemo);
    // The session's controller over the test's reference store; the window takes it up. The
    // sockets stay open whatever the machine's reachability says.
    auto owned = std::make_unique<MainLogic>();
    owned->setSplashState(&m_store);
    owned->sockets().disconnectQuotes = [] {};
    owned->sockets().closeTrading = [] {};
    MainLogic *logic = kit::Registry::instance().put<MainLogic>(std::move(owned));
    MainPage page;
    ASSERT_EQ(page.logic(), logic);
    page.resize(1366, 720);
    page.show();

    MainState &state = logic->state();
    const QStringList held { "00700_XHKG", "00939_XHKG", "AAPL_XNAS", "600519_XSHG",
                             "601963_XSHG" };
    ASSERT_TRUE(waitUntil([&] {
        const QStringList subscribed = m_quotes.subscribed();
        return state.positionList.size() == 5 && state.hkdUnitAsset && state.indexInfos.size() == 3
            && std::all_of(held.begin(), held.end(),
                           [&](const QString &c) { return subscribed.contains(c); });
    })) << m_quotes.subscribed().join(',').toStdString();
    EXPECT_EQ(m_socket->positionRoutingKeys(), held);
    drainEvents();
    EXPECT_FALSE(page.indexBar()->itemRect(2).isEmpty()) << "the bar shows the three indexes";
    // The unread notices of the demo user mark the message button.
    ASSERT_TRUE(waitUntil([&] { return state.showMessageDot; }));
    drainEvents();
    auto *dot = page.findChild<QWidget *>(QStringLiteral("messageDot"));
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_TRUE(dot->parentWidget()->rect().contains(dot->geometry())) << "drawn inside its button";

    // One scripted quote for a held instrument.
    const auto aapl = state.positionList.value("AAPL_XNAS");
    const double usdSell = m_store.rateMaps.value("RATE_USD_HKD_STOCK_SELL").value.toDouble();
    const double holdYkBefore = state.hkdUnitAsset->holdyk;
    const double aaplHkdYkBefore = aapl->hkdYk;
    m_quotes.sendQuote(quote("AAPL_XNAS", 200.5));
    ASSERT_TRUE(waitUntil([&] { return aapl->currentPrice == 200.5; }));
    EXPECT_DOUBLE_EQ(aapl->holdYk, (200.5 - 180.0) * 50);
    // The HKD figure is the value at today's rate less the cost in HKD the server reports.
    EXPECT_DOUBLE_EQ(aapl->hkdYk, (200.5 * usdSell) * 50 - aapl->hkdTotalValue);
    EXPECT_NEAR(state.hkdUnitAsset->holdyk, holdYkBefore + aapl->hkdYk - aaplHkdYkBefore, 1e-6);

    // An index quote reaches the bottom bar.
    const auto index = state.indexInfos.at(0);
    m_quotes.sendQuote(quote(index->innerCode, 3210.5, 12.5, 0.39));
    ASSERT_TRUE(waitUntil([&] { return index->lastPrice == 3210.5; }));
    drainEvents();
    EXPECT_EQ(IndexBar::figuresOf(*index).price, QStringLiteral("3210.50"));
    EXPECT_EQ(IndexBar::figuresOf(*index).change, QStringLiteral("+12.50"));

    // A stream of random-walk quotes keeps moving the HKD figures.
    QList<double> seen { state.hkdUnitAsset->totalValue };
    m_quotes.startStreaming(200);
    EXPECT_TRUE(waitUntil([&] {
        if (seen.last() != state.hkdUnitAsset->totalValue)
            seen << state.hkdUnitAsset->totalValue;
        return seen.size() >= 4;
    })) << seen.size();
}

} // namespace
