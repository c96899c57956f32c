// The figures a trader acts on, in the main window as the terminal composes it, against the
// test peer's demo account: a short position's row agrees in sign and colour with its ratio
// and with the account's profit, today's figure counts today's sells, and the account strip
// keeps its figures on screen while they reload, quotes moving them meanwhile.
#include <QTest>

#include "kit/clock.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/trade/account/trade_account_page.h"
#include "pages/trade/account/trade_account_refresh.h"
#include "pages/trade/account/trade_account_show_page.h"
#include "pages/trade/account/trade_title_page.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "pages/trade/trade_page.h"
#include "peer_fault.h"
#include "services/bean/unit_asset_info.h"
#include "services/protobuf/hq_msg.pb.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_b.h"
#include "trade_booking.h"
#include "trade_page_fixture.h"
#include "widgets/keep_alive_page.h"
#include "widgets/qx_icon_button.h"
#include "utils/translation/messages.h"

namespace {

const QColor kRise = QColor::fromRgba(0xFFFB5B51);
const QColor kFall = QColor::fromRgba(0xFF27BB81);

class TradeFigures : public TradePageFixture
{
protected:
    static inline const QString kDeals = QStringLiteral("FinanceAppAPI/stock/queryStockDeal");

    void SetUp() override
    {
        TradePageFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Past the demo day, on the day the demo account was seeded: every market has closed at
        // the prices the demo account's figures below are worked out from (the peer values
        // holdings at the market's last price), and the account's deals are the day's.
        kit::Clock::fix(testsupport::demoSeedMoment());
        // The service answers in the session's language; the rows here are read in Chinese.
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        startTrade();
        showTradeInMain(m_window, m_page);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return positions() && positions()->model()->rowCount() == 5; }));
        ASSERT_TRUE(waitFor([&] { return cell("00939", 8) == bankDay(5.61); }))
            << cell("00939", 8).toStdString();
    }
    // Presses the account strip's refresh, its answer held back 600 ms, and waits until the load
    // was asked for; `assets` is the count of asset loads before it.
    void refreshStripSlowly(int &assets)
    {
        m_peer.injectFault(kAssets, PeerFault::delay(600), 1);
        assets = m_peer.requestCount(kAssets);
        QxIconButton *refresh = m_page->accountStrip()->titleBar()->refreshButton();
        ASSERT_TRUE(refresh);
        QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->rect().center());
        ASSERT_TRUE(waitFor([&] { return m_peer.requestCount(kAssets) > assets; }));
    }
    void TearDown() override
    {
        m_window.reset();
        TradePageFixture::TearDown();
    }

    // What the demo day's deals of `stockId` on `side` (1 buy, 2 sell) traded for, each at its
    // market's price at its time.
    double dealtValue(qint64 stockId, int side)
    {
        double value = 0;
        for (const QJsonValue &v : demoAccount().deals) {
            const QJsonObject deal = v.toObject();
            if (deal.value("stockId").toInteger() == stockId
                && deal.value("tradeFlag").toInt() == side)
                value += deal.value("tradePrice").toDouble()
                    * double(deal.value("tradeNums").toInteger());
        }
        return value;
    }
    static QString signedMoney(double v)
    {
        return (v > 0 ? QStringLiteral("+") : QString())
            + QLocale(QLocale::English).toString(v, 'f', 2);
    }
    // 00939's day at `last`: 10,000 held of 9,500 at the previous close of 5.52, with the day's
    // sale and buy.
    QString bankDay(double last)
    {
        return signedMoney(10000 * last - 9500 * 5.52 + dealtValue(10004, 2)
                           - dealtValue(10004, 1));
    }

    TradePositionPage *positions() const
    {
        auto *first = qobject_cast<KeepAlivePage *>(m_page->tabPages()->widget(0));
        return first ? qobject_cast<TradePositionPage *>(first->page()) : nullptr;
    }
    int rowOf(const QString &code) const
    {
        const TradePositionTableModel *model = positions()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 1).data().toString() == code)
                return r;
        return -1;
    }
    QString cell(const QString &code, int column) const
    {
        const int r = rowOf(code);
        return r < 0 ? QString() : positions()->model()->index(r, column).data().toString();
    }
    QColor colour(const QString &code, int column) const
    {
        return positions()
            ->model()
            ->index(rowOf(code), column)
            .data(Qt::ForegroundRole)
            .value<QColor>();
    }
    void quoteOf(const QString &innerCode, double price)
    {
        auto q = std::make_shared<YsHqInfo>();
        q->set_contractno1(innerCode.toStdString());
        q->set_qlastprice(price);
        eventbus().fire(EventMarket { q });
        settle(50);
        m_logic->flushUpdates();
        positions()->logic()->flushUpdates();
        kit::Registry::instance().find<MainLogic>()->flushUpdates();
    }
    QStringList strip() const
    {
        QStringList out;
        for (const TradeTitlePage *row :
             m_page->accountStrip()->assets()->findChildren<TradeTitlePage *>())
            out << row->value();
        return out;
    }

    std::unique_ptr<MainPage> m_window;
    TradePage *m_page = nullptr;
};

