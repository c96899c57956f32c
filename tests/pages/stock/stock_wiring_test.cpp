// Page 2 in the main window of a logged-in session: the market table's and the rail's roads
// open it with the instrument, and the peer's pushed quotes move its figures, ticks and chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <cmath>
#include <limits>

#include "../main/main_session_fixture.h"
#include "caption_fit.h"
#include "kit/clock.h"
#include "kline_chart/kline_gestures.h"
#include "kline_chart/zk_kline_chart.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "pages/main/main_page.h"
#include "pages/market/market_page.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/trade_logic.h"
#include "pages/market/market_logic.h"
#include "pages/stock/qx_stock_detail_view.h"
#include "pages/stock/qx_stock_handicap_view.h"
#include "pages/stock/stock_page.h"
#include "peer_fault.h"
#include "quote_server.h"
#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/translation/messages.h"
#include "widgets/painted_table.h"
#include "widgets/qx_stock_gear_market.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class StockPageWiring : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        setUpOnDemoMorning();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::connectQuoteSocket(m_quotes, m_socket, false));
    }
    void TearDown() override
    {
        kit::Clock::setSource({});
        testsupport::closeQuoteSocket(m_quotes, m_socket);
        MainSessionFixture::TearDown();
    }

    // The main window of the demo user with its pages, on page 0.
    std::unique_ptr<MainPage> openMainWindow()
    {
        logIn(kDemo);
        auto owned = std::make_unique<MainLogic>();
        owned->setSplashState(&m_store);
        owned->sockets().disconnectQuotes = [] {};
        owned->sockets().closeTrading = [] {};
        kit::Registry::instance().put<MainLogic>(std::move(owned));
        auto page = std::make_unique<MainPage>();
        page->resize(1366, 720);
        page->show();
        return page;
    }
    // Opens `stock` as a double click in the market table does, and waits for its minute chart
    // and its quote subscription.
    void openStockPage(MainPage &page, const std::shared_ptr<StockInfo> &stock, StockPage **shown)
    {
        auto *stockPage = page.findChild<StockPage *>();
        ASSERT_TRUE(stockPage);
        kit::Registry::instance().find<MarketLogic>()->onStockDoubleClick(stock);
        StockState &st = stockPage->logic()->state();
        ASSERT_TRUE(waitUntil([&] { return st.minuteParam.has_value() && st.stockInfo == stock; }));
        ASSERT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(stock->innerCode); }));
        drainEvents();
        *shown = stockPage;
    }
    void sendQuote(const QString &innerCode, const char *time, double price)
    {
        YsHqInfo q;
        q.set_contractno1(innerCode.toStdString());
        q.set_tapidtstamp(time);
        q.set_qlastprice(price);
        q.set_qlastqty(100);
        m_quotes.sendQuote(q);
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

TEST_F(StockPageWiring, QuotesOfALaterDayReloadTheMinuteChartOnce)
{
    static const QString kMinute = QStringLiteral("HqQueryApi/GetCurrentFenShi");
    auto page = openMainWindow();
    StockPage *stockPage = nullptr;
    const auto stock = m_store.hsStockListMaps.values().first();
    ASSERT_NO_FATAL_FAILURE(openStockPage(*page, stock, &stockPage));
    StockState &st = stockPage->logic()->state();
    // The server's points are of the 14th; the quotes come from the 15th on.
    const QString day = st.minuteParam->minuteList.last().timeStr.left(8);
    ASSERT_EQ(day, QStringLiteral("20261214"));
    const int loads = m_peer.requestCount(kMinute);
    const qsizetype ticks = st.detailList.size();

    // The reload is slow to answer: the quotes meanwhile ask for nothing more.
    m_peer.injectFault(kMinute, PeerFault::delay(400));
    for (int i = 0; i < 10; ++i)
        sendQuote(stock->innerCode, "2026-12-15 09:31:00", 12.0 + i / 100.0);
    ASSERT_TRUE(waitUntil([&] { return st.detailList.size() == ticks + 10; }));
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kMinute) >= loads + 1; }));

    // Its answer brings the same earlier day: the chart shows it, and later quotes of the
    // 15th do not ask again.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    testsupport::pause(600);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kMinute), loads + 1);
    for (int i = 0; i < 10; ++i)
        sendQuote(stock->innerCode, "2026-12-15 09:32:00", 12.2);
    ASSERT_TRUE(waitUntil([&] { return st.detailList.size() == ticks + 20; }));
    testsupport::pause(200);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kMinute), loads + 1);
    ASSERT_TRUE(st.minuteParam.has_value());
    EXPECT_FALSE(st.minuteParam->minuteList.isEmpty());
    ASSERT_TRUE(stockPage->minuteChart());
    EXPECT_TRUE(stockPage->minuteChart()->isVisible());

    // The next day reloads once more.
    sendQuote(stock->innerCode, "2026-12-16 09:31:00", 12.3);
    sendQuote(stock->innerCode, "2026-12-16 09:31:10", 12.3);
    ASSERT_TRUE(waitUntil([&] { return st.detailList.size() == ticks + 22; }));
    EXPECT_TRUE(waitUntil([&] { return m_peer.requestCount(kMinute) >= loads + 2; }));
    testsupport::pause(200);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kMinute), loads + 2);
}

