// Quotes carrying figures no instrument can have, sent by the peer over the running terminal's
// quote socket (a level that is not finite, past every price or below zero, a price the
// instrument trades at of 0, which is none, and a count that is negative or unknown; also pushed
// through the peer's control route as a faulty feed's) and in its snapshots (counts past any
// market). The market row and both watch lists read "--" for them, cell by cell alike; the held
// position keeps its last good price for its value and profit, and neither the account panel nor
// the docked form's can-buy count is computed from the unknown one; the trade page's head reads
// "--" and its minute chart keeps its points. Sane quotes after them show their figures again
// everywhere. A quote leaves the figures it lacks as they stood: the lists' and the stock page's
// volume, limits and time; the order form that holds an instrument takes only the figures it
// shows.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <cmath>
#include <limits>

#include "kline_chart/zk_minute_line_chart.h"
#include "market_feed.h"
#include "pages/market/market_logic.h"
#include "pages/market/market_page.h"
#include "pages/mine/my_account_for_page.h"
#include "pages/mine/my_account_page.h"
#include "pages/mine/my_title_show_page.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_page.h"
#include "pages/stock/qx_stock_handicap_view.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"
#include "pages/trade/trade_page.h"
#include "services/bean/quote_bounds.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/hq_msg.pb.h"
#include "peer_http.h"
#include "peer_reply.h"
#include "peer_request.h"
#include "state_a.h"
#include "terminal_session.h"
#include "widgets/painted_table.h"

namespace unknownquotefigures {

using testsupport::drainEvents;
using testsupport::waitUntil;

const QString kPufa = QStringLiteral("600000_XSHG");
const QString kTencent = QStringLiteral("00700_XHKG");
const double kInf = std::numeric_limits<double>::infinity();

// Levels no instrument can have, as the feed sends them and as the decoding leaves them.
const double kBadLevels[] = { std::nan(""), kInf, -kInf, 1e308, -5 };
// Prices the instrument trades at (last, open, high, low, previous close) that are unknown: the
// levels above, and 0, which is no price.
const double kNoPrices[] = { std::nan(""), kInf, -kInf, 1e308, -5, 0 };
// Counts no market has, as the decoding leaves them (a negative count, the unknown count).
const qint64 kBadCounts[] = { -5, quote_bounds::kUnknownCount };

class UnknownQuoteFigures : public TerminalSession
{
protected:
    // The peer's quote routes as the peer program has them; its stream is not started, so only
    // the quotes a test sends or pushes reach the terminal.
    void beforeStart() override { peer::wireQuotes(m_peer, *m_quote); }

    static MainLogic *main() { return kit::Registry::instance().find<MainLogic>(); }

    static YsHqInfo quoteOf(const QString &code)
    {
        YsHqInfo q;
        q.set_contractno1(code.toStdString());
        return q;
    }
    // Sends `q` over the quote socket, and waits until the terminal has handled it.
    void sendAndSettle(const YsHqInfo &q)
    {
        m_quote->sendQuote(q);
        settle();
    }
    // Has the peer push one quote through its control route, as a faulty feed's, and waits
    // until the terminal has handled it.
    void pushAndSettle(const QJsonObject &body)
    {
        const QJsonObject answer = testsupport::peerPost(m_peer, "PeerControl/pushQuote", body);
        ASSERT_EQ(answer.value(QStringLiteral("code")).toString(), QStringLiteral("0"))
            << QJsonDocument(body).toJson().toStdString();
        settle();
    }
    // Sends a quote of the first index at a price of its own: once the index shows that
    // price, the terminal has handled every quote sent before it (the socket keeps their
    // order).
    void settle()
    {
        const auto index = main()->state().indexInfos.first();
        const double marker = 3000 + ++m_marker;
        YsHqInfo after;
        after.set_contractno1(index->innerCode.toStdString());
        after.set_qlastprice(marker);
        m_quote->sendQuote(after);
        ASSERT_TRUE(waitUntil([&] { return index->lastPrice == marker; })) << marker;
        drainEvents();
        for (kit::Logic *logic : std::initializer_list<kit::Logic *> {
                 main(), kit::Registry::instance().find<MarketLogic>(),
                 kit::Registry::instance().find<OptionalLogic>(),
                 kit::Registry::instance().find<TradeLogic>() })
            if (logic)
                logic->flushUpdates();
        drainEvents();
    }

