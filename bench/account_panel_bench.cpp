// The mine tab's account panel offscreen beside a live session: the cost of one index quote
// for the bottom bar (the controller, the redraws it asks for and the frame that paints them)
// with the panel on screen, and with the panel hidden behind another tab.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "common/config/services_config.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/mine/my_account_page.h"
#include "services/bean/stock_info.h"
#include "services/bean/unit_asset_info.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/file/storage_paths.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

const char *const kAccountBenchIndexes[] = { "000001_XSHG", "399001_XSHE", "HSI_XHKG" };

UnitAssetInfo accountBenchAsset(const QString &currency, double cash)
{
    UnitAssetInfo a;
    a.currency = currency;
    a.realcash = cash;
    a.currentCash = cash;
    a.fycash = cash * 0.8;
    a.totalValue = cash * 0.5;
    a.netIncome = cash * 0.9;
    a.holdyk = 1234.5;
    a.todayyk = -321.25;
    a.totalyk = 4321;
    a.levelnum = 1;
    a.wccash = cash * 0.1;
    a.riskRate = 0.1;
    return a;
}

// A logged-in session with three indexes in the bottom bar and the account panel shown.
struct AccountBenchSession
{
    MainLogic *main = nullptr;
    std::unique_ptr<QWidget> window;
    MyAccountPage *panel = nullptr;

    AccountBenchSession()
    {
        auto owned = std::make_unique<MainLogic>();
        owned->setSockets({});
        main = kit::Registry::instance().put<MainLogic>(std::move(owned));
        // The start-up loads read the empty store and fail against a closed local port.
        settle(800);
        MainState &s = main->state();
        s.loginType = 2;
        DBUser user;
        user.realName = QStringLiteral("陈大文");
        user.userId = 1001;
        user.annualState = 0;
        s.user = user;
        DBUserTradeAccount account;
        account.accountNo = QStringLiteral("80012345");
        s.tradeAccount = account;
        s.hkdUnitAsset = std::make_shared<UnitAssetInfo>(accountBenchAsset("HKD", 1'000'000));
        s.cnhUnitAsset = std::make_shared<UnitAssetInfo>(accountBenchAsset("CNH", 50'000));
        s.indexInfos.clear();
        for (const char *code : kAccountBenchIndexes) {
            auto index = std::make_shared<StockInfo>();
            index->innerCode = QString::fromLatin1(code);
            index->name = index->innerCode;
            index->lastPrice = 3000;
            s.indexInfos.append(index);
        }
        window = std::make_unique<QWidget>();
        window->resize(1000, 600);
        panel = new MyAccountPage(window.get());
        panel->setGeometry(0, 0, 1000, 600);
        window->show();
        main->update({ QStringLiteral("UserAccount"), QStringLiteral("UnitAsset") });
        main->flushUpdates();
        frame();
    }
    ~AccountBenchSession()
    {
        window.reset();
        kit::Registry::instance().clear();
        QCoreApplication::processEvents();
    }
    static void settle(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The next turn of the event loop: the folded redraw, deferred deletes and the paint.
    static void frame()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    void quote(int n)
    {
        YsHqInfo info;
        info.set_contractno1(kAccountBenchIndexes[n % 3]);
        info.set_qlastprice(3000 + (n % 100) / 10.0 + 0.01);
        info.set_qchangevalue((n % 100) / 10.0);
        info.set_qchangerate((n % 100) / 100.0);
        main->onQuote(info);
        frame();
    }
};

void BM_IndexQuoteWithAccountPanel(benchmark::State &state)
{
    AccountBenchSession session;
    session.panel->setVisible(state.range(0) != 0);
    AccountBenchSession::frame();
    int n = 0;
    for (auto _ : state)
        session.quote(n++);
    state.counters["labels"] = double(session.panel->findChildren<QWidget *>().size());
}

} // namespace

BENCHMARK(BM_IndexQuoteWithAccountPanel)
    ->ArgName("panel_shown")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedPrefs::useMemoryStore();
    QTemporaryDir dir;
    StoragePaths::setDocumentsDir(dir.path());
    StoragePaths::setAppDataDir(dir.path());
    // Nothing answers here: the session's loads fail at once and stay on this machine.
    ServicesConfig::setFinanceApiBaseUrl(QStringLiteral("http://127.0.0.1:9/"));
    ServicesConfig::setQuoteDataApiBaseUrl(QStringLiteral("http://127.0.0.1:9/"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
