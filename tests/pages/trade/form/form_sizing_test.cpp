// The figures the docked forms work out from the peer's rules: the can-buy count from the
// HKD funds, and the sell form's proposed quantity from the position.
#include "form_fixture.h"

#include <QLabel>

#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/translation/translate.h"
#include "widgets/line_limited_label.h"
#include "utils/eventbus/eventbus_util.h"

namespace {

// Sets trading rules, funds, rates and positions on the test peer and the main state, loads an
// instrument into the docked buy or sell form, and checks the figures the form derives. The buy
// tests cover the affordable count, margin and order amount; the sell tests cover the quantity
// proposed from holding plus lending. Rules, funds and positions are put in place before the load
// that uses them. The remaining tests cover what may change those figures afterwards: a fraction
// button, an emptied price, or a market quote.
class FormSizing : public FormFixture
{
};

TEST_F(FormSizing, CanBuyCountFromFundsRulesAndRate)
{
    struct Case
    {
        const char *name;
        qint64 id;
        QString innerCode;
        QString currency;
        double funds;
        QString price;
        qint64 expected;
    };
    const Case cases[] = {
        { "HKD funds buy 10,000 at 10", 10004, kBank, "HKD", 100000, "10.000", 10000 },
        { "below the minimum buys nothing", 10004, kBank, "HKD", 999, "10.000", 0 },
        { "USD at 7.8 rounds to whole lots", 20001, "AAPL_XNAS", "USD", 100000, "1.235", 10300 },
        { "a price of 0 buys nothing", 10004, kBank, "HKD", 100000, "0.000", 0 },
    };
    auto &rates = kit::Registry::instance().find<SplashLogic>()->state().rateMaps;
    // The USD case depends on this rate; 7.8 is set here so that the expected count does not
    // follow the peer's own figure.
    rates.insert(QStringLiteral("RATE_USD_HKD_STOCK_BUY"),
                 RateInfo { QStringLiteral("RATE_USD_HKD_STOCK_BUY"), QStringLiteral("7.8") });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setRules(c.id, { { "currency", c.currency }, { "marginRate", 0 }, { "handsnum", 100 },
                         { "minValue", 100 }, { "maxvalue", 100000 } });
        m_main->state().hkdUnitAsset->fycash = c.funds;
        load(buy(), c.innerCode);
        buyState().tradePriceVC.setText(c.price);
        buy()->calculateCanBuyCount();
        EXPECT_EQ(buyState().canBuyCount, c.expected);
    }
}

// An A-share's rules name its currency "CNY" or, as some servers write it, "CNH": both are the
// renminbi and buy at the peer's CNY rate (1.0892); a currency without a rate buys at 1.
TEST_F(FormSizing, EachRulesCurrencyBuysAtItsRateInCountMarginAndAmount)
{
    // Count and margin use half the price converted to HKD. HKD: 1125500 / 5.245 is about 214,585,
    // so 214,500. CNY: 196,900 fits a converted price rounded to 11.43, as 1125500 / 5.715 is
    // about 196,937; the unrounded 11.425708 would reach 197,000. The margin for 100 shares is
    // 1049 x 1.0892 x 0.5 = 571.29.
    struct Case
    {
        QString currency;
        QString count;
        QString margin;
        QString amount;
    };
    const Case cases[] = {
        { "HKD", "214,500", "524.50", "1,049.00 HKD" },
        { "USD", "27,400", "4,097.39", "1,049.00 USD  (≈ 8,194.79 HKD)" },
        { "CNY", "196,900", "571.29", "1,049.00 CNY  (≈ 1,142.57 HKD)" },
        { "CNH", "196,900", "571.29", "1,049.00 CNH  (≈ 1,142.57 HKD)" },
    };
    const auto &rates = kit::Registry::instance().find<SplashLogic>()->state().rateMaps;
    // The expected texts are worked out from exactly these two rates, so a changed peer rate stops
    // the test here rather than as a puzzling count below.
    ASSERT_EQ(rates.value(QStringLiteral("RATE_CNY_HKD_STOCK_BUY")).value, "1.0892");
    ASSERT_EQ(rates.value(QStringLiteral("RATE_USD_HKD_STOCK_BUY")).value, "7.8120");
    m_main->state().hkdUnitAsset->fycash = 1125500;
    TradeNewFormPage *form = m_page->buyPage();
    auto *price = form->findChild<AddSubButtonPage *>(QStringLiteral("priceField"));
    ASSERT_TRUE(price);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currency.toStdString());
        setRules(30001, { { "currency", c.currency }, { "marginRate", 0.5 } });
        load(buy(), QStringLiteral("600000_XSHG")); // 浦发银行, two decimals
        // Loading may have filled a price in, so the whole text is selected and the typed 10.49
        // replaces it instead of being added to it.
        price->field()->setFocus();
        price->field()->selectAll();
        QTest::keyClicks(price->field(), QStringLiteral("10.49"));
        buy()->numberChange(QStringLiteral("100"));
        buy()->flushUpdates();
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("countLine"))->text(),
                  tr_("可买股数") + QStringLiteral("  ") + c.count);
        EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("amountLine"))
                        ->text()
                        .startsWith(tr_("保证金占用") + QStringLiteral("  ") + c.margin
                                    + QStringLiteral(" HKD")));
        TradeConfirm *confirm = pressOrder(form);
        ASSERT_NE(confirm, nullptr) << m_toasts.join('|').toStdString();
        auto *amount = confirm->findChild<LineLimitedLabel *>(QStringLiteral("amount"));
        ASSERT_TRUE(amount);
        EXPECT_EQ(amount->text().trimmed(), c.amount);
        confirm->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        // The next case looks for a confirmation again, so this one has to be gone first or its
        // old amount could be read.
        ASSERT_TRUE(testsupport::waitUntil(
            [this] { return m_window.findChild<TradeConfirm *>() == nullptr; }));
    }
}