    int m_marker = 0;
};

// The market page and the watch-list page with 600000 in both, every load answered, the
// market page in front.
class ListsOfTheTerminal : public UnknownQuoteFigures
{
protected:
    void SetUp() override
    {
        UnknownQuoteFigures::SetUp();
        if (HasFatalFailure())
            return;
        goToRail(1);
        m_watch = kit::Registry::instance().find<OptionalLogic>();
        ASSERT_TRUE(m_watch);
        ASSERT_TRUE(waitUntil([&] { return m_watch->state().stockListMaps.contains(kPufa); }));
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        goToRail(0);
        m_market = kit::Registry::instance().find<MarketLogic>();
        ASSERT_TRUE(m_market);
        ASSERT_TRUE(waitUntil([&] { return m_quote->subscribed().contains(kPufa); }));
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        m_marketPage = mainPage()->findChild<MarketPage *>();
        m_watchPage = mainPage()->findChild<OptionalPage *>();
        ASSERT_TRUE(m_marketPage && m_watchPage);
    }

    // What the market table shows in `column` of 600000's row.
    QString marketCell(int column) const
    {
        const qsizetype row = m_market->state().stockListMaps.indexOf(kPufa);
        return m_marketPage->table()->model()->index(int(row), column).data().toString();
    }
    // What the watch-list page shows in `column` of 600000's row.
    QString watchCell(int column) const
    {
        const QList<OptionalRow> &rows = m_watch->state().stockList;
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i]->innerCode == kPufa)
                return m_watchPage->table()->model()->index(i, column).data().toString();
        return QStringLiteral("(no row)");
    }
    // The compact watch-list panel's price and change of 600000.
    QStringList panelFigures() const
    {
        for (const OptionalRow &row : m_watch->state().stockAllListMaps)
            if (row->innerCode == kPufa)
                return { OptionalListView::priceText(*row), OptionalListView::changeText(*row) };
        return {};
    }

    OptionalLogic *m_watch = nullptr;
    MarketLogic *m_market = nullptr;
    MarketPage *m_marketPage = nullptr;
    OptionalPage *m_watchPage = nullptr;
};

// Every level of `q` at `level` (the five book levels too), every count at `count`.
void setLevels(YsHqInfo &q, double level, qint64 count)
{
    for (auto set :
         { &YsHqInfo::set_qlastprice, &YsHqInfo::set_qpreclosingprice, &YsHqInfo::set_qopeningprice,
           &YsHqInfo::set_qhighprice, &YsHqInfo::set_qlowprice, &YsHqInfo::set_qlimitupprice,
           &YsHqInfo::set_qlimitdownprice })
        (q.*set)(level);
    q.set_qtotalqty(count);
    for (int i = 0; i < 5; ++i) {
        q.add_qbidprice(level);
        q.add_qaskprice(level);
        q.add_qbidqty(count);
        q.add_qaskqty(count);
    }
}

// A sane quote of 600000 and the texts both lists show for it, columns 3 to 16.
YsHqInfo saneQuote(YsHqInfo q)
{
    q.set_qlastprice(10.6);
    q.set_qchangevalue(0.2);
    q.set_qchangerate(1.92);
    q.set_qpreclosingprice(10.4);
    q.set_qopeningprice(10.45);
    q.set_qhighprice(10.7);
    q.set_qlowprice(10.3);
    q.set_qlimitupprice(11.44);
    q.set_qlimitdownprice(9.36);
    q.set_qtotalqty(123456);
    q.add_qbidprice(10.59);
    q.add_qbidqty(1200);
    q.add_qaskprice(10.61);
    q.add_qaskqty(800);
    return q;
}
const QStringList kSaneTexts { "10.60",   "+0.20", "+1.92%", "10.59", "1,200", "10.61", "800",
                               "12.35万", "10.40", "10.45",  "10.70", "10.30", "11.44", "9.36" };