// The demo's short: 2,000 of 601963 at 8.100, previous close 7.86.
TEST_F(TradeFigures, AShortPositionsFiguresAgreeInSignAndColour)
{
    MainLogic *main = kit::Registry::instance().find<MainLogic>();
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitFor([&] { return main->state().hkdUnitAsset != nullptr; }));
    const QString code = QStringLiteral("601963");
    // Below its cost and its previous close: a gain on every figure.
    quoteOf(QStringLiteral("601963_XSHG"), 7.81);
    EXPECT_EQ(cell(code, 3), QStringLiteral("空"));
    EXPECT_EQ(cell(code, 7), QStringLiteral("+580.00"));
    EXPECT_EQ(cell(code, 8), QStringLiteral("+100.00"));
    EXPECT_EQ(cell(code, 9), QStringLiteral("3.58%"));
    EXPECT_EQ(colour(code, 7), kRise);
    EXPECT_EQ(colour(code, 8), kRise);
    const auto position = main->state().positionList.value(QStringLiteral("601963_XSHG"));
    ASSERT_TRUE(position);
    EXPECT_GT(position->hkdYk, 0);

    // The report's case: the last price rises to 8.46, above the cost: a loss everywhere,
    // and the account's live profit falls by the position's HKD loss.
    const double before = main->state().hkdUnitAsset->holdyk;
    const double hkdBefore = position->hkdYk;
    quoteOf(QStringLiteral("601963_XSHG"), 8.46);
    EXPECT_EQ(cell(code, 7), QStringLiteral("-720.00"));
    EXPECT_EQ(cell(code, 8), QStringLiteral("-1,200.00"));
    EXPECT_EQ(cell(code, 9), QStringLiteral("-4.44%"));
    EXPECT_EQ(colour(code, 7), kFall);
    EXPECT_EQ(colour(code, 8), kFall);
    EXPECT_LT(position->hkdYk, 0);
    EXPECT_NEAR(main->state().hkdUnitAsset->holdyk - before, position->hkdYk - hkdBefore, 1e-6);
    EXPECT_LT(main->state().hkdUnitAsset->holdyk, before);
}

// The demo's day: 1,000 of 00939 sold and 1,500 bought (10,000 held of 9,500 at the previous
// close of 5.52, last 5.61), and 10 AAPL bought and 10 sold (50 held, 50 at the close of 225.00,
// last 227.52), each deal at its market's price at its time.
TEST_F(TradeFigures, TodaysFigureCountsTheDaysSellsAndBuys)
{
    EXPECT_GE(m_peer.requestCount(kDeals), 1);
    const double bankSold = dealtValue(10004, 2);
    const double bankBought = dealtValue(10004, 1);
    // 1,000 and 1,500 at prices of a day that ranged about 5.5 to 5.8.
    EXPECT_GT(bankSold, 5400);
    EXPECT_LT(bankSold, 5900);
    EXPECT_GT(bankBought, 8100);
    EXPECT_LT(bankBought, 8850);
    // 56,100 − 52,440 + what was sold − what was bought: without the sale it would be negative.
    EXPECT_EQ(cell("00939", 8), bankDay(5.61));
    EXPECT_LT(56100 - 52440 - bankBought, 0);
    EXPECT_EQ(colour("00939", 8), kRise);
    // 11,376 − 11,250 + what was sold − what was bought.
    EXPECT_EQ(cell("AAPL", 8),
              signedMoney(11376 - 11250 + dealtValue(20001, 2) - dealtValue(20001, 1)));
    // A sale at a profit keeps the figure where the price left it.
    quoteOf(QStringLiteral("00939_XHKG"), 5.7);
    EXPECT_EQ(cell("00939", 8), bankDay(5.7));
}

