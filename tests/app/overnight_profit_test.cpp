// Today's profit in the running terminal against the peer wired as the peer program wires it,
// across a night under a faked clock: the terminal logs in on an afternoon, is left running to
// the next trading day's open and reloads its orders, positions and assets when the server pushes
// that they changed: at its market's close for a day order that ended, at a new trading day's
// start for the rest. The 今日盈亏 of a position held from before (騰訊控股, and 贵州茅台, which
// the instrument list does not carry) is then (last − the quote's previous close) × the shares
// held, in the session state and in the positions tab; the account's 今日盈亏 is its positions' day
// moves in HKD, on the day the peer started and on the next, in the session state and in the mine
// tab's account panel.
#include <QElapsedTimer>
#include <QLabel>
#include <cmath>
#include <memory>
#include <ostream>

#include "kit/clock.h"
#include "market_feed.h"
#include "pages/main/rate.h"
#include "pages/trade/order_list/trade_order_list_model.h"
#include "pages/trade/order_list/trade_order_list_page.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "pages/trade/trade_logic.h"
#include "price_steps.h"
#include "services/protobuf/hq_msg.pb.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "terminal_session.h"
#include "trade_booking.h"
#include "trading_day.h"
#include "utils/common/app_tool.h"

namespace overnightprofit {

using testsupport::waitUntil;

const QString kTencent = QStringLiteral("00700_XHKG");
const QString kMoutai = QStringLiteral("600519_XSHG");

class OvernightProfit : public TerminalSession
{
protected:
    void SetUp() override
    {
        // A clock that runs, from an afternoon on.
        runFrom(afternoon());
        kit::Clock::setSource([this] { return m_from.addMSecs(m_since.elapsed()); });
        // The peer starts on that day.
        m_peer.state<peer::StateB>().today = m_from.date();
        TerminalSession::SetUp();
    }
    void beforeStart() override
    {
        // The market stands at the clock (no fixed demo day), and the peer is wired as the
        // peer program wires it.
        peer::StateA::setDemoDay(QDate());
        peer::wireQuotes(m_peer, *m_quote);
        m_trade->pushesAfterOrder = true;
        peer::wireTrading(m_peer, *m_trade);
    }
    void TearDown() override
    {
        TerminalSession::TearDown();
        kit::Clock::setSource({});
        testsupport::fixPeerDay();
    }

    // The moment the peer starts at: a Wednesday afternoon.
    virtual QDateTime afternoon() const
    {
        return QDateTime(QDate(2026, 12, 16), QTime(14, 0), Qt::LocalTime);
    }

    void runFrom(const QDateTime &moment)
    {
        m_from = moment;
        m_since.start();
    }

    static std::shared_ptr<StockPositionInfo> position(const QString &innerCode)
    {
        auto *main = kit::Registry::instance().find<MainLogic>();
        const auto *found = main ? main->state().positionList.find(innerCode) : nullptr;
        return found ? *found : nullptr;
    }
    static std::shared_ptr<StockPositionInfo> tencent() { return position(kTencent); }
    // The 今日盈亏 cell of an instrument (its code, as the tab shows it) in the positions tab.
    QString dayProfitCell(const QString &code) const
    {
        auto *page = mainPage()->findChild<TradePositionPage *>();
        const TradePositionTableModel *model = page ? page->model() : nullptr;
        for (int r = 0; model && r < model->rowCount(); ++r) {
            if (model->index(r, 1).data().toString() == code)
                return model->index(r, 8).data().toString();
        }
        return {};
    }