TEST_F(ListsOfTheTerminal, UnknownLevelsAndCountsReadDashesInBothListsAlikeUntilSaneQuotesReturn)
{
    const auto expectSane = [&] {
        for (int column = 3; column <= 16; ++column) {
            EXPECT_EQ(marketCell(column), kSaneTexts[column - 3]) << "market, column " << column;
            EXPECT_EQ(watchCell(column), kSaneTexts[column - 3]) << "watch list, column " << column;
        }
        EXPECT_EQ(panelFigures(), QStringList({ "10.60", "+1.92%" }));
    };
    ASSERT_NO_FATAL_FAILURE(sendAndSettle(saneQuote(quoteOf(kPufa))));
    expectSane();

    for (const double level : kBadLevels) {
        for (const qint64 count : kBadCounts) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", count " << count);
            YsHqInfo q = quoteOf(kPufa);
            setLevels(q, level, count);
            // A change may be negative; only one past the bounds is unknown.
            q.set_qchangevalue(level);
            q.set_qchangerate(level);
            ASSERT_NO_FATAL_FAILURE(sendAndSettle(q));
            const bool change = quote_bounds::isPrice(level);
            for (int column = 3; column <= 16; ++column) {
                const QString market = marketCell(column);
                EXPECT_EQ(market, watchCell(column)) << "the lists agree in column " << column;
                if (column == 4)
                    EXPECT_EQ(market, change ? QStringLiteral("-5.00") : QStringLiteral("--"));
                else if (column == 5)
                    EXPECT_EQ(market, change ? QStringLiteral("-5.00%") : QStringLiteral("--"));
                else
                    EXPECT_EQ(market, QStringLiteral("--")) << "column " << column;
            }
            EXPECT_EQ(
                panelFigures(),
                QStringList({ "--", change ? QStringLiteral("-5.00%") : QStringLiteral("--%") }));
            ASSERT_NO_FATAL_FAILURE(sendAndSettle(saneQuote(quoteOf(kPufa))));
            expectSane();
        }
    }
}

TEST_F(ListsOfTheTerminal, AnUnknownLimitOrBidPriceReadsTheSameInBothLists)
{
    ASSERT_NO_FATAL_FAILURE(sendAndSettle(saneQuote(quoteOf(kPufa))));
    ASSERT_EQ(watchCell(15), QStringLiteral("11.44"));
    for (const double level : kBadLevels) {
        SCOPED_TRACE(level);
        // Only the limit-up price and the best bid's price are unknown.
        YsHqInfo q = saneQuote(quoteOf(kPufa));
        q.set_qlimitupprice(level);
        q.set_qbidprice(0, level);
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(q));
        for (int column : { 6, 7, 15 })
            EXPECT_EQ(marketCell(column), watchCell(column)) << "column " << column;
        EXPECT_EQ(marketCell(15), QStringLiteral("--")) << "no earlier limit stays";
        EXPECT_EQ(marketCell(6), QStringLiteral("--"));
        EXPECT_EQ(marketCell(7), QStringLiteral("1,200")) << "the quantity is known";
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(saneQuote(quoteOf(kPufa))));
        EXPECT_EQ(marketCell(15), QStringLiteral("11.44"));
        EXPECT_EQ(watchCell(15), QStringLiteral("11.44"));
    }
}

