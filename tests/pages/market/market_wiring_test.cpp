// The market page as the main window hosts it after login: page 0 of the page view, fed by
// the peer's quote socket and snapshots, opening the stock page (page 2) by double click, F5
// and Enter.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QThreadPool>

#include "common/color/qx_color_config.h"
#include "pages/main/main_page.h"
#include "pages/main/main_session_fixture.h"
#include "pages/market/market_page.h"
#include "peer_fault.h"
#include "quote_server.h"
#include "synthetic_instruments.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/common/app_tool.h"
#include "utils/file/file_util.h"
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
        m_main.reset();
        m_quotes.stopStreaming();
        m_socket->deleteRoutingKey();
        m_socket->deleteAllPositionRoutingKeys();
        m_socket->disconnect();
        MainSessionFixture::TearDown();
    }

    // The main window of the demo user on the market page, the quote socket connected and the
    // first window of rows subscribed; the market controller settles a scroll after `debounceMs`.
    void openMainWindow(int debounceMs = MarketLogic::kDefaultDebounceMs)
    {
        logIn(kDemo);
        auto owned = std::make_unique<MainLogic>();
        owned->setSplashState(&m_store);
        owned->sockets().disconnectQuotes = [] {};
        owned->sockets().closeTrading = [] {};
        kit::Registry::instance().put<MainLogic>(std::move(owned));
        auto market = std::make_unique<MarketLogic>(nullptr, debounceMs);
        market->setSplashState(&m_store);
        m_market = kit::Registry::instance().put<MarketLogic>(std::move(market));
        m_main = std::make_unique<MainPage>();
        m_main->resize(1366, 720);
        m_main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
        auto *marketPage = m_main->pageView()->findChild<MarketPage *>();
        ASSERT_TRUE(marketPage);
        m_table = marketPage->table();
        m_socket->connect();
        const QString first = m_market->state().stockListMaps.at(0).first;
        ASSERT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(first); }));
        drainEvents();
    }
    QString codeAt(qint64 row) const { return m_market->state().stockListMaps.at(row).first; }
    qint64 firstVisibleRow() const
    {
        return qint64(m_table->verticalOffset() / MarketState::kRowHeight);
    }
    // The colour the screen shows (the window's backing store, not a fresh rendering) at a
    // point of the table.
    QColor shownAt(QPointF tablePos) const
    {
        const QPoint p = m_table->mapTo(m_main.get(), tablePos.toPoint());
        const QImage image
            = QGuiApplication::primaryScreen()->grabWindow(m_main->winId(), p.x(), p.y(), 1, 1)
                  .toImage();
        return image.isNull() ? QColor() : image.pixelColor(0, 0);
    }

    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
    std::unique_ptr<MainPage> m_main;
    MarketLogic *m_market = nullptr;
    PaintedTable *m_table = nullptr;
};

TEST_F(MarketWiringTest, EveryVerticalScrollLoadsAndSubscribesTheRowsItBrings)
{
    // A list long enough to page through (the store as the splash screen of a first start
    // leaves it). The set-up's load cached the short demo list, and a start with a cache
    // files the cached list; the cache goes once its refresh has been written.
    peer::addSyntheticInstruments(stateA(), 3000);
    QThreadPool::globalInstance()->waitForDone();
    QFile::remove(FileUtil::cachePath());
    fillStore();
    openMainWindow(20);
    if (HasFatalFailure())
        return;
    ASSERT_GT(m_market->state().stockListMaps.size(), 400);
    auto *bar = m_table->findChild<QScrollBar *>(QStringLiteral("rowsScrollBar"));
    ASSERT_TRUE(bar && bar->isVisible());
    const int ticks = m_peer.requestCount(QStringLiteral("HqQueryApi/GetTick"));

    // Below the handle, the track pages down: three clicks bring rows from about 45 on.
    const auto pageDownOnTrack = [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    };
    for (int i = 0; i < 3; ++i)
        pageDownOnTrack();
    qint64 first = firstVisibleRow();
    ASSERT_GT(first, MarketState::kRowsBefore);
    ASSERT_TRUE(waitUntil([&] { return m_market->state().anchorRow == first; }))
        << m_market->state().anchorRow << " " << first;
    EXPECT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(codeAt(first)); }));
    EXPECT_TRUE(waitUntil(
        [&] { return m_peer.requestCount(QStringLiteral("HqQueryApi/GetTick")) > ticks; }));

    // The arrows, then the paging keys, each end their scroll the same way.
    const auto arrowDown = [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 2));
    };
    const double before = m_table->verticalOffset();
    arrowDown();
    EXPECT_GT(m_table->verticalOffset(), before);
    m_table->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(m_table, Qt::Key_PageDown);
    first = firstVisibleRow();
    ASSERT_GT(first, m_market->state().anchorRow + MarketState::kRowsBefore);
    ASSERT_TRUE(waitUntil([&] { return m_market->state().anchorRow == first; }));
    EXPECT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(codeAt(first)); }));

    QTest::keyClick(m_table, Qt::Key_End);
    EXPECT_EQ(m_table->verticalOffset(), m_table->maxVerticalOffset());
    first = firstVisibleRow();
    ASSERT_TRUE(waitUntil([&] { return m_market->state().anchorRow == first; }));
    QTest::keyClick(m_table, Qt::Key_Home);
    EXPECT_EQ(m_table->verticalOffset(), 0);
    ASSERT_TRUE(waitUntil([&] { return m_market->state().anchorRow == 0; }));
    EXPECT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(codeAt(0)); }));
}