TEST_F(StockPageWiring, TheKLineChartStartsAfreshForAnotherInstrumentAndAfterTheMinuteTab)
{
    auto page = openMainWindow();
    auto *stockPage = page->findChild<StockPage *>();
    ASSERT_TRUE(stockPage);
    StockLogic *logic = stockPage->logic();
    StockState &st = logic->state();
    auto *market = kit::Registry::instance().find<MarketLogic>();
    const auto first = m_store.hsStockListMaps.values().first();
    const auto second = m_store.hsStockListMaps.values().last();
    const auto open = [&](const std::shared_ptr<StockInfo> &stock) {
        market->onStockDoubleClick(stock);
        // Shown already, the page keeps the period tab for the instrument it is handed.
        EXPECT_TRUE(
            waitUntil([&] { return st.stockInfo == stock && (st.minuteParam || st.kLineParam); }));
        drainEvents();
    };
    // The page keeps the chart shown so far until the new tab's bars arrive, and the state may
    // still hold the bars of an earlier load: the wait is for the page's K-line chart.
    const auto showDaily = [&] {
        logic->changeKChartType(6);
        EXPECT_TRUE(waitUntil([&] {
            return st.kLineParam && stockPage->kLineChart() && stockPage->kLineChart()->isVisible();
        }));
        drainEvents();
        logic->flushUpdates();
        return stockPage->kLineChart();
    };
    open(first);
    ZkKLineChart *chart = showDaily();
    ASSERT_TRUE(chart);
    ASSERT_TRUE(chart->isVisible());
    const double scale = chart->scale();
    const double offset = chart->scrollOffset();
    const int indicator = chart->indicatorIndex();
    testsupport::zoomScrollAndSelect(chart);
    ASSERT_NE(chart->scale(), scale);
    if (chart->maxScrollOffset() > 0) {
        ASSERT_NE(chart->scrollOffset(), offset);
    }
    ASSERT_NE(chart->indicatorIndex(), indicator);
    const auto fresh = [&](ZkKLineChart *c) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(c->scale(), scale);
        EXPECT_EQ(c->scrollOffset(), offset);
        EXPECT_EQ(c->indicatorIndex(), indicator);
    };

    // A trip to the minute tab and back.
    logic->changeKChartType(0);
    ASSERT_TRUE(waitUntil(
        [&] { return stockPage->minuteChart() && stockPage->minuteChart()->isVisible(); }));
    drainEvents();
    logic->flushUpdates();
    EXPECT_FALSE(stockPage->kLineChart());
    fresh(showDaily());

    // Another instrument.
    testsupport::zoomScrollAndSelect(stockPage->kLineChart());
    open(second);
    fresh(showDaily());
    EXPECT_EQ(stockPage->findChildren<ZkKLineChart *>().size(), 1);
}

