// Today's profit of a position held from before today, in the running terminal against the peer
// wired as the peer program wires it, across a night under a faked clock: the terminal logs in
// on Wednesday afternoon, is left running to Thursday's open, reloads its positions when the
// server pushes that they changed, and its 今日盈亏 of 騰訊控股 is then (last − the quote's
// previous close) × the shares held, in the session state and in the positions tab.
#include <QElapsedTimer>
#include <cmath>
#include <memory>

#include "kit/clock.h"
#include "market_feed.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "pages/trade/trade_logic.h"
#include "services/protobuf/hq_msg.pb.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "terminal_session.h"
#include "trade_booking.h"
#include "utils/common/app_tool.h"

namespace overnightprofit {

using testsupport::waitUntil;

const QString kTencent = QStringLiteral("00700_XHKG");

class OvernightProfit : public TerminalSession
{
protected:
    void SetUp() override
    {
        // A clock that runs, from Wednesday afternoon on.
        runFrom(QDateTime(QDate(2026, 12, 16), QTime(14, 0), Qt::LocalTime));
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

    void runFrom(const QDateTime &moment)
    {
        m_from = moment;
        m_since.start();
    }

    static std::shared_ptr<StockPositionInfo> tencent()
    {
        auto *main = kit::Registry::instance().find<MainLogic>();
        const auto *found = main ? main->state().positionList.find(kTencent) : nullptr;
        return found ? *found : nullptr;
    }
    // The 今日盈亏 cell of 騰訊控股 in the positions tab.
    QString tencentCell() const
    {
        auto *page = mainPage()->findChild<TradePositionPage *>();
        const TradePositionTableModel *model = page ? page->model() : nullptr;
        for (int r = 0; model && r < model->rowCount(); ++r) {
            if (model->index(r, 1).data().toString() == QLatin1String("00700"))
                return model->index(r, 8).data().toString();
        }
        return {};
    }

    QDateTime m_from;
    QElapsedTimer m_since;
};

TEST_F(OvernightProfit, APositionHeldFromBeforeTodayGainsTheMoveFromThePreviousClose)
{
    goToRail(TradeLogic::kPage);
    // Wednesday: the position carries Wednesday's previous close.
    ASSERT_TRUE(waitUntil([] { return tencent() != nullptr; }));
    EXPECT_DOUBLE_EQ(tencent()->lastprice, 385.4);
    const qint64 held = tencent()->holdCount;
    ASSERT_GT(held, 0);

    // Thursday's open: the server tells the terminal its positions changed.
    runFrom(QDateTime(QDate(2026, 12, 17), QTime(9, 40), Qt::LocalTime));
    const double preClose = *m_peer.state<peer::StateA>().previousClose(kTencent);
    ASSERT_NE(preClose, 385.4);
    m_trade->sendFrame(OmsTradeApi::ST_MSG_POSITION, 0);
    ASSERT_TRUE(waitUntil([&] { return tencent() && tencent()->lastprice == preClose; }));
    EXPECT_EQ(tencent()->beginCount, held);
    EXPECT_EQ(tencent()->todaybuyvalue, 0);

    // A trade of Thursday.
    const YsHqInfo quote = m_quote->nextQuote(kTencent);
    ASSERT_DOUBLE_EQ(quote.qpreclosingprice(), preClose);
    m_quote->sendQuote(quote);
    ASSERT_TRUE(waitUntil([&] {
        return tencent()
            && AppTool::doubleToDouble(3, tencent()->currentPrice) == quote.qlastprice();
    }));
    const double expected = (quote.qlastprice() - preClose) * double(held);
    EXPECT_NEAR(tencent()->todayYk, expected, 1e-6);
    const QString shown
        = (expected > 0 ? QStringLiteral("+") : QString()) + AppTool::formatMoney(expected, 2);
    EXPECT_TRUE(waitUntil([&] { return tencentCell() == shown; })) << tencentCell().toStdString();
}

} // namespace overnightprofit
