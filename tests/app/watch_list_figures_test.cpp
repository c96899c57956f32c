// A watch-list row the terminal has no snapshot for shows the figures of the peer's watch-list
// reply: in the running terminal on the demo day at 10:15, before the US opens, the US row of
// the watch list's 全部 tab, after the list was reloaded with 港股 chosen (snapshots of Hong Kong
// only), reads the same price, change and change rate as the market list's row of US shares.
#include <QElapsedTimer>

#include "kit/clock.h"
#include "pages/market/market_logic.h"
#include "pages/market/market_page.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_page.h"
#include "terminal_session.h"
#include "widgets/painted_table.h"

namespace watchlistfigures {

using testsupport::everyRequestAnswered;
using testsupport::waitUntil;

const QString kApple = QStringLiteral("AAPL_XNAS");

class WatchListFigures : public TerminalSession
{
protected:
    void SetUp() override
    {
        // The demo day at 10:15, the clock running: the US market stands at Friday's close.
        const QDateTime start(QDate(2026, 12, 14), QTime(10, 15), Qt::LocalTime);
        testsupport::runClockFrom(start);
        TerminalSession::SetUp();
    }
    void TearDown() override
    {
        TerminalSession::TearDown();
        kit::Clock::setSource({});
    }

    static MarketLogic *market() { return kit::Registry::instance().find<MarketLogic>(); }
    static OptionalLogic *watch() { return kit::Registry::instance().find<OptionalLogic>(); }

    // Chooses the watch list's tab of `filter` as a tap on it does.
    static void chooseWatchTab(int filter)
    {
        for (const BtnInfo &tab : QList<BtnInfo>(watch()->state().marketBtn))
            if (tab.value.toInt() == filter)
                watch()->onChooseMarket(tab);
        testsupport::drainEvents();
    }
    // Price, change and change rate of AAPL's row in the market table and in the watch table.
    QStringList marketFigures() const
    {
        market()->flushUpdates();
        const qsizetype row = market()->state().stockListMaps.indexOf(kApple);
        const QAbstractItemModel *model = mainPage()->findChild<MarketPage *>()->table()->model();
        QStringList out;
        for (int column : { 3, 4, 5 })
            out << model->index(int(row), column).data().toString();
        return out;
    }
    QStringList watchFigures() const
    {
        watch()->flushUpdates();
        const QList<OptionalRow> &rows = watch()->state().stockList;
        const QAbstractItemModel *model = mainPage()->findChild<OptionalPage *>()->table()->model();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i]->innerCode != kApple)
                continue;
            QStringList out;
            for (int column : { 3, 4, 5 })
                out << model->index(i, column).data().toString();
            return out;
        }
        return { "(no row)" };
    }
};

TEST_F(WatchListFigures, AUsRowWithoutASnapshotReadsTheMarketListsFigures)
{
    // The market list of US shares: AAPL's row from its snapshot.
    goToRail(0);
    ASSERT_TRUE(market());
    market()->onChooseMarket(2);
    ASSERT_TRUE(waitUntil([] { return market()->state().stockListMaps.indexOf(kApple) >= 0; }));
    ASSERT_TRUE(everyRequestAnswered());
    const QStringList shown = marketFigures();
    ASSERT_EQ(shown.size(), 3);
    ASSERT_FALSE(shown.contains(QString())) << shown.join(' ').toStdString();
    ASSERT_NE(shown.value(2), QStringLiteral("+1.12%")) << "the demo day's close is not shown yet";

    // The watch list with 港股 chosen, shown again: it reloads its rows and takes the snapshots
    // of Hong Kong's only; then 全部.
    goToRail(OptionalLogic::kPage);
    ASSERT_TRUE(watch());
    ASSERT_TRUE(waitUntil([] {
        for (const OptionalRow &row : watch()->state().stockAllListMaps)
            if (row->innerCode == kApple)
                return true;
        return false;
    }));
    ASSERT_TRUE(everyRequestAnswered());
    chooseWatchTab(OptionalState::kHongKong);
    goToRail(0);
    ASSERT_TRUE(everyRequestAnswered());
    goToRail(OptionalLogic::kPage);
    ASSERT_TRUE(everyRequestAnswered());
    chooseWatchTab(OptionalState::kAll);

    EXPECT_EQ(watchFigures().join(' ').toStdString(), marketFigures().join(' ').toStdString());
}

} // namespace watchlistfigures