    QDateTime m_from;
    QElapsedTimer m_since;
};

TEST_F(OvernightProfit, APositionHeldFromBeforeTodayGainsTheMoveFromThePreviousClose)
{
    const struct
    {
        const char *name;
        QString innerCode;
        QString code; // as the positions tab shows it
    } held[] = {
        { "騰訊控股", kTencent, QStringLiteral("00700") },
        { "贵州茅台, not listed", kMoutai, QStringLiteral("600519") },
    };
    const peer::StateA &market = m_peer.state<peer::StateA>();
    goToRail(TradeLogic::kPage);
    // Wednesday: the positions carry Wednesday's previous close.
    QHash<QString, double> wednesday;
    for (const auto &h : held) {
        SCOPED_TRACE(h.name);
        ASSERT_TRUE(waitUntil([&] { return position(h.innerCode) != nullptr; }));
        ASSERT_GT(position(h.innerCode)->holdCount, 0);
        wednesday.insert(h.innerCode, position(h.innerCode)->lastprice);
    }
    EXPECT_DOUBLE_EQ(wednesday.value(kTencent), 385.4);

    // Thursday's open: the server tells the terminal on its own that a new day began, and each
    // position's previous close is the close of Wednesday.
    runFrom(QDateTime(QDate(2026, 12, 17), QTime(9, 40), Qt::LocalTime));
    for (const auto &h : held) {
        SCOPED_TRACE(h.name);
        ASSERT_TRUE(waitUntil([&] {
            return position(h.innerCode)
                && position(h.innerCode)->lastprice != wednesday.value(h.innerCode);
        })) << "the previous close rolled";
        const double preClose = position(h.innerCode)->lastprice;
        EXPECT_EQ(market.previousClose(h.innerCode), preClose);
        const QList<peer::SeriesBar> days = market.seriesOf(h.innerCode)->daily(1, 2);
        ASSERT_EQ(days.size(), 2);
        EXPECT_DOUBLE_EQ(preClose, peer::onStep(market.stepType(h.innerCode), days.at(1).close))
            << "Wednesday's close";
        const qint64 shares = position(h.innerCode)->holdCount;
        EXPECT_EQ(position(h.innerCode)->beginCount, shares);
        EXPECT_EQ(position(h.innerCode)->todaybuyvalue, 0);

        // A trade of Thursday.
        const YsHqInfo quote = m_quote->nextQuote(h.innerCode);
        ASSERT_DOUBLE_EQ(quote.qpreclosingprice(), preClose);
        m_quote->sendQuote(quote);
        ASSERT_TRUE(waitUntil([&] {
            return position(h.innerCode)
                && AppTool::doubleToDouble(3, position(h.innerCode)->currentPrice)
                == quote.qlastprice();
        }));
        const double expected = (quote.qlastprice() - preClose) * double(shares);
        EXPECT_NEAR(position(h.innerCode)->todayYk, expected, 1e-6);
        const QString shown
            = (expected > 0 ? QStringLiteral("+") : QString()) + AppTool::formatMoney(expected, 2);
        EXPECT_TRUE(waitUntil([&] { return dayProfitCell(h.code) == shown; }))
            << dayProfitCell(h.code).toStdString();
    }
}

// A day order left waiting in the 委托 tab ends at its market's close: the server pushes it, and
// the tab shows it 已撤 with no refresh from the user.
TEST_F(OvernightProfit, AWaitingOrderShowsCancelledOnceItsMarketCloses)
{
    goToRail(TradeLogic::kPage);
    auto *trade = kit::Registry::instance().find<TradeLogic>();
    ASSERT_TRUE(trade);
    trade->changeListType(1);
    trade->flushUpdates();
    TradeOrderListPage *tab = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        tab = mainPage()->findChild<TradeOrderListPage *>();
        return tab && tab->model()->rowCount() > 0;
    }));
    // The row of a Hong Kong order of the demo's still waiting on Wednesday afternoon.
    const auto rowOf = [&](qint64 orderNo) {
        const auto &rows = tab->logic()->state().showList;
        for (int r = 0; r < rows.size(); ++r) {
            if (rows.at(r)->orderNo == orderNo)
                return r;
        }
        return -1;
    };
    qint64 waiting = 0;
    for (const auto &row : tab->logic()->state().showList) {
        if (row->innerCode == kTencent && row->statusStr == QStringLiteral("已报"))
            waiting = row->orderNo;
    }
    ASSERT_NE(waiting, 0);
    const auto statusShown = [&] {
        const int r = rowOf(waiting);
        return r < 0 ? QString()
                     : tab->model()->index(r, TradeOrderListModel::Status).data().toString();
    };
    ASSERT_EQ(statusShown(), QStringLiteral("已报"));

    runFrom(QDateTime(QDate(2026, 12, 16), QTime(16, 0, 5), Qt::LocalTime));
    EXPECT_TRUE(waitUntil([&] { return statusShown() == QStringLiteral("已撤"); }))
        << statusShown().toStdString();
}

// A night the peer runs across: from an afternoon (14:00) to the next trading day's open (09:40).
struct Night
{
    const char *name;
    QDate afternoon;
    QDate nextOpen;
};
void PrintTo(const Night &night, std::ostream *os) { *os << night.name; }

class AccountDayProfit : public OvernightProfit, public ::testing::WithParamInterface<Night>
{
protected:
    QDateTime afternoon() const override
    {
        return QDateTime(GetParam().afternoon, QTime(14, 0), Qt::LocalTime);
    }

