// The watch list as the main window hosts it after login: the rail's "自选" shows page 1 with
// the user's list from the peer, live from the peer's quote socket, and a double click, F5 or
// Enter opens the stock page.
#include <QStackedWidget>
#include <QTest>

#include "kit/clock.h"
#include "pages/main/main_page.h"
#include "pages/main/main_session_fixture.h"
#include "pages/optional/optional_page.h"
#include "pages/optional/optional_table_model.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/common/app_tool.h"
#include "utils/socket/mq_socket_manager.h"
#include "widgets/painted_table.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class OptionalWiringTest : public MainSessionFixture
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
        kit::Clock::setSource({});
        m_quotes.stopStreaming();
        m_socket->deleteRoutingKey();
        m_socket->deleteAllPositionRoutingKeys();
        m_socket->disconnect();
        MainSessionFixture::TearDown();
    }

    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
};

TEST_F(OptionalWiringTest, TheRailShowsTheLiveListAndOpensTheStockPage)
{
    logIn(kDemo);
    auto owned = std::make_unique<MainLogic>();
    owned->setSplashState(&m_store);
    owned->sockets().disconnectQuotes = [] {};
    owned->sockets().closeTrading = [] {};
    kit::Registry::instance().put<MainLogic>(std::move(owned));
    m_socket->connect();
    ASSERT_TRUE(waitUntil([&] { return m_socket->status() == ConnectStatusEnum::connect; }));

    MainPage page;
    page.resize(1366, 720);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto *optional = page.pageView()->findChild<OptionalPage *>();
    ASSERT_NE(optional, nullptr);
    const QWidget *page1 = page.pageView()->widget(1);
    EXPECT_TRUE(page1 == optional || page1->isAncestorOf(optional)) << "page 1 of the page view";
    EXPECT_EQ(optional->state().splash, &m_store);

    // The rail's "自选".
    page.logic()->switchTap(1);
    ASSERT_TRUE(waitUntil([&] { return page.pageView()->currentIndex() == 1; }));
    PaintedTable *table = optional->table();
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains("AAPL_XNAS"); }));
    EXPECT_EQ(table->model()->index(2, 1).data().toString(), "AAPL");

    // Live: the peer's quotes reach the rows and the painted cells.
    const OptionalRow aapl = optional->state().stockList.at(2);
    drainEvents();
    const QString before = aapl->quoteTime;
    const double price = aapl->lastPrice;
    m_quotes.startStreaming(300);
    ASSERT_TRUE(waitUntil([&] { return aapl->quoteTime != before || aapl->lastPrice != price; }));
    m_quotes.stopStreaming();
    drainEvents();
    optional->logic()->flushUpdates();
    table->flushChanges();
    EXPECT_EQ(table->model()->index(2, 3).data().toString(), AppTool::toFixed(aapl->lastPrice, 2));

    // A double click opens the stock page with the row.
    const QPoint row1(40, int(table->rowsArea().top() + 1.5 * 36.8));
    QTest::mouseClick(table, Qt::LeftButton, {}, row1);
    QTest::mouseClick(table, Qt::LeftButton, {}, row1);
    ASSERT_TRUE(waitUntil([&] { return page.pageView()->currentIndex() == 2; }));

    // Back on the watch list, F5 and Enter open it too.
    for (int key : { int(Qt::Key_F5), int(Qt::Key_Enter) }) {
        page.logic()->switchTap(1);
        ASSERT_TRUE(waitUntil([&] { return page.pageView()->currentIndex() == 1; }));
        drainEvents();
        table->setFocus();
        QTest::keyClick(table, Qt::Key(key));
        ASSERT_TRUE(waitUntil([&] { return page.pageView()->currentIndex() == 2; })) << key;
    }
}

} // namespace
