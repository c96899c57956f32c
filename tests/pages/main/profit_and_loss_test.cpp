/*
 * Checks the profit arithmetic of the main controller without a server or a login: positions,
 * rates and account records are built in memory and fed straight to the calculations. A pass over
 * the holdings, or a live quote for one of them, recomputes position figures and then sums the
 * positions into the HKD account record if there is one. Expected account values therefore follow
 * from those of the positions. Redraws are counted through bound views, and flushUpdates() is
 * called before the counts are read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/main/rate.h"
#include "pages/splash/splash_state.h"
#include "services/protobuf/hq_msg.pb.h"
#include "test_support.h"

namespace {

// Values stay text, so that empty and malformed rates can be put into the map too.
RateMap rates(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    RateMap map;
    for (const auto &[name, value] : entries)
        map.insert(QString::fromLatin1(name),
                   RateInfo { QString::fromLatin1(name), QString::fromLatin1(value) });
    return map;
}

YsHqInfo quote(const QString &code, double price)
{
    YsHqInfo info;
    info.set_contractno1(code.toStdString());
    info.set_qlastprice(price);
    return info;
}

// A controller over a reference store of its own, counting the redraws of the positions.
struct Session
{
    // Declared before logic, which is given its address, so that it is destroyed after it.
    SplashState store;
    MainLogic logic;
    QObject view;
    int positionRedraws = 0;
    int assetRedraws = 0;

    Session()
    {
        logic.setSplashState(&store);
        logic.bind(QStringLiteral("trade_position_list"), &view, [this] { ++positionRedraws; });
        logic.bind(QStringLiteral("UnitAsset"), &view, [this] { ++assetRedraws; });
    }
    // Returns the very object the state holds, so a test can read the recomputed figures through
    // it. The position is copied, and its innerCode must be set beforehand because it is the key.
    std::shared_ptr<StockPositionInfo> hold(const StockPositionInfo &p)
    {
        auto shared = std::make_shared<StockPositionInfo>(p);
        logic.state().positionList.insert(p.innerCode, shared);
        return shared;
    }
};

// The worked position: long, US market, 100 held at 8, previous close 9.5.
StockPositionInfo worked()
{
    StockPositionInfo p;
    p.innerCode = QStringLiteral("AAPL_XNAS");
    p.openType = 1;
    p.type = 2;
    p.currentPrice = 10;
    p.avgPrice = 8;
    p.holdCount = 100;
    p.lastprice = 9.5;
    p.beginCount = 100;
    p.todaybuyvalue = 0;
    // The HKD cost, 8 × 100 × 7.8. Where a case converts at 1, the HKD profit becomes 1000 − 6240
    // = −5240.
    p.hkdTotalValue = 6240;
    return p;
}

} // namespace

TEST(ProfitAndLoss, PositionFiguresFollowPriceSideAndRate)
{
    // The two USD rates differ, so the HKD value tells which one was used: 7800 for sell, 7900 for
    // buy. The CNY entry exists but is empty, unlike a missing one.
    const RateMap usd = rates({ { "RATE_USD_HKD_STOCK_SELL", "7.8" },
                                { "RATE_USD_HKD_STOCK_BUY", "7.9" },
                                { "RATE_CNY_HKD_STOCK_BUY", "" } });
    struct Row
    {
        const char *name;
        std::function<void(StockPositionInfo &)> change;
        RateMap rates;
        std::optional<double> quoted; // a live quote; none: the holdings pass
        // hkdYk is price × rate × count less the HKD cost, with the side's sign: 7800 − 6240 =
        // 1560 for the long, −(7900 − 6240) = −1660 for the short.
        double price, holdYk, totalValue, ykRatio, todayYk, hkdYk, hkdValue;
        int redraws;
    };
    const auto none = [](StockPositionInfo &) {};
    const Row rows[] = {
        { "long takes the sell rate", none, usd, {}, 10, 200, 1000, 25, 50, 1560, 7800, 1 },
        // A short loses what the price gained: every profit figure carries the side's sign.
        { "short takes the buy rate and loses on a rise",
          [](StockPositionInfo &p) { p.openType = 2; },
          usd,
          {},
          10,
          -200,
          1000,
          -25,
          -50,
          -1660,
          7900,
          1 },
        { "Hong Kong converts at 1",
          [](StockPositionInfo &p) { p.type = 1; },
          usd,
          {},
          10,
          200,
          1000,
          25,
          50,
          -5240,
          1000,
          1 },
        { "missing rate entry converts at 1",
          none,
          rates({}),
          {},
          10,
          200,
          1000,
          25,
          50,
          -5240,
          1000,
          1 },
        { "empty rate value converts at 1",
          [](StockPositionInfo &p) {
              // Market 3 on the short side leads to the CNY buy rate, whose value is empty, so the
              // result is −(1000 − 6240) = 5240.
              p.type = 3;
              p.openType = 2;
          },
          usd,
          {},
          10,
          -200,
          1000,
          -25,
          -50,
          5240,
          1000,
          1 },
        { "malformed rate value converts at 1",
          none,
          rates({ { "RATE_USD_HKD_STOCK_SELL", "7,8" } }),
          {},
          10,
          200,
          1000,
          25,
          50,
          -5240,
          1000,
          1 },
        { "zero price keeps the server's figures",
          [](StockPositionInfo &p) {
              // Without a price nothing is computed: these two figures stay as given and the
              // others keep their zeros. The holdings pass still causes one redraw.
              p.currentPrice = 0;
              p.holdYk = 123;
              p.totalValue = 456;
          },
          usd,
          {},
          0,
          123,
          456,
          0,
          0,
          0,
          0,
          1 },
        { "a new quote reprices the position", [](StockPositionInfo &p) { p.currentPrice = 9; },
          usd, 10.0001, 10, 200, 1000, 25, 50, 1560, 7800, 1 },
        { "a quote of zero is no price and changes nothing",
          [](StockPositionInfo &p) {
              // Marker values: a recomputation would turn them into 200 and 1000.
              p.holdYk = 1;
              p.totalValue = 2;
          },
          usd, 0.0, 10, 1, 2, 0, 0, 0, 0, 0 },
        { "a quote equal to three decimals changes nothing",
          [](StockPositionInfo &p) {
              // 10.0004 is 10.000 to three decimals, the price already held, so these markers must
              // survive as well.
              p.holdYk = 1;
              p.totalValue = 2;
          },
          usd, 10.0004, 10, 1, 2, 0, 0, 0, 0, 0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Session s;
        s.store.rateMaps = row.rates;
        StockPositionInfo p = worked();
        row.change(p);
        auto held = s.hold(p);
        if (row.quoted)
            s.logic.calculationStockRealTimeYK(quote(p.innerCode, *row.quoted));
        else
            s.logic.calculationStockInitYK();
        s.logic.flushUpdates();
        EXPECT_DOUBLE_EQ(held->currentPrice, row.price);
        EXPECT_DOUBLE_EQ(held->holdYk, row.holdYk);
        EXPECT_DOUBLE_EQ(held->totalValue, row.totalValue);
        EXPECT_DOUBLE_EQ(held->ykRatio, row.ykRatio);
        EXPECT_DOUBLE_EQ(held->todayYk, row.todayYk);
        // A tolerance is used because rates such as 7.8 have no exact binary form and the
        // subtraction makes the rounding error more visible.
        EXPECT_NEAR(held->hkdYk, row.hkdYk, 1e-9);
        EXPECT_NEAR(held->hkdValue, row.hkdValue, 1e-9);
        EXPECT_EQ(s.positionRedraws, row.redraws);
    }
}

// The short of the report: 2,000 at 8.100, previous close 8.26, last 8.46. Every figure of
// the row and the account's live profit agree: a loss.
TEST(ProfitAndLoss, AShortPositionLosesOnARiseInEveryFigure)
{
    Session s;
    StockPositionInfo p;
    p.innerCode = QStringLiteral("00939_XHKG");
    p.openType = 2;
    p.type = 1;
    p.currentPrice = 8.1;
    p.avgPrice = 8.1;
    p.holdCount = 2000;
    p.beginCount = 2000;
    p.lastprice = 8.26;
    // At the Hong Kong rate of 1 the HKD cost equals the plain cost, so holdYk and hkdYk must
    // agree.
    p.hkdTotalValue = 8.1 * 2000;
    auto held = s.hold(p);
    auto asset = std::make_shared<UnitAssetInfo>();
    asset->realcash = 100000;
    s.logic.state().hkdUnitAsset = asset;
    s.logic.calculationStockRealTimeYK(quote(p.innerCode, 8.46));
    // (8.46 − 8.1) × 2000 = 720, (8.46 − 8.26) × 2000 = 400 and 0.36 / 8.1 = 4.44 %, all negative
    // for a short.
    EXPECT_NEAR(held->holdYk, -720, 1e-6);
    EXPECT_NEAR(held->todayYk, -400, 1e-6);
    EXPECT_NEAR(held->ykRatio, -4.444444, 1e-5);
    EXPECT_NEAR(held->hkdYk, -720, 1e-6);
    EXPECT_NEAR(asset->holdyk, -720, 1e-6);
    EXPECT_NEAR(asset->currentCash, 100000 - 720, 1e-6);
    // A fall is a gain.
    s.logic.calculationStockRealTimeYK(quote(p.innerCode, 8.0));
    // The figures are computed afresh from the price, not added to the last ones: (8.1 − 8.0) ×
    // 2000 = 200 and (8.26 − 8.0) × 2000 = 520.
    EXPECT_NEAR(held->holdYk, 200, 1e-6);
    EXPECT_NEAR(held->todayYk, 520, 1e-6);
    EXPECT_GT(held->ykRatio, 0);
}

// Today's figure counts what was bought and sold today at their prices.
TEST(ProfitAndLoss, TodaysFigureCountsTodaysBuysAndSells)
{
    struct Case
    {
        const char *name;
        int openType;
        qint64 begin, held;
        // For a long this is held × last − begin × close + sold − bought. With 200 bought and 100
        // sold: 121000 − 100000 + 11200 − 21600 = 10600.
        double bought, sold, today;
    };
    // Previous close 100, last 110.
    const Case cases[] = {
        { "held all day", 1, 1000, 1000, 0, 0, 10000 },
        { "100 sold at 120 keeps the gain and adds the sale's", 1, 1000, 900, 0, 12000, 11000 },
        { "100 sold at 105", 1, 1000, 900, 0, 10500, 9500 },
        { "200 bought at 108, 100 sold at 112", 1, 1000, 1100, 21600, 11200, 10600 },
        { "opened today at 108", 1, 0, 500, 54000, 0, 1000 },
        { "short: 100 covered at 105", 2, 1000, 900, 10500, 0, -9500 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StockPositionInfo p;
        p.openType = c.openType;
        p.type = 1;
        // Differs from the close of 100, so a daily figure wrongly based on the average price
        // would show.
        p.avgPrice = 90;
        p.lastprice = 100;
        p.beginCount = c.begin;
        p.holdCount = c.held;
        p.todaybuyvalue = c.bought;
        p.todaySellValue = c.sold;
        MainLogic::calculatePosition(p, 110, {});
        // For the short the buys are added and the sign is turned: −(99000 − 100000 + 10500) =
        // −9500.
        EXPECT_NEAR(p.todayYk, c.today, 1e-6);
    }
}

TEST(ProfitAndLoss, SellsOfTheDayAreSummedByInstrument)
{
    auto deal = [](const char *code, int flag, qint64 nums, double price) {
        StockOrderDealInfo d;
        d.innerCode = QString::fromLatin1(code);
        d.tradeFlag = flag;
        d.tradeNums = nums;
        d.tradePrice = price;
        return d;
    };
    // Flag 2 marks the sales: 100 × 380 = 38000 and 200 × 381.5 = 76300. An instrument with buys
    // alone gets no entry, not a zero.
    const QHash<QString, double> sold
        = MainLogic::sellsOf({ deal("00700_XHKG", 2, 100, 380), deal("00700_XHKG", 1, 100, 370),
                               deal("00700_XHKG", 2, 200, 381.5), deal("AAPL_XNAS", 1, 10, 189) });
    EXPECT_DOUBLE_EQ(sold.value(QStringLiteral("00700_XHKG")), 38000 + 76300);
    EXPECT_FALSE(sold.contains(QStringLiteral("AAPL_XNAS")));

    StockPositionInfo still;
    still.holdCount = still.beginCount = 100;
    StockPositionInfo sold100 = still;
    sold100.holdCount = 0;
    StockPositionInfo bought = still;
    // The count is unchanged here, so the buy value alone has to tell, as after a buy and a sale
    // of equal size.
    bought.todaybuyvalue = 1;
    EXPECT_FALSE(MainLogic::tradedToday({ still, still }));
    EXPECT_TRUE(MainLogic::tradedToday({ still, sold100 }));
    EXPECT_TRUE(MainLogic::tradedToday({ bought }));
}

TEST(ProfitAndLoss, QuotesTouchOnlyTheQuotedInstrumentAndNothingWithoutPositions)
{
    Session s;
    StockPositionInfo other = worked();
    other.innerCode = QStringLiteral("00700_XHKG");
    auto held = s.hold(other);
    s.logic.calculationStockRealTimeYK(quote(QStringLiteral("AAPL_XNAS"), 11));
    s.logic.flushUpdates();
    EXPECT_DOUBLE_EQ(held->currentPrice, 10);
    EXPECT_EQ(held->holdYk, 0);
    EXPECT_EQ(s.positionRedraws, 0);

    Session empty;
    empty.logic.state().hkdUnitAsset = std::make_shared<UnitAssetInfo>();
    // A recomputed account would show 100 as currentCash, so the 0 below proves that both calls
    // stop early when there are no positions.
    empty.logic.state().hkdUnitAsset->realcash = 100;
    empty.logic.calculationStockInitYK();
    empty.logic.calculationStockRealTimeYK(quote(QStringLiteral("AAPL_XNAS"), 11));
    empty.logic.flushUpdates();
    EXPECT_EQ(empty.logic.state().hkdUnitAsset->currentCash, 0) << "no pass ran";
    EXPECT_EQ(empty.positionRedraws + empty.assetRedraws, 0);
}

TEST(ProfitAndLoss, AccountFiguresSumEveryPositionInHkd)
{
    Session s;
    s.store.rateMaps = rates({ { "RATE_CNY_HKD_STOCK_SELL", "1.1" } });
    StockPositionInfo hk;
    hk.innerCode = QStringLiteral("00700_XHKG");
    hk.openType = 1;
    hk.type = 1;
    hk.currentPrice = 300;
    hk.avgPrice = 250;
    hk.holdCount = 100;
    hk.hkdTotalValue = 25000;
    hk.marginRate = 0.5;
    StockPositionInfo cn = hk;
    cn.innerCode = QStringLiteral("600519_XSHG");
    cn.type = 3;
    cn.stockType = 4;
    cn.currentPrice = 100;
    cn.avgPrice = 100;
    cn.holdCount = 10;
    cn.hkdTotalValue = 1000;
    cn.marginRate = 0.2;
    StockPositionInfo unpriced = hk; // no price yet: its computed figures are still 0
    unpriced.innerCode = QStringLiteral("00939_XHKG");
    unpriced.currentPrice = 0;
    s.hold(hk);
    s.hold(cn);
    s.hold(unpriced);

    auto asset = std::make_shared<UnitAssetInfo>();
    asset->realcash = 50000;
    asset->frozencash = 2000;
    asset->wtbzj = 300;
    asset->lastdaycash = 40000;
    asset->todayDeposit = 1000;
    asset->todayWithdrawal = 500;
    asset->lastdayFrozenCash = 100;
    asset->transfercash = 50;
    asset->netIncome = 30000;
    asset->totalTransfercash = 70;
    s.logic.state().hkdUnitAsset = asset;
    s.logic.calculationStockInitYK();

    // hk: hkdYk 30000 − 25000 = 5000, hkdValue 30000; cn: 1100 − 1000 = 100, hkdValue 1100.
    EXPECT_DOUBLE_EQ(asset->holdyk, 5100);
    EXPECT_DOUBLE_EQ(asset->totalValue, 31100);
    // Holds the 600519_XSHG position alone, already converted: 100 × 10 × 1.1.
    EXPECT_DOUBLE_EQ(asset->totalValuecy, 1100);
    // HKD value times margin rate for the two priced positions, plus wtbzj: 15000 + 220 + 300 =
    // 15520.
    EXPECT_DOUBLE_EQ(asset->wccash, 30000 * 0.5 + 1100 * 0.2 + 300);
    // 50000 of cash plus 5100 of open profit less 2000 frozen.
    EXPECT_DOUBLE_EQ(asset->currentCash, 53100);
    EXPECT_DOUBLE_EQ(asset->fycash, 53100 - asset->wccash);
    EXPECT_DOUBLE_EQ(asset->riskRate, asset->wccash / 53100);
    // Deposits are taken off and withdrawals added back, so that moving money does not count as
    // profit. The frozen cash that currentCash leaves out is added again, which gives 14450.
    EXPECT_DOUBLE_EQ(asset->todayyk, 53100 - 40000 - 1000 + 500 + 2000 - 100 - 50);
    EXPECT_DOUBLE_EQ(asset->totalyk, 53100 - 30000 + 2000 - 70);

    // Without an HKD record the positions are still recomputed.
    s.logic.state().hkdUnitAsset.reset();
    // The local pointer keeps the detached record alive, so its old 5100 shows that it was left
    // alone. The position itself moves to 31000 − 25000 = 6000.
    s.logic.calculationStockRealTimeYK(quote(hk.innerCode, 310));
    EXPECT_DOUBLE_EQ(s.logic.state().positionList.value(hk.innerCode)->hkdYk, 6000);
    EXPECT_DOUBLE_EQ(asset->holdyk, 5100);
}

TEST(ProfitAndLoss, ZeroCashGivesAnUnboundedRiskRate)
{
    Session s;
    auto asset = std::make_shared<UnitAssetInfo>();
    // Must not be zero: 10 / 0 is infinite, while 0 / 0 would be NaN and fail isinf.
    asset->wtbzj = 10;
    s.logic.state().hkdUnitAsset = asset;
    // Called directly, since the passes over the holdings stop early without positions.
    s.logic.dynamicCalculationAssets();
    EXPECT_TRUE(std::isinf(asset->riskRate));
}

TEST(ProfitAndLoss, OptionRateReadsTheSessionStore)
{
    const RateMap map = rates({ { "RATE_CNH_HKD_STOCK_SELL", "1.0705" } });
    // The three parts select the key RATE_CNH_HKD_STOCK_SELL. The BUY key is not in the map and
    // gives 1.
    EXPECT_DOUBLE_EQ(getOptionRate("CNH", "HKD", "SELL", map), 1.0705);
    EXPECT_DOUBLE_EQ(getOptionRate("CNH", "HKD", "BUY", map), 1.0);
    // Without a map argument the rates come from the session's store, so the registry is emptied
    // to reach the fallback.
    kit::Registry::instance().clear();
    EXPECT_DOUBLE_EQ(getOptionRate("CNH", "HKD", "SELL"), 1.0) << "no store: rate 1";
}