TEST_F(MarketWiringTest, RowsPagedInReadNotLoadedUntilTheirSnapshotWhoseValuesDoNotFlash)
{
    peer::addSyntheticInstruments(stateA(), 3000);
    QThreadPool::globalInstance()->waitForDone();
    QFile::remove(FileUtil::cachePath());
    fillStore();
    openMainWindow(20);
    if (HasFatalFailure())
        return;
    m_main->resize(2000, 720); // every column on screen
    const QString kTick = QStringLiteral("HqQueryApi/GetTick");
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kTick) > 0; }));
    drainEvents();

    // The snapshot of the rows the paging brings is held back.
    const int ticks = m_peer.requestCount(kTick);
    m_peer.injectFault(kTick, PeerFault::delay(800), 1);
    m_table->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(m_table, Qt::Key_PageDown);
    const qint64 first = firstVisibleRow();
    ASSERT_GE(first, MarketState::kRowsAfter) << "rows the first load did not bring";
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kTick) > ticks; }));
    m_table->repaint();
    const auto text = [&](qint64 row, int column) {
        return m_table->model()->index(int(row), column).data().toString();
    };
    const QList<int> loadedLater { 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    for (qint64 row = first; row < first + 5; ++row)
        for (int column : loadedLater)
            EXPECT_EQ(text(row, column), QStringLiteral("--")) << row << " " << column;

    ASSERT_TRUE(waitUntil([&] { return text(first, 11) != QStringLiteral("--"); }));
    drainEvents();
    m_table->flushChanges();
    for (qint64 row = first; row < first + 5; ++row) {
        EXPECT_NE(text(row, 6), QStringLiteral("--")) << row;
        EXPECT_NE(text(row, 10), QStringLiteral("--")) << row;
        for (int column : loadedLater)
            EXPECT_FALSE(m_table->animation().isSweeping(PaintedTable::cellKey(row, column)))
                << row << " " << column << " " << text(row, column).toStdString();
    }
}

TEST_F(MarketWiringTest, ASelectionChangeRepaintsTheOldAndTheNewRowWhole)
{
    openMainWindow();
    if (HasFatalFailure())
        return;
    const QColor selected = QxColorConfig().color14;
    const QColor plain = QxColorConfig().color01;
    ASSERT_NE(selected, plain);
    const auto rowTop = [&](qint64 row) {
        return m_table->rowsArea().top() + row * MarketState::kRowHeight
            - m_table->verticalOffset();
    };
    // The colour of a row along its whole width, just under its top edge (above the text).
    const auto rowShows = [&](qint64 row, const QColor &colour) {
        for (double x = 20; x < m_table->width() - 20; x += 60)
            if (shownAt({ x, rowTop(row) + 2 }) != colour)
                return false;
        return true;
    };
    m_table->setFocus();
    QTest::mouseClick(m_table, Qt::LeftButton, {},
                      QPoint(40, int(rowTop(2) + MarketState::kRowHeight / 2)));
    ASSERT_TRUE(waitUntil([&] { return m_market->state().selectedRow == 2; }));
    ASSERT_TRUE(waitUntil([&] { return rowShows(2, selected); }));

    for (int step = 0; step < 3; ++step) {
        const qint64 from = 2 + step;
        const qint64 to = from + 1;
        QTest::keyClick(m_table, Qt::Key_Down);
        ASSERT_TRUE(waitUntil([&] {
            return m_table->model()->index(int(to), 0).data(PaintedTable::SelectedRole).toBool();
        }));
        // Before the table's next frame, one cell of each row is painted (a price flash does
        // this at any time).
        for (qint64 row : { from, to })
            m_table->repaint(m_table->cellRect(row, 3).toAlignedRect());
        waitUntil([&] { return rowShows(to, selected) && rowShows(from, plain); });
        EXPECT_TRUE(rowShows(to, selected)) << "row " << to;
        EXPECT_TRUE(rowShows(from, plain)) << "row " << from;
    }
}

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

TEST_F(MarketWiringTest, ADragMovesTheRowsWithThePointerAndAClickStillChoosesARow)
{
    peer::addSyntheticInstruments(stateA(), 3000);
    QThreadPool::globalInstance()->waitForDone();
    QFile::remove(FileUtil::cachePath());
    fillStore();
    openMainWindow(20);
    if (HasFatalFailure())
        return;
    const MarketState &s = m_market->state();
    const qint64 selected = s.selectedRow;
    const QPoint at(40, int(m_table->rowsArea().top() + 3.5 * MarketState::kRowHeight));

    // Up by 1000 px in steps, as a hand moves: the rows follow by exactly that much, no row is
    // chosen and the scroll's end brings the rows now on screen.
    QTest::mousePress(m_table, Qt::LeftButton, {}, at);
    for (int dy = 10; dy <= 1000; dy += 10)
        QTest::mouseMove(m_table, at - QPoint(0, dy));
    QTest::mouseRelease(m_table, Qt::LeftButton, {}, at - QPoint(0, 1000));
    EXPECT_DOUBLE_EQ(m_table->verticalOffset(), 1000);
    EXPECT_EQ(s.selectedRow, selected);
    EXPECT_FALSE(s.stockAt(3)->isSelected);
    const qint64 first = firstVisibleRow();
    ASSERT_EQ(first, 27);
    ASSERT_TRUE(waitUntil([&] { return s.anchorRow == first; })) << s.anchorRow;
    EXPECT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(codeAt(first)); }));

    // A click where the drag began chooses the row under it now.
    QTest::mouseClick(m_table, Qt::LeftButton, {}, at);
    const qint64 under = m_table->rowAt(at);
    ASSERT_EQ(under, 30);
    ASSERT_TRUE(waitUntil([&] { return s.selectedRow == under; }));
    EXPECT_TRUE(s.stockAt(under)->isSelected);
}

} // namespace