// The margin is quantity x price x rate: 1000 x 10 x 0.3 = 3000, with the ratio held as a
// percentage, 30. An empty price differs from a price of 0: it clears the margin but keeps the
// last count, whereas "0.000" sets the count to 0.
TEST_F(FormSizing, MarginFollowsTheTypedQuantityAndAnEmptyPriceKeepsTheCount)
{
    load(buy(), kBank); // margin rate 0.3
    buyState().tradePriceVC.setText(QStringLiteral("10.000"));
    buy()->numberChange(QStringLiteral("1000"));
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
    EXPECT_DOUBLE_EQ(buyState().marginRatio, 30);
    EXPECT_DOUBLE_EQ(buyState().marginAmount, 3000);
    const qint64 count = buyState().canBuyCount;
    EXPECT_GT(count, 0);
    buyState().tradePriceVC.clear();
    buy()->calculateCanBuyCount();
    EXPECT_DOUBLE_EQ(buyState().marginAmount, 0);
    EXPECT_EQ(buyState().canBuyCount, count);
}

// The sellable count is the holding, at least 0, plus what can be lent: -20 and 300 give 300. The
// proposal is the minimum of 100 when that much can be sold, the whole remainder when less is left
// (60), and the maximum of 100,000 when the holding exceeds it.
TEST_F(FormSizing, SellProposesAQuantityFromThePosition)
{
    struct Case
    {
        qint64 available;
        qint64 lendable;
        QString expected;
        qint64 sellable;
    };
    const Case cases[] = {
        { 500, 0, "100", 500 },
        { 60, 0, "60", 60 },
        { 150000, 0, "100,000", 150000 },
        { -20, 300, "100", 300 }, // a negative holding counts as 0, lending adds
    };
    TradeNewSellLogic *seller = sell();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.available);
        setRules(10004, { { "minValue", 100 }, { "maxvalue", 100000 }, { "kynum", c.lendable } });
        auto position = std::make_shared<StockPositionInfo>();
        position->innerCode = kBank;
        position->availableCount = c.available;
        m_main->state().positionList.insert(kBank, position);
        load(seller, kBank);
        EXPECT_EQ(seller->state().tradeNumVC.text(), c.expected);
        EXPECT_EQ(seller->state().availableCount, c.sellable);
    }
}

TEST_F(FormSizing, FractionsOfTheCountInWholeLots)
{
    struct Case
    {
        qint64 count;
        int part;
        QString expected;
    };
    // Parts 0 to 3 stand for all, a half, a third and a quarter. A third of 1000 is 333, cut to
    // 300; a quarter of 100 is 25, raised to one lot of 100; a count of 0 stays 0.
    const Case cases[] = {
        { 1000, 2, "300" }, { 100, 3, "100" }, { 0, 0, "0" }, { 10000, 0, "10,000" },
    };
    load(buy(), kBank);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        buyState().canBuyCount = c.count;
        buyState().tradePriceVC.clear(); // the count stays as set
        buy()->switchPartIndex(c.part);
        EXPECT_EQ(buyState().tradeNumVC.text(), c.expected);
        EXPECT_EQ(buyState().partIndex, c.part);
    }
}

// Without an instrument the user is told to choose one; with nothing to sell the click is silently
// ignored. In both cases partIndex stays at -1, meaning no fraction is chosen.
TEST_F(FormSizing, FractionsBeforeRulesOrWithNothingToSell)
{
    buy()->switchPartIndex(1);
    EXPECT_TRUE(toasted(QStringLiteral("请选择股票")));
    EXPECT_EQ(buyState().partIndex, -1);

    TradeNewSellLogic *seller = sell();
    load(seller, kBank); // no position, nothing to lend
    m_toasts.clear();
    const QString before = seller->state().tradeNumVC.text();
    seller->switchPartIndex(0);
    testsupport::drainEvents();
    EXPECT_EQ(seller->state().tradeNumVC.text(), before);
    EXPECT_EQ(seller->state().partIndex, -1);
    EXPECT_TRUE(m_toasts.isEmpty());
}

TEST_F(FormSizing, AQuoteMovesTheBookButNotThePriceField)
{
    load(buy(), kTencent);
    buyState().tradePriceVC.setText(QStringLiteral("380.000"));
    auto quote = std::make_shared<YsHqInfo>();
    quote->set_contractno1("00700_XHKG");
    quote->set_qlastprice(401.0);
    eventbus().fire(EventMarket { quote });
    auto other = std::make_shared<YsHqInfo>();
    other->set_contractno1("00939_XHKG");
    other->set_qlastprice(9.0);
    // The second quote belongs to another instrument. It comes last, so a form that did not
    // compare codes would end with 9.0 instead of 401.0.
    eventbus().fire(EventMarket { other });
    testsupport::drainEvents();
    EXPECT_DOUBLE_EQ(buyState().stockInfo->lastPrice, 401.0);
    EXPECT_EQ(buyState().tradePriceVC.text(), QStringLiteral("380.000"));
}

} // namespace
