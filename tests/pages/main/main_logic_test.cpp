/*
 * Drives MainLogic by direct calls and judges it by what it leaves behind: its state, the bus
 * events it fires, the socket callbacks it calls and the redraws it asks for. The fixture records
 * bus events as strings in one list, so a test compares both their content and their order. That
 * list is read after drainEvents, and bound redraws are counted after flushUpdates. One test
 * builds a whole MainPage to see that the controller's choices reach the widgets.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/trade/option/option_format.h"
#include "widgets/qx_click_image_and_title_btn.h"
#include "test_support.h"
#include "utils/eventbus/eventbus_util.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/database/db_manager.h"
#include "utils/file/storage_paths.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

// Gives a test an empty registry, a data directory of its own and a record of three kinds of bus
// event. The reselect flag is written as 0 or 1, so a first choice of page 3 reads page:3:0 and a
// repeated one page:3:1.
class MainLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window's own loads read a database of the test's.
        StoragePaths::setAppDataDir(dir.path());
        kit::Registry::instance().clear();
        // Drained before the subscriptions below exist, so that events still queued from an
        // earlier test do not land in seen.
        testsupport::drainEvents();
        pageChanges = eventbus().on<EventPageViewChange>([this](const EventPageViewChange &e) {
            seen << QStringLiteral("page:%1:%2").arg(e.page).arg(e.reselect);
        });
        jumps = eventbus().on<EventJumpPageView>(
            [this](const EventJumpPageView &e) { seen << QStringLiteral("jump:%1").arg(e.page); });
        keys = eventbus().on<EventKeyBoard>(
            [this](const EventKeyBoard &e) { seen << QStringLiteral("key:%1").arg(e.key); });
    }
    void TearDown() override
    {
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        // The connection is closed while the path still points at the temporary directory, which
        // goes away with the fixture after TearDown.
        DBManager::closeConnection();
        StoragePaths::setAppDataDir(QString());
    }
    QTemporaryDir dir;
    QStringList seen;
    // Declared after seen, so they are destroyed before the list their handlers append to.
    kit::Subscription pageChanges, jumps, keys;
};

TEST_F(MainLogicTest, RailChoiceFiresOneChangeAndReselectFiresOneWithTheFlag)
{
    MainLogic logic;
    logic.switchTap(3);
    testsupport::drainEvents();
    EXPECT_EQ(seen, QStringList { "page:3:0" });
    seen.clear();
    logic.switchTap(3);
    testsupport::drainEvents();
    EXPECT_EQ(seen, QStringList { "page:3:1" });
    EXPECT_EQ(logic.state().selectedIndex, 3);
}

// Opening the messages moves currentPage to 5 and leaves selectedIndex at 1. The last switchTap(1)
// therefore names the index that is already selected, and still has to bring page 1 back and clear
// the button.
TEST_F(MainLogicTest, MessageButtonKeepsTheRailAndAnyRailChoiceClearsIt)
{
    MainLogic logic;
    logic.switchTap(1);
    logic.messageBtnClick();
    EXPECT_EQ(logic.state().currentPage, 5);
    EXPECT_EQ(logic.state().selectedIndex, 1);
    EXPECT_TRUE(logic.state().messageBtn.isSelected);
    logic.messageBtnClick(); // shown already: nothing more
    testsupport::drainEvents();
    EXPECT_EQ(seen, (QStringList { "page:1:0", "page:5:0" }));
    logic.switchTap(1);
    EXPECT_FALSE(logic.state().messageBtn.isSelected);
    EXPECT_EQ(logic.state().currentPage, 1);
}

TEST_F(MainLogicTest, F6FiresTheKeyFirstThenClosesAtMostTwoDialogsAndShowsTheWatchList)
{
    QWidget window;
    window.resize(800, 600);
    kit::Overlay overlay(&window);
    // Three dialogs make the limit of two visible: 3 - 2 leaves one open. With two dialogs,
    // closing everything would look the same as closing at most two.
    for (int i = 0; i < 3; ++i)
        overlay.showDialog(new QLabel(QStringLiteral("d%1").arg(i)), { false });
    overlay.showLoading();
    MainLogic logic;
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    logic.onKey(f6);
    EXPECT_EQ(overlay.dialogCount(), 1);
    EXPECT_TRUE(overlay.isLoading()) << "a running request keeps its indicator";
    testsupport::drainEvents();
    EXPECT_EQ(seen, (QStringList { QStringLiteral("key:%1").arg(int(Qt::Key_F6)), "jump:1" }));

    seen.clear();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // The A key is announced on the bus too, but it closes no dialog and fires no jump.
    logic.onKey(other);
    testsupport::drainEvents();
    EXPECT_EQ(seen, QStringList { QStringLiteral("key:%1").arg(int(Qt::Key_A)) });
    EXPECT_EQ(overlay.dialogCount(), 1);
}

// The callbacks write into one list, so their order counts: quotes before trading, both on loss
// and on return. The second "none" and the change from ethernet to wifi leave reachability as it
// was and must add no call.
TEST_F(MainLogicTest, NetworkLossClosesBothSocketsOnceAndItsReturnReconnectsOnce)
{
    MainLogic logic;
    QStringList calls;
    MainLogic::Sockets sockets;
    sockets.disconnectQuotes = [&] { calls << "quotes-off"; };
    sockets.closeTrading = [&] { calls << "trading-off"; };
    sockets.reconnectQuotes = [&] { calls << "quotes-on"; };
    sockets.reconnectTrading = [&] { calls << "trading-on"; };
    logic.setSockets(sockets);
    logic.updateNetwork({ "wifi" }); // reachable at start: nothing to reconnect
    EXPECT_TRUE(calls.isEmpty());
    logic.updateNetwork({ "none" });
    logic.updateNetwork({ "none" });
    EXPECT_TRUE(logic.state().networkError);
    logic.updateNetwork({ "ethernet" });
    logic.updateNetwork({ "wifi" });
    EXPECT_FALSE(logic.state().networkError);
    EXPECT_EQ(calls, (QStringList { "quotes-off", "trading-off", "quotes-on", "trading-on" }));
}

TEST(MainWindowSize, FollowsThePrimaryDisplay)
{
    struct Row
    {
        QSizeF display;
        std::optional<double> scale;
        QSizeF expected;
    };
    // At 1920 by 1080 the expected size is 1920 * 0.88 = 1689.6 by 1080 * 0.926 = 1000.08; at 2560
    // by 1440 with scale 1.5 the width share is 0.95 instead. The 683 by 384 display at scale 2
    // has 1366 by 768 device pixels and expects the same window as the unscaled 1366 by 768 one.
    // Without a scale the expected window is 1366 by 800.
    const Row rows[] = {
        { { 1920, 1080 }, 1.0, { 1689.6, 1000.08 } },    { { 2560, 1440 }, 1.5, { 2432, 1333.44 } },
        { { 3840, 2160 }, 1.0, { 2880, 1540 } },         { { 1366, 768 }, 1.0, { 1366, 720 } },
        { { 1367, 768 }, 1.0, { 1366, 720 } },           { { 683, 384 }, 2.0, { 1366, 720 } },
        { { 1920, 1080 }, std::nullopt, { 1366, 800 } },
    };
    for (const Row &row : rows) {
        const QSizeF size = MainLogic::windowSizeFor(row.display, row.scale);
        EXPECT_NEAR(size.width(), row.expected.width(), 1e-9);
        EXPECT_NEAR(size.height(), row.expected.height(), 1e-9);
    }
}

TEST_F(MainLogicTest, MainPageShowsThePageTheControllerChoosesAndStoresRunning)
{
    MainPage page;
    // Sockets that are up: the button follows reachability alone.
    MainLogic::Sockets sockets;
    sockets.quotesConnected = [] { return true; };
    sockets.tradingConnected = [] { return true; };
    page.logic()->setSockets(sockets);
    EXPECT_TRUE(Prefs::isRunning());
    page.logic()->switchTap(2);
    EXPECT_EQ(page.pageView()->currentIndex(), 2);
    // The jump travels over the bus, so the events are drained before the view is read; the
    // switchTap above is checked straight after the call.
    eventbus().fire(EventJumpPageView { 4 });
    testsupport::drainEvents();
    EXPECT_EQ(page.pageView()->currentIndex(), 4);
    page.logic()->updateNetwork({ "none" });
    testsupport::drainEvents();
    EXPECT_EQ(page.networkButton()->title(), QStringLiteral("网络异常"));
    page.logic()->updateNetwork({ "wifi" });
    testsupport::drainEvents();
    EXPECT_EQ(page.networkButton()->title(), QStringLiteral("已连接"));
}

// Builds a quote whose rate is a tenth of its change, so a change of 1 carries the 0.1 expected in
// risePercent.
YsHqInfo indexQuote(const QString &code, double price, double change)
{
    YsHqInfo info;
    info.set_contractno1(code.toStdString());
    info.set_qlastprice(price);
    info.set_qchangevalue(change);
    info.set_qchangerate(change / 10);
    return info;
}

TEST_F(MainLogicTest, IndexQuotesRedrawTheBarOnlyWhenTheLastPriceMoves)
{
    MainLogic logic;
    QObject view;
    int redraws = 0;
    int everything = 0;
    logic.bind(MainLogic::kIndexBarId, &view, [&] { ++redraws; });
    // The bar's own id: the other views (the account panels among them) stay as they are.
    logic.bind(QString(), &view, [&] { ++everything; });
    auto index = std::make_shared<StockInfo>();
    index->innerCode = QStringLiteral("HSI");
    index->lastPrice = 100;
    logic.state().indexInfos = { index };

    // The last price equals the stored 100, so the quote's change of 5 must be ignored as well and
    // riseNum stays 0.
    logic.onQuote(indexQuote("HSI", 100, 5));
    logic.flushUpdates();
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(index->riseNum, 0) << "an unchanged last price changes nothing";
    logic.onQuote(indexQuote("OTHER", 90, 5));
    logic.flushUpdates();
    EXPECT_EQ(redraws, 0);
    logic.onQuote(indexQuote("HSI", 101, 1));
    logic.flushUpdates();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(everything, 0);
    EXPECT_EQ(index->lastPrice, 101);
    EXPECT_EQ(index->riseNum, 1);
    EXPECT_DOUBLE_EQ(index->risePercent, 0.1);
}

// Two contracts share one underlying and the third has another. One quote must price both matching
// rows with a single redraw of OptionList, and leave the third at 0.
TEST_F(MainLogicTest, OptionPricesFollowTheirUnderlying)
{
    MainLogic logic;
    QObject view;
    int redraws = 0;
    logic.bind(QStringLiteral("OptionList"), &view, [&] { ++redraws; });
    TradeOptionModel a, b, c;
    a.innerCode = b.innerCode = QStringLiteral("00700_XHKG");
    c.innerCode = QStringLiteral("00939_XHKG");
    logic.state().optionList = { a, b, c };
    logic.onQuote(indexQuote("00700_XHKG", 371.2, 0));
    logic.flushUpdates();
    EXPECT_EQ(logic.state().optionList[0].price, 371.2);
    EXPECT_EQ(logic.state().optionList[1].price, 371.2);
    EXPECT_EQ(logic.state().optionList[2].price, 0);
    EXPECT_EQ(redraws, 1);
    // A price no instrument can have reads as unknown in the contract's row.
    logic.onQuote(indexQuote("00700_XHKG", -5, 0));
    EXPECT_EQ(optionfmt::currentCell(logic.state().optionList[0], 9), QStringLiteral("--"));
}

// The map and the array share the same row objects, so a flag set by the controller can be read
// back through rows.
TEST_F(MainLogicTest, PositionClickKeepsOneSelection)
{
    MainLogic logic;
    std::shared_ptr<StockPositionInfo> rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = std::make_shared<StockPositionInfo>();
        rows[i]->innerCode = QString::number(i);
        logic.state().positionList.insert(rows[i]->innerCode, rows[i]);
    }
    logic.onPositionClick(rows[0]);
    logic.onPositionClick(rows[2]);
    EXPECT_FALSE(rows[0]->isSelected);
    EXPECT_TRUE(rows[2]->isSelected);
    logic.onPositionClick(rows[2]);
    EXPECT_TRUE(rows[2]->isSelected) << "a second click keeps the row selected";
    EXPECT_FALSE(rows[1]->isSelected);
}

} // namespace