TEST_F(ListsOfTheTerminal, SnapshotCountsNoMarketHasReadDashesInBothLists)
{
    // The market-data service's snapshots, 600000's counts replaced by `count`.
    const auto snapshotsWith = [this](qint64 count) {
        testsupport::routeSnapshots(m_peer, [count](QJsonObject &row) {
            if (row.value(QStringLiteral("ContractNo1")).toString() != kPufa)
                return;
            const QJsonArray counts(
                { double(count), double(count), double(count), double(count), double(count) });
            row.insert(QStringLiteral("QTotalQty"), double(count));
            row.insert(QStringLiteral("QBidQty"), counts);
            row.insert(QStringLiteral("QAskQty"), counts);
        });
    };
    // Both pages shown again: each loads its snapshot.
    const auto reloadBoth = [&] {
        goToRail(1);
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        goToRail(0);
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        m_watch->flushUpdates();
        m_market->flushUpdates();
    };
    const qint64 counts[] = { 9'000'000'000'000'000'000, 2'000'000'000'000'000, -5 };
    for (const qint64 count : counts) {
        SCOPED_TRACE(count);
        snapshotsWith(1200);
        ASSERT_NO_FATAL_FAILURE(reloadBoth());
        ASSERT_EQ(marketCell(7), QStringLiteral("1,200"));
        ASSERT_EQ(watchCell(10), QStringLiteral("1,200"));
        snapshotsWith(count);
        ASSERT_NO_FATAL_FAILURE(reloadBoth());
        for (int column : { 7, 9, 10 }) {
            EXPECT_EQ(marketCell(column), QStringLiteral("--")) << "market, column " << column;
            EXPECT_EQ(watchCell(column), QStringLiteral("--")) << "watch list, column " << column;
        }
    }
}

// A price the instrument trades at of 0 is none, pushed by the peer as a faulty feed's: in a
// whole quote (every price, the change and the book's prices 0, book quantities 100, no volume,
// limits or time) and as one field of the quote as the stream stands. Both lists read "--" for
// it; a change of 0 is one, and a book level's price of 0 is an empty level, each list showing
// it as before.
TEST_F(ListsOfTheTerminal, APriceOfZeroReadsDashesInBothListsAlike)
{
    // Columns 3 to 16 after the whole quote; the volume and the limits it lacks stay.
    const QStringList market { "--",      "0.00", "0.00%", "--", "--", "--",    "--",
                               "12.35万", "--",   "--",    "--", "--", "11.44", "9.36" };
    const QStringList watch { "--",      "0.00", "0.00%", "0.00", "100", "0.00",  "100",
                              "12.35万", "--",   "--",    "--",   "--",  "11.44", "9.36" };
    ASSERT_NO_FATAL_FAILURE(sendAndSettle(saneQuote(quoteOf(kPufa))));
    ASSERT_NO_FATAL_FAILURE(pushAndSettle({ { "code", kPufa }, { "value", "0" } }));
    for (int column = 3; column <= 16; ++column) {
        EXPECT_EQ(marketCell(column), market[column - 3]) << "market, column " << column;
        EXPECT_EQ(watchCell(column), watch[column - 3]) << "watch list, column " << column;
    }
    EXPECT_EQ(panelFigures(), QStringList({ "--", "0.00%" }));

    const std::pair<const char *, int> fields[]
        = { { "last", 3 }, { "preClose", 11 }, { "open", 12 }, { "high", 13 }, { "low", 14 } };
    for (const auto &[field, column] : fields) {
        SCOPED_TRACE(field);
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(saneQuote(quoteOf(kPufa))));
        ASSERT_NO_FATAL_FAILURE(pushAndSettle(
            { { "code", kPufa }, { "field", QLatin1String(field) }, { "value", "0" } }));
        EXPECT_EQ(marketCell(column), QStringLiteral("--"));
        EXPECT_EQ(watchCell(column), QStringLiteral("--"));
        if (column == 3) {
            EXPECT_EQ(panelFigures().value(0), QStringLiteral("--"));
        }
    }

    ASSERT_NO_FATAL_FAILURE(sendAndSettle(saneQuote(quoteOf(kPufa))));
    for (int column = 3; column <= 16; ++column) {
        EXPECT_EQ(marketCell(column), kSaneTexts[column - 3]) << "market, column " << column;
        EXPECT_EQ(watchCell(column), kSaneTexts[column - 3]) << "watch list, column " << column;
    }
}

// The peer's whole quote carries every price but no volume, limits or time: both lists and the
// stock page, which shows the watch list's row, keep those as they stood.
TEST_F(ListsOfTheTerminal, AQuoteLeavesTheFiguresItLacksAsTheyStood)
{
    YsHqInfo sane = saneQuote(quoteOf(kPufa));
    sane.set_tapidtstamp("2026-12-14 10:05:00");
    const char *const values[] = { "10.55", "0" };
    for (const char *value : values) {
        SCOPED_TRACE(value);
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(sane));
        ASSERT_NO_FATAL_FAILURE(pushAndSettle({ { "code", kPufa }, { "value", value } }));
        for (int column : { 10, 15, 16 }) {
            EXPECT_EQ(marketCell(column), kSaneTexts[column - 3]) << "market, column " << column;
            EXPECT_EQ(watchCell(column), kSaneTexts[column - 3]) << "watch list, column " << column;
        }
        EXPECT_EQ(marketCell(18), QStringLiteral("2026-12-14 10:05:00"));
    }

    // The stock page, opened from the watch list's row.
    OptionalRow row;
    for (const OptionalRow &r : m_watch->state().stockList)
        if (r->innerCode == kPufa)
            row = r;
    ASSERT_TRUE(row);
    m_watch->onStockDoubleClick(row);
    StockPage *stockPage = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        stockPage = mainPage()->findChild<StockPage *>();
        return stockPage && stockPage->logic()->state().stockInfo == row
            && m_quote->subscribed().contains(kPufa);
    }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    const auto volume = [&] {
        stockPage->logic()->flushUpdates();
        drainEvents();
        return stockPage->handicapView()->valueOf(QStringLiteral("成交量"))->text();
    };
    for (const char *value : values) {
        SCOPED_TRACE(value);
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(sane));
        const QString before = volume();
        ASSERT_EQ(before, QStringLiteral("12.35万"));
        ASSERT_NO_FATAL_FAILURE(pushAndSettle({ { "code", kPufa }, { "value", value } }));
        EXPECT_EQ(volume(), before);
        EXPECT_EQ(watchCell(10), kSaneTexts[7]);
    }
}

