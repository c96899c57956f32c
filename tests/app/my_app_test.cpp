/*
 * Builds the application object and its pages inside the test process and checks what shows from
 * outside: window geometry, route order, the text reaching the Qt message handler, registered
 * controllers and events on the bus. The tests share process-wide state such as the message
 * handler and the registry, so the ones that depend on it reset or restore it themselves. Printed
 * lines go from the handler into a static list under a mutex and are asserted on later as one
 * joined string.
 */
#include <gtest/gtest.h>

#include <QMutex>
#include <QTest>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "my_app.h"
#include "pages/login/login_page.h"
#include "pages/main/main_page.h"
#include "pages/market/market_logic.h"
#include "pages/market/market_page.h"
#include "pages/message/message_page.h"
#include "pages/mine/mine_page.h"
#include "pages/optional/optional_page.h"
#include "pages/setting/basic_info_logic.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/quick_new_trade_page.h"
#include "pages/trade/trade_page.h"
#include "router/qx_router.h"
#include "test_support.h"
#include "utils/eventbus/eventbus_util.h"

TEST(MyApp, OpensTheFramelessWindowAtItsMinimumSizeOnTheSplashRoute)
{
    MyApp app;
    app.build();
    app.onWindowReady();
    QWidget *window = app.window();
    EXPECT_EQ(window->windowTitle(), "Quorvex");
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->size(), QSize(620, 420));
    EXPECT_EQ(window->minimumSize(), QSize(620, 420));
    // Qt clamps a resize to the minimum size, so asking for 300x200 has to leave 620x420.
    window->resize(300, 200);
    EXPECT_EQ(window->size(), QSize(620, 420)) << "never smaller than the minimum";
    EXPECT_EQ(app.router()->stack(), QStringList{ "/" });
    EXPECT_EQ(kit::Overlay::instance(), app.overlay());
}

// Lines reach the handler from every thread that logs (the database worker too), and the
// scrubbing handler keeps calling this test's handler after the test: one lock for the list.
QMutex &printedLinesLock()
{
    static QMutex lock;
    return lock;
}

// Static because the handler is a lambda without captures, the only kind that converts to the
// plain function pointer Qt takes; it cannot carry a local list.
QStringList &printedLines()
{
    static QStringList lines;
    return lines;
}

TEST(MyApp, NoLineTheProcessPrintsCarriesTheSessionToken)
{
    printedLinesLock().lock();
    printedLines().clear();
    printedLinesLock().unlock();
    // Installed before MyApp is built, so the application's scrubbing handler sits on top and
    // passes its output down here. In the other order this handler would replace it and record the
    // raw lines.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) {
            QMutexLocker lock(&printedLinesLock());
            printedLines() << text;
        });
    {
        MyApp app;
        app.build();
        // What Qt itself prints when no browser takes an export address.
        qWarning("Unable to detect a web browser to launch '%s'",
                 "http://127.0.0.1:8080/FinanceAppAPI/trade/exportWeiTuo?startDate=2026-01-02"
                 "&token=tok-5f3a%2B9&uid=4294967338");
        // The JSON form quotes the value and puts a space before the colon, so matching
        // token=value alone would miss it.
        qDebug() << R"({"token" : "tok-5f3a", "uid" : "7"})";
    }
    qInstallMessageHandler(previous);
    // Joining under the lock gives a private copy, so the assertions need no lock even if another
    // thread still appends.
    printedLinesLock().lock();
    const QString text = printedLines().join('\n');
    printedLinesLock().unlock();
    EXPECT_TRUE(text.contains("exportWeiTuo?startDate=2026-01-02&token=******&uid=4294967338"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("tok-5f3a")) << text.toStdString();
    // Catches a value cut short at its percent escape: masking only tok-5f3a would leave %2B9&uid
    // behind, which the check above does not notice.
    EXPECT_FALSE(text.contains("9&uid")) << text.toStdString();
}

TEST(MyApp, RouteTableIsDeclaredInOrder)
{
    // The expected order is not alphabetical (/mine comes last, /trade before /stock), so a
    // container sorted by key would fail here.
    EXPECT_EQ(QxRouter::getPages().keys(),
              (QList<QString>{ "/", "/login", "/main", "/market", "/optional", "/trade", "/stock",
                               "/mine" }));
}

TEST(Screens, ConstructWithoutArgumentsAndRegisterTheirControllers)
{
    // Controllers left by an earlier test would satisfy the lookups below and spoil the final
    // count of zero.
    kit::Registry::instance().clear();
    testsupport::drainEvents();
    std::vector<std::unique_ptr<QWidget>> views;
    views.emplace_back(new LoginPage);
    views.emplace_back(new MarketPage);
    views.emplace_back(new OptionalPage);
    views.emplace_back(new MessagePage);
    views.emplace_back(new StockPage);
    views.emplace_back(new TradePage);
    views.emplace_back(new QuickNewTradePage);
    views.emplace_back(new MinePage);
    views.emplace_back(new SettingDialog);
    auto &registry = kit::Registry::instance();
    EXPECT_NE(registry.find<LoginLogic>(), nullptr);
    EXPECT_NE(registry.find<MarketLogic>(), nullptr);
    EXPECT_NE(registry.find<OptionalLogic>(), nullptr);
    EXPECT_NE(registry.find<MessageLogic>(), nullptr);
    EXPECT_NE(registry.find<StockLogic>(), nullptr);
    EXPECT_NE(registry.find<TradeLogic>(), nullptr);
    EXPECT_NE(registry.find<QuickNewTradeLogic>(), nullptr);
    EXPECT_NE(registry.find<MineLogic>(), nullptr);
    EXPECT_NE(registry.find<SettingHeadlineLogic>(), nullptr);
    EXPECT_NE(registry.find<BasicInfoLogic>(), nullptr);
    // Destroying the views must also take their controllers out of the registry.
    views.clear();
    EXPECT_EQ(registry.size(), 0);
}

TEST(Screens, StockDoubleClickHandsOverTheStockThenJumpsToPageTwo)
{
    MarketPage page;
    QStringList seen;
    // The flags print as 1 or 0, so a null stock with both options false reads choose:1:0:0.
    auto a = eventbus().on<EventChooseStock>([&](const EventChooseStock &e) {
        seen << QStringLiteral("choose:%1:%2:%3").arg(e.stock == nullptr).arg(e.onlyIfNone).arg(e.isIndex);
    });
    auto b = eventbus().on<EventJumpPageView>(
            [&](const EventJumpPageView &e) { seen << QStringLiteral("jump:%1").arg(e.page); });
    page.logic()->onStockDoubleClick(nullptr);
    testsupport::drainEvents();
    EXPECT_EQ(seen, (QStringList{ "choose:1:0:0", "jump:2" }));
}