TEST_F(StockPageWiring, WatchListPanelsTakeTheQuotesOfEveryRowTheyShow)
{
    auto page = openMainWindow();
    auto *watch = kit::Registry::instance().find<OptionalLogic>();
    ASSERT_TRUE(watch);
    // On the watch-list page the user chose 港股: the page shows one of the three entries.
    page->logic()->switchTap(OptionalLogic::kPage);
    ASSERT_TRUE(waitUntil([&] { return watch->state().allCount == 3; }));
    watch->changeMarket(OptionalState::kHongKong);
    drainEvents();
    ASSERT_EQ(watch->state().rowCount, 1);
    const OptionalRow shownOnPage = watch->state().stockList.first();
    QList<OptionalRow> others;
    for (const OptionalRow &row : watch->state().stockAllListMaps)
        if (row != shownOnPage)
            others << row;
    ASSERT_EQ(others.size(), 2);

    // Each panel, while its page shows, has every row subscribed and live.
    double price = 50;
    for (int pageIndex : { 2, TradeLogic::kPage }) {
        page->logic()->switchTap(pageIndex);
        ASSERT_TRUE(waitUntil([&] { return page->pageView()->currentIndex() == pageIndex; }));
        for (const OptionalRow &row : watch->state().stockAllListMaps)
            EXPECT_TRUE(waitUntil([&] { return m_quotes.subscribed().contains(row->innerCode); }))
                << pageIndex << " " << row->innerCode.toStdString();
        for (const OptionalRow &row : others) {
            price += 1.25;
            sendQuote(row->innerCode, "2026-12-14 10:00:05", price);
            EXPECT_TRUE(waitUntil([&] { return row->lastPrice == price; }))
                << pageIndex << " " << row->innerCode.toStdString() << " " << row->lastPrice;
        }
    }
}

TEST_F(StockPageWiring, TheWatchListPanelTakesTheKeyboardFocusWhenThePageShows)
{
    auto page = openMainWindow();
    auto *watch = kit::Registry::instance().find<OptionalLogic>();
    auto *stockPage = page->findChild<StockPage *>();
    ASSERT_TRUE(watch && stockPage && stockPage->optionalList());
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    page->logic()->switchTap(OptionalLogic::kPage);
    ASSERT_TRUE(waitUntil([&] { return watch->state().allCount == 3; }));
    for (int round = 0; round < 2; ++round) {
        // Another page holds the focus.
        page->logic()->switchTap(0);
        drainEvents();
        auto *market = page->findChild<MarketPage *>();
        ASSERT_TRUE(market);
        market->table()->setFocus();
        drainEvents();
        ASSERT_FALSE(stockPage->optionalList()->hasFocus());

        page->logic()->switchTap(2);
        ASSERT_TRUE(waitUntil([&] { return stockPage->logic()->state().isShow; }));
        drainEvents();
        EXPECT_TRUE(stockPage->optionalList()->hasFocus()) << round;
        // Down works without a click: the next row is chosen and loaded.
        watch->state().selectedRow = 0;
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key_Down);
        EXPECT_EQ(watch->state().selectedRow, 1) << round;
        EXPECT_TRUE(waitUntil([&] {
            return stockPage->logic()->state().stockInfo
                && stockPage->logic()->state().stockInfo->innerCode
                == watch->state().stockAllListMaps.at(1)->innerCode;
        })) << round;
    }
}