// 00700's row on the trade page's positions tab and the mine tab's account panel.
class BooksOfTheTerminal : public UnknownQuoteFigures
{
protected:
    // Columns of the positions tab: 现价, 持仓盈亏, 持仓市值.
    static constexpr int kPriceColumn = 6;
    static constexpr int kProfitColumn = 7;
    static constexpr int kValueColumn = 11;

    QStringList positionRow()
    {
        auto *page = mainPage()->findChild<TradePositionPage *>();
        if (!page)
            return { "(no positions tab)" };
        QAbstractItemModel *model = page->table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 1).data().toString() != QStringLiteral("00700"))
                continue;
            QStringList out;
            for (int column : { kPriceColumn, kProfitColumn, kValueColumn })
                out << model->index(row, column).data().toString();
            return out;
        }
        return { "(no row)" };
    }
    // 当前本金 on the card, and 当前本金, 可用本金, 持仓市值 and 持仓盈亏 of the HKD figures.
    QStringList accountPanel()
    {
        auto *account = mainPage()->findChild<MyAccountPage *>();
        if (!account)
            return { "(no panel)" };
        QStringList out { account->userCard()->principalLabel()->text() };
        for (int kind : { 0, 1, 5, 9 })
            out << account->assets()->valueLabel(0, kind)->text();
        return out;
    }
};