    static MainLogic *main() { return kit::Registry::instance().find<MainLogic>(); }
    // The day's moves of the positions in HKD, from each one's 今日盈亏 as the terminal works it
    // out, at the rate the terminal values the position with; the day's buys are paid at the
    // buying rate, at which their cost is booked. The fees of the day's deals (the account's deal
    // rows of each market's day under way), which the principal paid, come off, each at the rate
    // of its side.
    double positionsDayMove()
    {
        const RateMap &rates = main()->splashState().rateMaps;
        double sum = 0;
        peer::StateA &market = m_peer.state<peer::StateA>();
        const peer::DemoUser *user = market.userByEmail(QStringLiteral("demo@quorvex.test"));
        const peer::PeerAccount *account
            = user ? m_peer.state<peer::StateB>().seeded(user->id) : nullptr;
        for (const QJsonValue &v : account ? account->deals : QJsonArray()) {
            const QJsonObject deal = v.toObject();
            if (!peer::ofTheDayUnderWay(market, deal))
                continue;
            const QString code = deal.value("innerCode").toString();
            const int type = code.endsWith(QLatin1String("_XHKG"))
                ? 1
                : (code.endsWith(QLatin1String("_XNAS")) ? 2 : 3);
            sum -= deal.value("sxf").toDouble()
                * peer::StateB::demoRate(type, deal.value("tradeFlag").toInt() == 1);
        }
        for (const auto &[code, p] : main()->state().positionList) {
            const double buying = getBuyRate(p->type, rates);
            const double rate = p->openType == 1 ? getSellRate(p->type, rates) : buying;
            sum += p->todayYk * rate + p->todaybuyvalue * (rate - buying);
        }
        return sum;
    }
    // The account's 今日盈亏 as the mine tab's account panel shows it.
    QString shownAccountDay()
    {
        goToRail(kMineIndex);
        const auto *value = mainPage()->findChild<QLabel *>(QStringLiteral("value_0_10"));
        return value ? value->text() : QString();
    }
    static QString signedMoney(double value)
    {
        const QString text = AppTool::formatMoney(value, 2);
        return text == QLatin1String("0.00") ? text
                                             : (value > 0 ? QStringLiteral("+") : QString()) + text;
    }
    // The account's 今日盈亏 and its positions' day moves agree to the cent, and the account
    // panel shows them.
    void expectAccountDayIsThePositions()
    {
        const double moves = positionsDayMove();
        EXPECT_NEAR(main()->state().hkdUnitAsset->todayyk, moves, 0.005);
        EXPECT_TRUE(waitUntil([&] { return shownAccountDay() == signedMoney(moves); }))
            << shownAccountDay().toStdString() << " against " << moves;
    }
};

INSTANTIATE_TEST_SUITE_P(
    Nights, AccountDayProfit,
    ::testing::Values(Night { "WednesdayToThursday", QDate(2026, 12, 16), QDate(2026, 12, 17) },
                      Night { "FridayToMonday", QDate(2026, 12, 18), QDate(2026, 12, 21) }),
    [](const ::testing::TestParamInfo<Night> &info) { return std::string(info.param.name); });

TEST_P(AccountDayProfit, TheAccountsDayProfitIsItsPositionsDayMoves)
{
    // The day the peer started on: the positions carry the day's previous closes, and the
    // day's deals (some bought, some sold) are in their figures and in the account's.
    goToRail(TradeLogic::kPage);
    ASSERT_TRUE(waitUntil([] { return tencent() != nullptr; }));
    ASSERT_DOUBLE_EQ(tencent()->lastprice, *m_peer.state<peer::StateA>().previousClose(kTencent));
    expectAccountDayIsThePositions();

    // The next trading day's open: the server tells the terminal on its own that a new day
    // began, and the terminal reads its positions and assets again.
    const std::shared_ptr<UnitAssetInfo> before = main()->state().hkdUnitAsset;
    runFrom(QDateTime(GetParam().nextOpen, QTime(9, 40), Qt::LocalTime));
    const double preClose = *m_peer.state<peer::StateA>().previousClose(kTencent);
    ASSERT_TRUE(waitUntil([&] {
        return tencent() && tencent()->lastprice == preClose
            && main()->state().hkdUnitAsset != before;
    }));
    // Nothing but the quotes moved since the last close.
    for (const auto &[code, p] : main()->state().positionList) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(p->beginCount, p->holdCount);
        EXPECT_EQ(p->todaybuyvalue, 0);
    }
    expectAccountDayIsThePositions();

    // A trade of the new day.
    const YsHqInfo quote = m_quote->nextQuote(kTencent);
    m_quote->sendQuote(quote);
    ASSERT_TRUE(waitUntil([&] {
        return tencent()
            && AppTool::doubleToDouble(3, tencent()->currentPrice) == quote.qlastprice();
    }));
    expectAccountDayIsThePositions();
}

} // namespace overnightprofit