// Selling through the trading socket: the sale under the bid fills at the bid, and the reload
// after the fill still counts it.
TEST_F(TradeFigures, ASaleOfTheDayNeverTurnsTodaysFigureNegative)
{
    peer::PeerAccount &account = demoAccount();
    const double seededSold = dealtValue(10004, 2);
    OmsTradeApi::OrderReq sale;
    sale.set_stockid(10004);
    sale.set_userid(account.uid);
    sale.set_orderqty(1000);
    sale.set_orderprice(0.01);
    sale.set_orderdirection(2);
    // The server fills only while the market trades: the sale is booked at 10:15 on the demo day.
    kit::Clock::fix(QDateTime(QDate(2026, 12, 14), QTime(10, 15), Qt::LocalTime));
    peer::bookOrder(stateA(), m_peer.state<peer::StateB>(), sale, 99001);
    kit::Clock::fix(testsupport::demoSeedMoment());
    ASSERT_EQ(account.orders.first().row.value("status").toString(), QStringLiteral("7"));
    const double fill = account.orders.first().row.value("avgPrice").toDouble();
    const int deals = m_peer.requestCount(kDeals);
    eventbus().fire(EventPositionRefresh {});
    ASSERT_TRUE(waitFor([&] { return m_peer.requestCount(kDeals) > deals; }));
    ASSERT_TRUE(waitFor([&] { return cell("00939", 4) == QStringLiteral("9,000"); }));
    settle();
    // 9,000 × 5.61 − 9,500 × 5.52 + the day's sales (the seeded 1,000 and the 1,000 at the
    // fill) − its buy: negative without this sale.
    EXPECT_NEAR(dealtValue(10004, 2) - seededSold, 1000 * fill, 1e-6);
    const double figure = 9000 * 5.61 - 9500 * 5.52 + dealtValue(10004, 2) - dealtValue(10004, 1);
    EXPECT_LT(figure - 1000 * fill, 0);
    ASSERT_GT(figure, 0);
    EXPECT_EQ(cell("00939", 8), "+" + QLocale(QLocale::English).toString(figure, 'f', 2));
}

// A reload of the account strip keeps the figures shown until the new ones arrive.
TEST_F(TradeFigures, TheAccountStripKeepsItsFiguresWhileTheyReload)
{
    ASSERT_TRUE(waitFor([&] { return strip().size() == 4 && !strip().contains("--"); }));
    const QStringList shown = strip();
    int assets = 0;
    refreshStripSlowly(assets);
    if (HasFatalFailure())
        return;
    // While the answer is on its way: the same figures, every turn of the event loop.
    for (int i = 0; i < 10; ++i) {
        testsupport::pause(30);
        testsupport::drainEvents();
        kit::Registry::instance().find<MainLogic>()->flushUpdates();
        EXPECT_EQ(strip(), shown) << i;
        EXPECT_TRUE(m_page->accountStrip()->assets()->isVisible()) << i;
    }
    answered(kAssets, assets + 1);
    settle(700);
    EXPECT_EQ(strip().size(), 4);
    EXPECT_FALSE(strip().contains("--"));
}

// The strip's reload with the quotes of the held positions and of the indexes still coming:
// each quote moves the figures in the block on screen, which never leaves it, and the answer
// lands in the same block.
TEST_F(TradeFigures, TheAccountStripStaysOnScreenWhileQuotesMoveItDuringAReload)
{
    MainLogic *main = kit::Registry::instance().find<MainLogic>();
    ASSERT_TRUE(waitFor([&] { return strip().size() == 4 && !strip().contains("--"); }));
    ASSERT_TRUE(waitFor([&] { return main->state().indexInfos.size() == 3; }));
    TradeAccountShowPage *block = m_page->accountStrip()->assets();
    const auto rows = block->findChildren<TradeTitlePage *>();
    const auto shownNow = [&] {
        const MainState &s = main->state();
        return QStringList {
            TradeAccountShowPage::figure(s.hkdUnitAsset.get(), &UnitAssetInfo::currentCash),
            TradeAccountShowPage::figure(s.hkdUnitAsset.get(), &UnitAssetInfo::fycash),
            TradeAccountShowPage::figure(s.cnhUnitAsset.get(), &UnitAssetInfo::currentCash),
            TradeAccountShowPage::figure(s.cnhUnitAsset.get(), &UnitAssetInfo::fycash),
        };
    };
    int assets = 0;
    refreshStripSlowly(assets);
    if (HasFatalFailure())
        return;
    const QString indexCode = main->state().indexInfos.at(0)->innerCode;
    for (int i = 0; i < 10; ++i) {
        // A quote as the socket hands it over, and the redraw it asks for.
        YsHqInfo held;
        held.set_contractno1("00939_XHKG");
        held.set_qlastprice(5.0 + i * 0.01);
        main->onQuote(held);
        YsHqInfo index;
        index.set_contractno1(indexCode.toStdString());
        index.set_qlastprice(3000.0 + i);
        main->onQuote(index);
        main->flushUpdates();
        EXPECT_EQ(m_page->accountStrip()->assets(), block) << i;
        EXPECT_TRUE(block->isVisible()) << i;
        for (const TradeTitlePage *row : rows)
            EXPECT_TRUE(row->isVisible()) << i;
        EXPECT_EQ(strip(), shownNow()) << i;
        testsupport::pause(30);
        testsupport::drainEvents();
    }
    answered(kAssets, assets + 1);
    settle(200);
    EXPECT_EQ(m_page->accountStrip()->assets(), block);
    EXPECT_EQ(strip(), shownNow());
    EXPECT_FALSE(strip().contains("--"));
}

} // namespace
