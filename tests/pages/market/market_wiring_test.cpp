// The market page as the main window hosts it after login: page 0 of the page view, fed by
// the peer's quote socket, opening the stock page (page 2) by double click, F5 and Enter.
#include <QStackedWidget>
#include <QTest>

#include "pages/main/main_page.h"
#include "pages/main/main_session_fixture.h"
#include "pages/market/market_page.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/common/app_tool.h"
#include "utils/socket/mq_socket_manager.h"
#include "widgets/painted_table.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class MarketWiringTest : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        MainSessionFixture::SetUp();
        ASSERT_TRUE(m_quotes.listen());
        m_socket = MQSocketManager::instance();
        m_socket->setAddress(QStringLiteral("127.0.0.1"), m_quotes.port());
    }
    void TearDown() override
    {
        m_quotes.stopStreaming();
        m_socket->deleteRoutingKey();
        m_socket->deleteAllPositionRoutingKeys();
        m_socket->disconnect();
        MainSessionFixture::TearDown();
    }

    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
};

} // namespace

TEST_F(MarketWiringTest, AfterLoginTheTableStreamsQuotesAndOpensTheStockPage)
{
    logIn(kDemo);
    auto owned = std::make_unique<MainLogic>();
    owned->setSplashState(&m_store);
    owned->sockets().disconnectQuotes = [] {};
    owned->sockets().closeTrading = [] {};
    kit::Registry::instance().put<MainLogic>(std::move(owned));
    // The market controller over the test's reference store (the running program's reads the
    // splash screen's); the page the main window builds takes it up.
    auto market = std::make_unique<MarketLogic>();
    market->setSplashState(&m_store);
    MarketLogic *logic = kit::Registry::instance().put<MarketLogic>(std::move(market));

    MainPage page;
    page.resize(1366, 720);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto *marketPage = page.pageView()->findChild<MarketPage *>();
    ASSERT_NE(marketPage, nullptr);
    EXPECT_EQ(marketPage->logic(), logic);
    EXPECT_EQ(page.pageView()->currentIndex(), 0);

    // The quote socket connects after the controller started: the window is subscribed then.
    m_socket->connect();
    const QString first = logic->state().stockListMaps.at(0).first;
    ASSERT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(first); }))
        << m_quotes.subscribed().join(',').toStdString();

    PaintedTable *table = marketPage->table();
    const auto stock = logic->state().stockAt(0);
    const double before = stock->lastPrice;
    m_quotes.startStreaming(400);
    ASSERT_TRUE(waitUntil([&] { return stock->lastPrice != before; }));
    m_quotes.stopStreaming();
    drainEvents();
    table->flushChanges();
    EXPECT_EQ(table->model()->index(0, 3).data().toString(),
              AppTool::toFixed(stock->lastPrice, 2));

    // Double click on row 1 opens the stock page.
    const QPoint row1(40, int(table->rowsArea().top() + 1.5 * 36.8));
    QTest::mouseClick(table, Qt::LeftButton, {}, row1);
    QTest::mouseClick(table, Qt::LeftButton, {}, row1);
    ASSERT_TRUE(waitUntil([&] { return page.pageView()->currentIndex() == 2; }));

    // Back on the market page, F5 and Enter open it too.
    for (int key : { int(Qt::Key_F5), int(Qt::Key_Enter) }) {
        page.logic()->switchTap(0);
        ASSERT_TRUE(waitUntil([&] { return page.pageView()->currentIndex() == 0; }));
        drainEvents();
        table->setFocus();
        QTest::keyClick(table, Qt::Key(key));
        ASSERT_TRUE(waitUntil([&] { return page.pageView()->currentIndex() == 2; })) << key;
    }
}