// In the smallest window the terminal makes (1366 x 720), in both languages, the stock page of a
// held Hong Kong instrument reads whole: the header's buttons keep their size and nothing in the
// header runs into its neighbour (the session text gives way, with its whole text as the tip),
// the handicap's rows stand evenly, and the watch-list panel has room for each code.
TEST_F(StockPageWiring, TheStockPageReadsWholeInALaptopWindowInBothLanguages)
{
    for (const bool english : { false, true }) {
        SCOPED_TRACE(english ? "en_US" : "zh_CN");
        Messages::instance()->switchLanguage(english);
        auto page = openMainWindow();
        auto *watch = kit::Registry::instance().find<OptionalLogic>();
        auto *stockPage = page->findChild<StockPage *>();
        ASSERT_TRUE(watch && stockPage);
        // The watch list read after the positions: the held rows carry their badge.
        ASSERT_TRUE(waitUntil([&] { return !page->logic()->state().positionList.isEmpty(); }));
        page->logic()->switchTap(OptionalLogic::kPage);
        ASSERT_TRUE(waitUntil([&] {
            return watch->state().allCount == 3
                && std::any_of(watch->state().stockAllListMaps.begin(),
                               watch->state().stockAllListMaps.end(),
                               [](const OptionalRow &row) { return row->isHeld; });
        }));
        page->logic()->switchTap(2);
        ASSERT_TRUE(waitUntil([&] {
            return stockPage->logic()->state().isShow && stockPage->logic()->state().stockInfo;
        }));
        // Every answer in and drawn: the figures have their final widths.
        ASSERT_TRUE(waitUntil([] { return HttpManager::getInstance()->inFlight() == 0; }));
        drainEvents();
        stockPage->logic()->flushUpdates();
        drainEvents();

        auto *header = stockPage->findChild<QWidget *>(QStringLiteral("stockHeader"));
        ASSERT_TRUE(header);
        QList<QWidget *> parts;
        for (QWidget *w : header->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                parts << w;
        auto *session = header->findChild<QLabel *>(QStringLiteral("sessionText"));
        ASSERT_TRUE(session);
        for (QWidget *w : parts) {
            EXPECT_TRUE(header->rect().contains(w->geometry())) << w->objectName().toStdString();
            if (w != session) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
            }
            for (QWidget *other : parts)
                if (other != w) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << w->objectName().toStdString() << " / "
                        << other->objectName().toStdString();
                }
        }
        // The session itself reads whole; what is left out is in the tip.
        const QString sessionNow = stockPage->logic()->state().currentSession;
        ASSERT_FALSE(sessionNow.isEmpty()) << "10:00 lies in a trading period";
        EXPECT_TRUE(session->property("shownText").toString().endsWith(sessionNow))
            << session->property("shownText").toString().toStdString();
        if (session->width() < session->sizeHint().width()) {
            EXPECT_EQ(session->toolTip(), session->text());
        }
        QStringList cut;
        for (const QString &line : testsupport::cutTexts(header))
            if (!line.contains(QLatin1String("sessionText")))
                cut << line;
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();

        QxStockHandicapView *handicap = stockPage->handicapView();
        // Rows of Latin and of Chinese figures alike; the two cells of a line equally high,
        // and a line is one or two text lines high (a long caption wraps, it is not cut).
        QMap<int, QSet<int>> heightsAtTop;
        QSet<int> rowHeights;
        for (QLabel *value : handicap->findChildren<QLabel *>()) {
            heightsAtTop[value->parentWidget()->y()] << value->parentWidget()->height();
            rowHeights << value->parentWidget()->height();
        }
        for (auto it = heightsAtTop.cbegin(); it != heightsAtTop.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << "the line at " << it.key();
        EXPECT_LE(rowHeights.size(), 2);
        const QStringList handicapCut = testsupport::cutTexts(handicap);
        EXPECT_TRUE(handicapCut.isEmpty()) << handicapCut.join(QLatin1Char('\n')).toStdString();

        // The right panel holds the whole order book; the tick list below it gives way.
        QWidget *right = stockPage->rightPanel();
        QWidget *gear = stockPage->gearMarket();
        const QRect book(gear->mapTo(right, QPoint(0, 0)), gear->size());
        const QRect ticks(stockPage->detailView()->mapTo(right, QPoint(0, 0)),
                          stockPage->detailView()->size());
        EXPECT_LE(book.bottom(), ticks.top()) << "the tick list starts below the book";
        EXPECT_LE(ticks.bottom(), right->height()) << "the tick list ends inside the panel";

        OptionalListView *panel = stockPage->optionalList();
        ASSERT_TRUE(panel);
        QFont codeFont;
        codeFont.setPixelSize(12);
        const QFontMetricsF metrics(codeFont);
        const auto &rows = watch->state().stockAllListMaps;
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_GE(panel->codeRect(i).width(), metrics.horizontalAdvance(rows[i]->code))
                << rows[i]->code.toStdString();

        page.reset();
        kit::Registry::instance().clear();
        drainEvents();
    }
    Messages::instance()->switchLanguage(false);
    drainEvents();
}