TEST_F(BooksOfTheTerminal,
       APositionKeepsItsLastGoodPriceAndTheAccountIsNeverComputedFromAnUnknownOne)
{
    MainState &session = main()->state();
    ASSERT_TRUE(waitUntil([&] { return session.positionList.value(kTencent) != nullptr; }));
    // The positions tab made once; the account panel in front from then on (a page shown
    // again reloads what it shows, and only a panel in front is redrawn).
    goToRail(3);
    ASSERT_TRUE(waitUntil([&] { return positionRow().size() == 3; }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    // 00700 in the docked order form, as a row of the positions or the watch-list panel
    // chooses it: its can-buy count follows the account's funds.
    auto *trade = kit::Registry::instance().find<TradeLogic>();
    auto *buy = kit::Registry::instance().find<TradeNewBuyLogic>();
    ASSERT_TRUE(trade && buy);
    trade->clickOptionList(kTencent);
    ASSERT_TRUE(waitUntil(
        [&] { return buy->state().stockInfo && buy->state().stockInfo->innerCode == kTencent; }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    goToRail(kMineIndex);
    ASSERT_TRUE(waitUntil([&] { return mainPage()->findChild<MyAccountPage *>(); }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    const auto position = session.positionList.value(kTencent);
    ASSERT_TRUE(position);

    YsHqInfo sane = quoteOf(kTencent);
    sane.set_qlastprice(390.2);
    ASSERT_NO_FATAL_FAILURE(sendAndSettle(sane));
    ASSERT_EQ(position->currentPrice, 390.2);
    const QStringList row = positionRow();
    ASSERT_EQ(row.value(0), QStringLiteral("390.200"));
    const double principal = session.hkdUnitAsset->currentCash;
    const double available = session.hkdUnitAsset->fycash;
    const QStringList panel = accountPanel();
    ASSERT_EQ(panel.size(), 5);
    ASSERT_FALSE(panel.contains(QStringLiteral("--")));
    const qint64 canBuy = buy->state().canBuyCount;
    ASSERT_GT(canBuy, 0);
    const auto expectKept = [&] {
        EXPECT_EQ(position->currentPrice, 390.2);
        EXPECT_EQ(positionRow(), row);
        EXPECT_EQ(session.hkdUnitAsset->currentCash, principal);
        EXPECT_EQ(session.hkdUnitAsset->fycash, available);
        EXPECT_EQ(accountPanel(), panel);
        EXPECT_EQ(buy->state().canBuyCount, canBuy);
    };

    for (const double level : kNoPrices) {
        SCOPED_TRACE(level);
        YsHqInfo q = quoteOf(kTencent);
        setLevels(q, level, quote_bounds::kUnknownCount);
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(q));
        expectKept();
    }
    // The peer's faulty feed: a whole quote of 0, and a last price of 0 in the quote as the
    // stream stands.
    for (const QJsonObject &push :
         { QJsonObject { { "code", kTencent }, { "value", "0" } },
           QJsonObject { { "code", kTencent }, { "field", "last" }, { "value", "0" } } }) {
        SCOPED_TRACE(QJsonDocument(push).toJson().toStdString());
        ASSERT_NO_FATAL_FAILURE(pushAndSettle(push));
        expectKept();
    }

    // A sane price moves them all again.
    YsHqInfo after = quoteOf(kTencent);
    after.set_qlastprice(395.0);
    ASSERT_NO_FATAL_FAILURE(sendAndSettle(after));
    EXPECT_EQ(position->currentPrice, 395.0);
    const QStringList moved = positionRow();
    EXPECT_EQ(moved.value(0), QStringLiteral("395.000"));
    EXPECT_NE(moved.value(1), row.value(1));
    EXPECT_NE(moved.value(2), row.value(2));
    EXPECT_NE(session.hkdUnitAsset->currentCash, principal);
    const QStringList panelMoved = accountPanel();
    for (int i : { 0, 1, 2, 3, 4 })
        EXPECT_NE(panelMoved.value(i), panel.value(i)) << i;
}

TEST_F(UnknownQuoteFigures, TheTradePageHeadReadsDashesForUnknownFiguresAndSaneOnesAgain)
{
    goToRail(3);
    auto *trade = kit::Registry::instance().find<TradeLogic>();
    ASSERT_TRUE(trade);
    // As a row of its positions or watch-list panel chooses it.
    trade->clickOptionList(kTencent);
    ASSERT_TRUE(waitUntil([&] {
        return trade->state().stockInfo && trade->state().stockInfo->innerCode == kTencent
            && m_quote->subscribed().contains(kTencent);
    }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    auto *head
        = mainPage()->findChild<TradePage *>()->findChild<QWidget *>(QStringLiteral("chartHead"));
    ASSERT_TRUE(head);
    const auto shown = [&] {
        QStringList out;
        for (const char *name : { "price", "change", "rate" })
            out << head->findChild<QLabel *>(QString::fromLatin1(name))->text();
        return out;
    };
    const auto sane = [&](double price) {
        YsHqInfo q = quoteOf(kTencent);
        q.set_qlastprice(price);
        q.set_qchangevalue(1.2);
        q.set_qchangerate(0.31);
        return q;
    };
    // The minute chart, whose last point the quotes of the day's last minute move.
    ASSERT_TRUE(waitUntil([&] { return trade->state().minuteChartParamInfo.has_value(); }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    trade->flushUpdates();
    drainEvents();
    auto *chart = mainPage()->findChild<TradePage *>()->findChild<ZkMinuteLineChart *>(
        QStringLiteral("minuteChart"));
    ASSERT_TRUE(chart);
    const auto lastPoint = [&] { return trade->state().minuteChartParamInfo->minuteList.last(); };
    ASSERT_NO_FATAL_FAILURE(sendAndSettle(sane(390.2)));
    EXPECT_EQ(shown(), QStringList({ "390.200", "1.200", "0.31%" }));
    ASSERT_EQ(lastPoint().price, 390.2);

    for (const double level : kNoPrices) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(chart->range());
        const ZkMinuteRange axis = *chart->range();
        YsHqInfo q = quoteOf(kTencent);
        q.set_qlastprice(level);
        q.set_qchangevalue(level);
        q.set_qchangerate(level);
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(q));
        // A change of -5 or 0 is one.
        const bool change = quote_bounds::isPrice(level);
        EXPECT_EQ(shown(),
                  QStringList({ "--", change ? QString::number(level, 'f', 3) : "--",
                                (change ? QString::number(level) : "--") + QLatin1Char('%') }));
        EXPECT_EQ(lastPoint().price, 390.2);
        ASSERT_TRUE(chart->range());
        EXPECT_EQ(chart->range()->minPrice, axis.minPrice);
        EXPECT_EQ(chart->range()->maxPrice, axis.maxPrice);
        // Only the change is unknown.
        YsHqInfo partly = sane(390.4);
        partly.set_qchangevalue(std::nan(""));
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(partly));
        EXPECT_EQ(shown(), QStringList({ "390.400", "--", "0.31%" }));
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(sane(390.2)));
        EXPECT_EQ(shown(), QStringList({ "390.200", "1.200", "0.31%" }));
    }

    // The peer's faulty feed: a whole quote of 0, and a last price of 0 in the quote as the
    // stream stands.
    for (const QJsonObject &push :
         { QJsonObject { { "code", kTencent }, { "value", "0" } },
           QJsonObject { { "code", kTencent }, { "field", "last" }, { "value", "0" } } }) {
        SCOPED_TRACE(QJsonDocument(push).toJson().toStdString());
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(sane(390.2)));
        ASSERT_NO_FATAL_FAILURE(pushAndSettle(push));
        EXPECT_EQ(shown().value(0), QStringLiteral("--"));
        EXPECT_EQ(lastPoint().price, 390.2);
    }
}

TEST_F(UnknownQuoteFigures, TheOrderFormLeavesTheStockPageTheFiguresAQuoteLacks)
{
    // 00700 in the trade page's docked form, as a row of its positions or watch-list panel
    // chooses it, and then on the stock page from the title bar's search: both hold the
    // reference store's one instrument.
    goToRail(3);
    auto *trade = kit::Registry::instance().find<TradeLogic>();
    ASSERT_TRUE(trade);
    trade->clickOptionList(kTencent);
    auto *buy = kit::Registry::instance().find<TradeNewBuyLogic>();
    ASSERT_TRUE(buy);
    ASSERT_TRUE(waitUntil(
        [&] { return buy->state().stockInfo && buy->state().stockInfo->innerCode == kTencent; }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    const std::shared_ptr<StockInfo> stock = main()->splashState().stockListMaps.value(kTencent);
    ASSERT_EQ(buy->state().stockInfo, stock);
    auto *market = kit::Registry::instance().find<MarketLogic>();
    ASSERT_TRUE(market);
    market->onStockDoubleClick(stock);
    auto *stockPage = mainPage()->findChild<StockPage *>();
    ASSERT_TRUE(stockPage);
    ASSERT_TRUE(waitUntil([&] {
        return stockPage->logic()->state().stockInfo == stock
            && m_quote->subscribed().contains(kTencent);
    }));
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    const auto figures = [&] {
        stockPage->logic()->flushUpdates();
        testsupport::drainEvents();
        QStringList out;
        for (const char *name : { "成交量", "开盘", "最高", "最低" })
            out << stockPage->handicapView()->valueOf(QString::fromUtf8(name))->text();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    const std::string before = figures();
    ASSERT_EQ(before.find("--"), std::string::npos) << before;
    const std::string time = stock->quoteTime.toStdString();
    ASSERT_FALSE(time.empty());

    // Quotes that carry no volume, open, high, low or time: the faulty feed's (every price
    // unknown) and one of a new last price only.
    for (const double level : { std::nan(""), kInf, 1e308, -5.0, 390.4 }) {
        SCOPED_TRACE(level);
        YsHqInfo q = quoteOf(kTencent);
        q.set_qlastprice(level);
        q.set_qpreclosingprice(level);
        q.set_qchangevalue(level);
        q.add_qbidprice(level);
        q.add_qbidqty(100);
        ASSERT_NO_FATAL_FAILURE(sendAndSettle(q));
        EXPECT_EQ(figures(), before);
        EXPECT_EQ(stockPage->handicapView()->valueOf(QStringLiteral("最新"))->text().toStdString(),
                  quote_bounds::isLevel(level) ? "390.400" : "--");
        EXPECT_EQ(stock->quoteTime.toStdString(), time);
    }
}

} // namespace unknownquotefigures
