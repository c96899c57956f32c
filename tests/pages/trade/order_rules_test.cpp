/*
 * Holds buy and sell order checks, the price and quantity steppers, the rate lookup and the algo
 * time window to exact results, including the order in which rules win when several are broken. A
 * test fills a Form with a price and quantity text, lets an optional setup function bend one or
 * two values, calls the static manager method and compares the refusal flattened by keyOf. The
 * table texts are message keys plus fill values, so translation plays no part until the last test,
 * which loads the Chinese tables and reads the toast. The rate and algo tests use shared state, a
 * registered store and a fixed clock, and put it back when they end.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "order_test_support.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/trade_new/manager/buy_manager.h"
#include "pages/trade/trade_new/manager/order_form_state.h"
#include "pages/trade/trade_new/manager/sell_manager.h"
#include "test_support.h"

using ordertest::today;

namespace {

// Rules of an open Hong Kong instrument: lot 100, 100 to 100,000 shares, at most 1,000,000.
MinChangeModel openRules()
{
    // Only the session flag and the tick ladder are set here. The lot, the quantity bounds and the
    // amount limit come from the defaults of MinChangeModel, so changing a default there shifts
    // the expected results of many rows below.
    MinChangeModel rules;
    rules.isTradeTime = 1;
    // Segments are split by semicolons and read as from, to, tick: up to 1 the tick is 0.001, from
    // there to 5 it is 0.002.
    rules.minUnitStr = "0,1,0.001;1,5,0.002";
    return rules;
}

// An order form that passes the buy check with a price of 1 and a quantity of 100, so a row states
// only what it changes. The holding is not set here, so sell rows supply availableCount
// themselves.
struct Form : OrderFormState
{
    Form(const QString &price, const QString &num)
    {
        changeModel = openRules();
        tradePriceVC.setText(price);
        tradeNumVC.setText(num);
        digitInt = 3;
        // Ten times the largest quantity the rules allow, which keeps the can-buy bound out of the
        // way unless a row lowers it.
        canBuyCount = 1000000;
    }
};

// Flattens a refusal to one comparable text: the key, a bar, then the fill values joined by
// commas. A refusal without values keeps its bar, as in "请选择股票|", and no refusal gives "ok".
QString keyOf(const std::optional<OrderRefusal> &refusal)
{
    return refusal ? refusal->key + "|" + refusal->args.join(",") : QStringLiteral("ok");
}

using FormSetup = std::function<void(Form &)>;

struct Case
{
    const char *name;
    QString price;
    QString num;
    // May be empty, written {} in the tables. Calling an empty std::function throws, so the loops
    // test it first.
    FormSetup setup;
    QString expected; // "key|fill" or "ok"
};

} // namespace

// The opening rules must give the same refusal on both sides. A quantity of "," holds no digits
// and counts as missing, and "1e3" is refused rather than read as 1000.
TEST(OrderRules, OpeningRulesRunFirstOnBothSides)
{
    const Case cases[] = {
        { "no instrument", "1", "100", [](Form &f) { f.changeModel.reset(); }, "请选择股票|" },
        { "closed", "1", "100", [](Form &f) { f.changeModel->isTradeTime = 0; },
          "当前时间段不可交易|" },
        { "QFII-only session, not QFII", "1", "100",
          [](Form &f) { f.changeModel->isTradeTime = 2; }, "当前时间段不可交易|" },
        { "no price", "", "100", {}, "请输入交易价格|" },
        { "no quantity", "1", ",", {}, "请输入交易数量|" },
        { "quantity not a number", "1", "1e3", {}, "请输入交易数量|" },
    };
    for (const auto &c : cases) {
        Form form(c.price, c.num);
        // Gives the sell side something to sell, so its refusal for an empty holding cannot hide
        // the rule under test. It is set before the setup runs, so a row could still override it.
        form.availableCount = 1000;
        if (c.setup)
            c.setup(form);
        EXPECT_EQ(keyOf(BuyManager::checkBuyOrder(form)), c.expected) << c.name;
        EXPECT_EQ(keyOf(SellManager::checkSellOrder(form)), c.expected) << c.name;
    }
    // The QFII session admits a QFII instrument.
    Form qfii("1", "100");
    qfii.changeModel->isTradeTime = 2;
    qfii.changeModel->qifiState = 1;
    EXPECT_EQ(keyOf(BuyManager::checkBuyOrder(qfii)), "ok");
}

TEST(OrderRules, BuyRulesInOrder)
{
    // The row limits are exact. 10.000 times 100,000 is 1,000,000 and passes, while 10.001 gives
    // 1,000,100 and fails. At 100,100 shares the amount is too high as well, yet the quantity
    // refusal is expected, so that rule has to run first. The 32-bit row also exceeds canBuyCount
    // of 1,000,000 but must name 2147483647, so the order maximum is checked before the can-buy
    // bound.
    const Case cases[] = {
        { "maxValue at exactly maxNum", "10.000", "100,000", {}, "ok" },
        { "one lot above maxValue", "10.000", "100,100", {}, "最高委托x股|100000" },
        { "amount above maxNum", "10.001", "100,000", {}, "委托金额高于|1000000" },
        { "zero price", "0.000", "100", {}, "交易价格不能为0|" },
        { "price not a number", "abc", "100", {}, "交易价格不能为0|" },
        { "below the minimum", "1", "50", {}, "最低委托x股|100" },
        { "STAR minimum", "1", "50", [](Form &f) { f.changeModel->stockType = 5; },
          "科创板最低委托|100" },
        // A server minimum of 0 or less still sends no order of 0.
        { "zero under a minimum of 0", "1", "0", [](Form &f) { f.changeModel->minValue = 0; },
          "最低委托x股|1" },
        { "zero under a negative STAR minimum", "1", "0",
          [](Form &f) {
              f.changeModel->minValue = -5;
              f.changeModel->stockType = 5;
          },
          "科创板最低委托|1" },
        { "not whole lots", "1", "150", {}, "数量需为整数倍|100" },
        { "STAR has no lot rule", "1", "150", [](Form &f) { f.changeModel->stockType = 5; }, "ok" },
        { "above can-buy", "1", "500", [](Form &f) { f.canBuyCount = 400; }, "最高委托x股|400" },
        { "exactly can-buy", "1", "400", [](Form &f) { f.canBuyCount = 400; }, "ok" },
        { "lot 0 counts as 1", "1", "151", [](Form &f) { f.changeModel->handsNum = 0; }, "ok" },
        { "negative lot counts as 1", "1", "151", [](Form &f) { f.changeModel->handsNum = -100; },
          "ok" },
        // Counter-party pricing: no price needed; the amount uses the chosen level.
        { "counter-party, first level", "", "100,000",
          [](Form &f) {
              // A priceIndex of 1 takes the price from the counter-party level, so the empty price
              // text is accepted: 10 times 100,000 just meets the limit.
              f.priceIndex = 1;
              f.rivalPrice1 = 10;
              f.rivalPrice2 = 10.5;
          },
          "ok" },
        { "counter-party, second level", "", "100,000",
          [](Form &f) {
              f.priceIndex = 1;
              // Switches the amount to rivalPrice2: 10.5 times 100,000 is 1,050,000, which is over
              // the limit.
              f.marketIndex = 1;
              f.rivalPrice1 = 10;
              f.rivalPrice2 = 10.5;
          },
          "委托金额高于|1000000" },
        // The order record holds 32 bits: bigger quantities are refused by the quantity bound.
        { "above 32 bits", "1", "2147483648", [](Form &f) { f.changeModel->maxValue = 9000000000; },
          "最高委托x股|2147483647" },
        { "20 digits", "1", "99999999999999999999", {}, "最高委托x股|100000" },
    };
    for (const auto &c : cases) {
        Form form(c.price, c.num);
        if (c.setup)
            c.setup(form);
        EXPECT_EQ(keyOf(BuyManager::checkBuyOrder(form)), c.expected) << c.name;
    }
}

TEST(OrderRules, SellRulesInOrder)
{
    // Builds a setup that only sets the holding. The count is captured by value because the
    // returned function runs later, after the parameter n is gone.
    const auto avail = [](qint64 n) { return [n](Form &f) { f.availableCount = n; }; };
    // Odd lots depend on the holding. With 57 shares, less than one lot, only the full 57 may be
    // sold. With 250 shares, 200 passes as whole lots, but 250 in one order is refused with the
    // lot size as its fill.
    const Case cases[] = {
        { "nothing to sell", "1", "100", avail(0), "最高可卖x股|0" },
        { "zero price", "0.000", "100", avail(1000), "交易价格不能为0|" },
        { "zero under a minimum of 0", "1", "0",
          [](Form &f) {
              f.availableCount = 1000;
              f.changeModel->minValue = 0;
          },
          "最低委托x股|1" },
        { "STAR zero under a minimum of 0", "1", "0",
          [](Form &f) {
              f.availableCount = 1000;
              f.changeModel->minValue = 0;
              f.changeModel->stockType = 5;
          },
          "科创板最低委托|1" },
        { "small holding sold whole", "1", "57", avail(57), "ok" },
        { "small holding in part", "1", "50", avail(57), "数量需为|57" },
        { "whole lots of a fractional holding", "1", "200", avail(250), "ok" },
        { "fractional holding, odd lot", "1", "250", avail(250), "零股只可在|100" },
        { "lending account, odd lot", "1", "250",
          [](Form &f) {
              f.availableCount = 250;
              // The user has to be put in first, as rqstate is reached through it. With rqstate at
              // 1 the same 250 of 250 shares gets the plain lot refusal instead of the odd-lot
              // one.
              f.dbUser = DBUser();
              f.dbUser->rqstate = 1;
          },
          "数量需为整数倍|100" },
        { "above maxValue shows the smaller bound", "1", "600",
          [](Form &f) {
              // The quantity of 600 breaks both bounds, 300 held and 500 per order, and the
              // refusal must name the smaller.
              f.availableCount = 300;
              f.changeModel->maxValue = 500;
          },
          "最高可卖x股|300" },
        { "above the holding", "1", "400", avail(300), "最高可卖x股|300" },
        { "amount above maxNum", "100", "20000", avail(30000), "委托金额高于|1000000" },
        { "below the minimum", "1", "50", avail(300), "最低委托x股|100" },
        { "STAR minimum", "1", "50",
          [](Form &f) {
              f.availableCount = 300;
              f.changeModel->stockType = 5;
          },
          "科创板最低委托|100" },
        { "STAR odd lot accepted", "1", "150",
          [](Form &f) {
              f.availableCount = 300;
              f.changeModel->stockType = 5;
          },
          "ok" },
        { "lot 0 counts as 1", "1", "251",
          [](Form &f) {
              f.availableCount = 300;
              f.changeModel->handsNum = 0;
          },
          "ok" },
        { "above 32 bits", "1", "3000000000",
          [](Form &f) {
              // Holding and order maximum both exceed the quantity of 3,000,000,000, so only the
              // 32-bit limit can refuse it.
              f.availableCount = 5000000000;
              f.changeModel->maxValue = 9000000000;
          },
          "最高可卖x股|2147483647" },
    };
    for (const auto &c : cases) {
        Form form(c.price, c.num);
        if (c.setup)
            c.setup(form);
        EXPECT_EQ(keyOf(SellManager::checkSellOrder(form)), c.expected) << c.name;
    }
}

// A step adds or takes one tick of the segment the price lies in: 3 goes up by 0.002 to 3.002, and
// 7, beyond the ladder, goes down by the last tick to 6.998. From 0.001 a step down would reach 0,
// so the price stays and a notice is given.
TEST(OrderRules, PriceStepperFollowsTheTickLadder)
{
    struct Step
    {
        QString from;
        bool up;
        QString to;
        int caret;
        QString notice;
    } steps[] = {
        { "1", true, "1.001", 5, "ok" }, // 1 is in the first segment
        { "3", true, "3.002", 5, "ok" },
        { "7", false, "6.998", 0, "ok" }, // past the ladder: its last tick
        { "0.002", false, "0.001", 0, "ok" },
        { "0.001", false, "0.001", 0, "价格必须大于0|" },
    };
    for (const auto &s : steps) {
        Form form(s.from, "100");
        const OrderStep step = BuyManager::stepPrice(form, s.up);
        // Holds for the 0.001 row too: the step counts as written although the text is unchanged.
        EXPECT_TRUE(step.written) << s.from.toStdString();
        EXPECT_EQ(form.tradePriceVC.text(), s.to);
        EXPECT_EQ(form.tradePriceVC.cursor(), s.caret);
        EXPECT_EQ(keyOf(step.notice), s.notice);
        // Stepping writes into the form, so the sell side needs its own; reusing the first would
        // step twice.
        Form sell(s.from, "100");
        EXPECT_EQ(SellManager::stepPrice(sell, s.up).written, true);
        EXPECT_EQ(sell.tradePriceVC.text(), s.to);
    }
    Form none("1", "100");
    none.changeModel.reset();
    EXPECT_EQ(keyOf(BuyManager::stepPrice(none, true).notice), "请选择股票|");
    Form empty("", "100");
    const OrderStep step = BuyManager::stepPrice(empty, true);
    EXPECT_FALSE(step.written);
    EXPECT_EQ(keyOf(step.notice), "请输入交易价格|");
    EXPECT_EQ(empty.tradePriceVC.text(), "");
}

// A step moves by one lot and is then clamped, with the notice naming the bound that was hit.
// 99,950 plus 100 is cut to 100,000, and 150 less 100 is raised to 100. An odd quantity inside the
// bounds stays odd, as 350 to 250. When selling, a holding under the minimum becomes the lower
// bound, so 57 stays 57.
TEST(OrderRules, QuantitySteppersHoldTheBounds)
{
    struct Step
    {
        const char *name;
        bool sell;
        QString from;
        bool up;
        FormSetup setup;
        QString to;
        QString notice;
    } steps[] = {
        { "buy up", false, "1,000", true, {}, "1,100", "ok" },
        { "buy up past maxValue", false, "99,950", true, {}, "100,000", "最高委托x股|100000" },
        { "buy down below min", false, "150", false, {}, "100", "最低委托x股|100" },
        { "buy down keeps odd lots", false, "350", false, {}, "250", "ok" },
        { "buy lot 0 steps by 1", false, "350", true, [](Form &f) { f.changeModel->handsNum = 0; },
          "351", "ok" },
        { "sell up past the holding", true, "900", true, [](Form &f) { f.availableCount = 950; },
          "950", "最高可卖x股|950" },
        { "sell up past maxValue", true, "500", true,
          [](Form &f) {
              // The holding is ample here, so the order maximum stops the step from 500 to 600,
              // and the notice uses the order key rather than the sellable one.
              f.availableCount = 5000;
              f.changeModel->maxValue = 550;
          },
          "550", "最高委托x股|550" },
        { "sell down to the minimum", true, "150", false, [](Form &f) { f.availableCount = 950; },
          "100", "最低委托x股|100" },
        { "sell down to a small holding", true, "57", false, [](Form &f) { f.availableCount = 57; },
          "57", "最低委托x股|57" },
    };
    for (const auto &s : steps) {
        Form form("1", s.from);
        if (s.setup)
            s.setup(form);
        const OrderStep step
            = s.sell ? SellManager::stepNumber(form, s.up) : BuyManager::stepNumber(form, s.up);
        EXPECT_TRUE(step.written) << s.name;
        EXPECT_EQ(form.tradeNumVC.text(), s.to) << s.name;
        EXPECT_EQ(keyOf(step.notice), s.notice) << s.name;
    }
    Form empty("1", "");
    EXPECT_FALSE(SellManager::stepNumber(empty, true).written);
    EXPECT_EQ(keyOf(BuyManager::stepNumber(empty, true).notice), "请输入交易数量|");
}

TEST(OrderRules, RatesComeFromTheReferenceStore)
{
    auto &registry = kit::Registry::instance();
    // The registry takes ownership of the store; this pointer and the rates reference below are
    // usable only until remove is called at the end.
    auto *splash = ordertest::putReferenceStore();
    auto &rates = splash->state().rateMaps;
    rates.clear();
    // Without any entry every rate is 1.
    EXPECT_EQ(BuyManager::getBuyRate("USD"), 1);
    EXPECT_EQ(SellManager::getSellRate("CNY"), 1);
    // The lookup key is built from the currency and the side, so buy and sell rates of one
    // currency are separate entries.
    rates.insert("RATE_USD_HKD_STOCK_BUY", RateInfo { "RATE_USD_HKD_STOCK_BUY", "7.85" });
    rates.insert("RATE_USD_HKD_STOCK_SELL", RateInfo { "RATE_USD_HKD_STOCK_SELL", "7.75" });
    rates.insert("RATE_CNY_HKD_STOCK_BUY", RateInfo { "RATE_CNY_HKD_STOCK_BUY", "" });
    rates.insert("RATE_CNY_HKD_STOCK_SELL", RateInfo { "RATE_CNY_HKD_STOCK_SELL", "n/a" });
    EXPECT_EQ(BuyManager::getBuyRate("USD"), 7.85);
    EXPECT_EQ(SellManager::getSellRate("USD"), 7.75);
    EXPECT_EQ(BuyManager::getBuyRate("CNY"), 1); // empty text
    EXPECT_EQ(SellManager::getSellRate("CNY"), 1); // not a number
    EXPECT_EQ(BuyManager::getBuyRate("HKD"), 1);
    EXPECT_EQ(SellManager::getSellRate("JPY"), 1);
    rates.clear();
    // The registry outlives the test, so a store left in it would be seen by later tests.
    registry.remove<SplashLogic>();
}

TEST(OrderRules, AlgoWindowCheck)
{
    // Must come before the first call of today, whose date and time are read in the local zone.
    ordertest::pinTimeZone();
    ordertest::FixedClock clock(today(9, 20));
    // Pads to two digits, so at(9, 31) gives "2024-03-05 09:31". The day is written out and has to
    // match kToday.
    const auto at = [](int h, int m) {
        return QStringLiteral("2024-03-05 %1:%2")
            .arg(h, 2, 10, QChar('0'))
            .arg(m, 2, 10, QChar('0'));
    };
    // Hides the outer Case inside this test. Rows sit on both sides of a limit: an end of 14:55
    // passes and 14:56 fails. The window 11:35 to 12:55 fails for stockType 3, where it lies
    // wholly in the midday break, but passes for stockType 2. A start only 500 ms ahead is still
    // refused, and a trigger price of one space counts as missing.
    struct Case
    {
        const char *name;
        QDateTime now;
        int type;
        QString trigger;
        QString start;
        QString end;
        qint64 stockType;
        QString expected;
    } cases[] = {
        { "A-share ok", today(9, 20), 1, "", at(9, 31), at(14, 55), 3, "ok" },
        { "A-share from 09:29", today(9, 20), 1, "", at(9, 29), at(14, 55), 3,
          "开始时间不能早于连续竞价开盘时间！|" },
        { "A-share to 14:56", today(9, 20), 1, "", at(9, 31), at(14, 56), 3,
          "结束时间最迟为收盘前5分钟！|" },
        { "A-share inside the break", today(9, 20), 2, "", at(11, 35), at(12, 55), 3,
          "所选时间段连续竞价时长不能少于1分钟！|" },
        { "start in the current second", today(10, 0, 30), 1, "", at(10, 0), at(14, 0), 3,
          "开始时间须晚于当前时间！|" },
        { "start under a second ahead", today(10, 0, 59, 500), 1, "", at(10, 1), at(14, 0), 3,
          "开始时间须晚于当前时间！|" },
        { "end before start", today(9, 40), 1, "", at(10, 5), at(10, 0), 3,
          "结束时间不能比开始时间早!|" },
        { "Trigger without price", today(9, 20), 3, " ", at(9, 31), at(14, 55), 3,
          "请输入触发价|" },
        { "Trigger with price", today(9, 20), 3, "320", at(9, 31), at(14, 55), 3, "ok" },
        { "HK from 08:59", today(8, 0), 1, "", at(8, 59), at(15, 55), 1,
          "开始时间不能早于连续竞价开盘时间！|" },
        { "HK to 15:56", today(8, 0), 1, "", at(9, 1), at(15, 56), 1,
          "结束时间最迟为收盘前5分钟！|" },
        { "HK over lunch", today(8, 0), 1, "", at(11, 35), at(12, 55), 2, "ok" },
    };
    for (const auto &c : cases) {
        // The check compares the start with the current time, so the clock is moved before the
        // call.
        clock.set(c.now);
        EXPECT_EQ(keyOf(BuyManager::checkAlgo(c.type, c.trigger, c.start, c.end, c.stockType)),
                  c.expected)
            << c.name;
    }
}

TEST(OrderRules, JudgesShowTheRefusalAsOneToast)
{
    // The expected toasts are finished Chinese sentences, so the tables must be loaded before the
    // first judge call.
    ordertest::useChinese();
    QWidget window;
    window.resize(800, 600);
    kit::Overlay overlay(&window);
    window.show();
    Form form("0", "100");
    EXPECT_FALSE(BuyManager::buyOrderJudge(form));
    EXPECT_EQ(overlay.lastToast(), "交易价格不能为0");
    form.availableCount = 950;
    form.tradeNumVC.setText("900");
    // True although a toast appears: 900 plus 100 is cut to the holding of 950, and that value is
    // written. The x of the message key is replaced by 950.
    EXPECT_TRUE(SellManager::sellNumberJudge(form, true));
    EXPECT_EQ(overlay.lastToast(), "最高可卖950股");
    EXPECT_EQ(form.tradeNumVC.text(), "950");
    form.tradePriceVC.setText("0.001");
    // The second argument false means a step down. The price cannot fall below 0.001, yet the
    // result is true, as with the written flag of stepPrice.
    EXPECT_TRUE(BuyManager::buyPriceJudge(form, false));
    EXPECT_EQ(overlay.lastToast(), "价格必须大于0");
}