TEST_F(StockPageWiring, FiguresNoInstrumentCanHaveReadDashesAndTheChartKeepsItsPoints)
{
    auto page = openMainWindow();
    StockPage *stockPage = nullptr;
    const auto stock = m_store.hsStockListMaps.values().first();
    ASSERT_NO_FATAL_FAILURE(openStockPage(*page, stock, &stockPage));
    StockState &st = stockPage->logic()->state();

    // One quote with every price, rate and amount at `figure` (the traded quantity too) and
    // every book quantity at `count`, shown once the page has taken it.
    int second = 0;
    const auto push = [&](double figure, qint64 count, double quantity) {
        const QString time
            = QStringLiteral("2026-12-14 10:05:%1").arg(second++, 2, 10, QLatin1Char('0'));
        YsHqInfo q;
        q.set_contractno1(stock->innerCode.toStdString());
        q.set_tapidtstamp(time.toStdString());
        for (auto set :
             { &YsHqInfo::set_qlastprice, &YsHqInfo::set_qchangevalue, &YsHqInfo::set_qchangerate,
               &YsHqInfo::set_qpreclosingprice, &YsHqInfo::set_qopeningprice,
               &YsHqInfo::set_qhighprice, &YsHqInfo::set_qlowprice, &YsHqInfo::set_qaverageprice,
               &YsHqInfo::set_qturnoverratio, &YsHqInfo::set_qvolratio,
               &YsHqInfo::set_qtotalturnover })
            (q.*set)(figure);
        q.set_qlastqty(quantity);
        for (int level = 0; level < 5; ++level) {
            q.add_qbidprice(figure);
            q.add_qaskprice(figure);
            q.add_qbidqty(count);
            q.add_qaskqty(count);
        }
        m_quotes.sendQuote(q);
        ASSERT_TRUE(waitUntil([&] { return stock->quoteTime == time; })) << figure;
        drainEvents();
        stockPage->logic()->flushUpdates();
        drainEvents();
    };
    const char *const figures[] = { "最新", "昨收",     "涨跌",   "涨跌幅", "开盘",  "最高",
                                    "最低", "当日均价", "换手率", "量比",   "成交额" };

    ASSERT_NO_FATAL_FAILURE(push(12.34, 1000, 100));
    const QList<MinuteInfo> sanePoints = st.minuteParam->minuteList;
    ASSERT_EQ(sanePoints.last().price, 12.34);
    const qsizetype ticks = st.detailList.size();

    const double inf = std::numeric_limits<double>::infinity();
    const double rows[] = { 1e308, -1e308, std::nan(""), inf, -inf };
    for (const double garbage : rows) {
        SCOPED_TRACE(garbage);
        ASSERT_NO_FATAL_FAILURE(push(garbage, std::numeric_limits<qint64>::max(), garbage));
        for (const char *figure : figures)
            EXPECT_EQ(stockPage->handicapView()->valueOf(QString::fromUtf8(figure))->text(),
                      QStringLiteral("--"))
                << figure;
        // No text of the page reads as a number past every price, or as inf or nan.
        static const QRegularExpression unreadable(QStringLiteral("inf|nan|\\d{12}"),
                                                   QRegularExpression::CaseInsensitiveOption);
        for (const QLabel *label : stockPage->findChildren<QLabel *>())
            EXPECT_FALSE(label->text().contains(unreadable)) << label->text().toStdString();
        QxStockGearMarket *gear = stockPage->gearMarket();
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(QxStockGearMarket::priceText(gear->bidPrices(), level, gear->decimals()),
                      QStringLiteral("--"));
            EXPECT_EQ(QxStockGearMarket::priceText(gear->askPrices(), level, gear->decimals()),
                      QStringLiteral("--"));
            EXPECT_EQ(QxStockGearMarket::quantityText(stock->bidQtys, level), QStringLiteral("--"));
            EXPECT_EQ(QxStockGearMarket::quantityText(stock->askQtys, level), QStringLiteral("--"));
        }
        // The chart keeps the points it had and keeps drawing them; no tick of no quantity.
        ASSERT_TRUE(st.minuteParam.has_value());
        EXPECT_EQ(st.minuteParam->minuteList.size(), sanePoints.size());
        EXPECT_EQ(st.minuteParam->minuteList.last().price, 12.34);
        EXPECT_EQ(st.minuteParam->minuteList.last().avgPrice, sanePoints.last().avgPrice);
        ASSERT_TRUE(stockPage->minuteChart());
        EXPECT_TRUE(stockPage->minuteChart()->isVisible());
        EXPECT_TRUE(stockPage->minuteChart()->range().has_value());
        EXPECT_EQ(st.detailList.size(), ticks);
    }

    // A sane quote after them is shown again and folded into the chart.
    ASSERT_NO_FATAL_FAILURE(push(12.5, 1000, 100));
    EXPECT_NE(stockPage->handicapView()->valueOf(QStringLiteral("最新"))->text(),
              QStringLiteral("--"));
    EXPECT_NE(QxStockGearMarket::priceText(stockPage->gearMarket()->bidPrices(), 1, 2),
              QStringLiteral("--"));
    EXPECT_EQ(st.minuteParam->minuteList.last().price, 12.5);
    EXPECT_TRUE(stockPage->minuteChart()->range().has_value());
    EXPECT_EQ(st.detailList.size(), ticks + 1);
}

// Levels no instrument can have (a negative one among them), and 0, no price the instrument
// trades at, and counts no market has, as the feed sends them and as the quote socket's
// decoding leaves them.
const double kStockPageUnknownLevels[] = { std::nan(""),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           1e308,
                                           -5,
                                           0 };
const qint64 kStockPageUnknownCounts[] = { -5, quote_bounds::kUnknownCount };

TEST_F(StockPageWiring, UnknownLevelsAndCountsReadDashesAndNeitherChartTakesThem)
{
    auto page = openMainWindow();
    StockPage *stockPage = nullptr;
    const auto stock = m_store.hsStockListMaps.values().first();
    ASSERT_NO_FATAL_FAILURE(openStockPage(*page, stock, &stockPage));
    StockLogic *logic = stockPage->logic();
    StockState &st = logic->state();

    // One traded quote with every level at `level`, the change and its rate at `level` too
    // (a change may be below zero) and every count at `count`, shown once the page took it.
    int second = 0;
    const auto push = [&](double level, qint64 count) {
        const QString time
            = QStringLiteral("2026-12-14 10:06:%1").arg(second++, 2, 10, QLatin1Char('0'));
        YsHqInfo q;
        q.set_contractno1(stock->innerCode.toStdString());
        q.set_tapidtstamp(time.toStdString());
        for (auto set : { &YsHqInfo::set_qlastprice, &YsHqInfo::set_qpreclosingprice,
                          &YsHqInfo::set_qopeningprice, &YsHqInfo::set_qhighprice,
                          &YsHqInfo::set_qlowprice, &YsHqInfo::set_qaverageprice,
                          &YsHqInfo::set_qlimitupprice, &YsHqInfo::set_qlimitdownprice,
                          &YsHqInfo::set_qchangevalue, &YsHqInfo::set_qchangerate })
            (q.*set)(level);
        q.set_qtotalqty(count);
        q.set_qlastqty(100);
        for (int i = 0; i < 5; ++i) {
            q.add_qbidprice(level);
            q.add_qaskprice(level);
            q.add_qbidqty(count);
            q.add_qaskqty(count);
        }
        m_quotes.sendQuote(q);
        ASSERT_TRUE(waitUntil([&] { return stock->quoteTime == time; })) << level;
        drainEvents();
        logic->flushUpdates();
        drainEvents();
    };
    const auto label = [&](const char *name) {
        return stockPage->findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    const auto figure = [&](const char *name) {
        return stockPage->handicapView()->valueOf(QString::fromUtf8(name))->text();
    };
    const auto newestTick = [&] {
        StockTickModel *ticks = stockPage->detailView()->model();
        return ticks->index(0).data(StockTickModel::PriceRole).toString();
    };
    const auto expectShown = [&](double level) {
        // A change of -5 or 0 is one.
        const QString change
            = quote_bounds::isPrice(level) ? QString::number(level, 'f', 2) : QStringLiteral("--");
        for (const char *name : { "headerPrice", "headPrice" })
            EXPECT_EQ(label(name), QStringLiteral("--")) << name;
        EXPECT_EQ(label("headerChange"), change);
        for (const char *name : { "最新", "昨收", "开盘", "最高", "最低", "当日均价", "成交量" })
            EXPECT_EQ(figure(name), QStringLiteral("--")) << name;
        EXPECT_EQ(figure("涨跌"), change);
        QxStockGearMarket *gear = stockPage->gearMarket();
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(QxStockGearMarket::priceText(gear->bidPrices(), i, 2), QStringLiteral("--"));
            EXPECT_EQ(QxStockGearMarket::priceText(gear->askPrices(), i, 2), QStringLiteral("--"));
            EXPECT_EQ(QxStockGearMarket::quantityText(stock->bidQtys, i), QStringLiteral("--"));
            EXPECT_EQ(QxStockGearMarket::quantityText(stock->askQtys, i), QStringLiteral("--"));
        }
        EXPECT_EQ(newestTick(), QStringLiteral("--"));
    };

    // The minute chart: neither its line nor its axis takes the unknown price.
    ASSERT_NO_FATAL_FAILURE(push(12.34, 1000));
    ASSERT_EQ(figure("成交量"), QStringLiteral("1,000.00"));
    const MinuteInfo sanePoint = st.minuteParam->minuteList.last();
    ASSERT_EQ(sanePoint.price, 12.34);
    ASSERT_TRUE(stockPage->minuteChart() && stockPage->minuteChart()->range());
    const ZkMinuteRange axis = *stockPage->minuteChart()->range();
    for (const double level : kStockPageUnknownLevels) {
        for (const qint64 count : kStockPageUnknownCounts) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", count " << count);
            ASSERT_NO_FATAL_FAILURE(push(level, count));
            expectShown(level);
            EXPECT_EQ(st.minuteParam->minuteList.last().price, 12.34);
            EXPECT_EQ(st.minuteParam->minuteList.last().avgPrice, sanePoint.avgPrice);
            ASSERT_TRUE(stockPage->minuteChart()->range());
            EXPECT_EQ(stockPage->minuteChart()->range()->minPrice, axis.minPrice);
            EXPECT_EQ(stockPage->minuteChart()->range()->maxPrice, axis.maxPrice);
        }
    }
    ASSERT_NO_FATAL_FAILURE(push(12.5, 2000));
    EXPECT_EQ(label("headerPrice"), QStringLiteral("12.50"));
    EXPECT_EQ(figure("最低"), QStringLiteral("12.50"));
    EXPECT_EQ(figure("成交量"), QStringLiteral("2,000.00"));
    EXPECT_EQ(newestTick(), QStringLiteral("12.50"));
    EXPECT_EQ(st.minuteParam->minuteList.last().price, 12.5);

    // The day's K-line: its live bar never takes the unknown low, high or close, and takes the
    // sane figures again without a reload.
    logic->changeKChartType(6);
    ASSERT_TRUE(waitUntil([&] {
        return st.kLineParam && stockPage->kLineChart() && stockPage->kLineChart()->isVisible();
    }));
    drainEvents();
    ASSERT_NO_FATAL_FAILURE(push(12.34, 1000));
    ZkKLineChart *chart = stockPage->kLineChart();
    const int requests = m_peer.requestCount(QStringLiteral("HqQueryApi/GetCurrentKline"));
    const KLineInfo saneBar = chart->paramInfo()->kLineList.last();
    ASSERT_EQ(saneBar.close, 12.34);
    for (const double level : kStockPageUnknownLevels) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(push(level, quote_bounds::kUnknownCount));
        expectShown(level);
        const KLineInfo &bar = chart->paramInfo()->kLineList.last();
        EXPECT_EQ(bar.low, saneBar.low);
        EXPECT_EQ(bar.high, saneBar.high);
        EXPECT_EQ(bar.close, 12.34);
        EXPECT_EQ(bar.time, saneBar.time);
    }
    ASSERT_NO_FATAL_FAILURE(push(12.5, 2000));
    const KLineInfo &bar = stockPage->kLineChart()->paramInfo()->kLineList.last();
    EXPECT_EQ(bar.close, 12.5);
    EXPECT_EQ(bar.low, std::min(saneBar.low, 12.5));
    EXPECT_EQ(bar.high, std::max(saneBar.high, 12.5));
    EXPECT_EQ(m_peer.requestCount(QStringLiteral("HqQueryApi/GetCurrentKline")), requests)
        << "no reload";
}

} // namespace
