// The quick forms' controllers against the test peer: what the opener's instrument does to
// each side, the can-buy count and the sell defaults worked out when the rules arrive, the
// amount text, the fractions without rules, and replies of an instrument no longer chosen.
#include "quick_fixture.h"

#include "peer_fault.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"

namespace {

// Adds nothing to the fixture but a suite name. The tests call the controllers behind buy() and
// sell() directly and read their state, while load() waits until the peer has answered for the
// quote and the rules.
class QuickForms : public QuickFixture
{ };

TEST_F(QuickForms, TheOpenersInstrumentLoadsIntoEachSideWhenFirstShown)
{
    open(entry(kTencent));
    ASSERT_TRUE(buyState().stockInfo);
    // Compares the pointers, so an equal copy would fail.
    EXPECT_EQ(buyState().stockInfo, entry(kTencent)) << "the store's own entry, not a copy";
    EXPECT_EQ(m_peer.lastRequest(kRules).json.value("id").toString(), QStringLiteral("10001"));
    EXPECT_EQ(buyState().stockCodeVC.text(), entry(kTencent)->name);
    EXPECT_TRUE(buyState().isSelectStock);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("100"));
    EXPECT_EQ(buyState().tradePriceVC.text(),
              AppTool::toFixed(entry(kTencent)->lastPrice, buyState().digitInt));

    // Moves the buy side to another instrument before the sell form exists. The sell side must
    // still start with the opener's 00700, which shows that it does not follow the buy side's
    // current choice.
    load(buy(), kBank);
    EXPECT_EQ(m_page->sellPage(), nullptr) << "the sell form is made when first shown";
    // Counted before sell(), because making the sell form is what sends the request; a count taken
    // later could already include it.
    const int rules = m_peer.requestCount(kRules);
    QuickNewSellLogic *seller = sell();
    answered(kRules, rules + 1);
    ASSERT_TRUE(seller->state().stockInfo);
    EXPECT_EQ(seller->state().stockInfo->innerCode, kTencent);
    EXPECT_EQ(buyState().stockInfo->innerCode, kBank);
}

// With no instrument chosen, an action on either side ends in the same toast and leaves the form
// as it was.
TEST_F(QuickForms, OpenedOnNothingBothSidesAnswerPleaseChooseAStock)
{
    open();
    EXPECT_FALSE(buyState().stockInfo);
    for (int i = 0; i < 4; ++i)
        buy()->switchPartIndex(i);
    EXPECT_TRUE(buyState().tradeNumVC.text().isEmpty());
    QTest::mouseClick(m_page->buyPage()->orderButton(), Qt::LeftButton);
    QuickNewSellLogic *seller = sell();
    EXPECT_FALSE(seller->state().stockInfo);
    seller->switchPartIndex(0);
    QTest::mouseClick(m_page->sellPage()->orderButton(), Qt::LeftButton);
    // Seven toasts: four fractions and the order button on the buy side, one fraction and the
    // order button on the sell side.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_toasts.size() >= 7; }));
    EXPECT_EQ(m_toasts.count(QStringLiteral("请选择股票")), 7) << m_toasts.join('|').toStdString();
    EXPECT_EQ(m_window.findChild<TradeConfirm *>(), nullptr);
    // A margin-rate push without an instrument asks for nothing.
    const int rules = m_peer.requestCount(kRules);
    eventbus().fire(EventPositionRefreshRate {});
    testsupport::drainEvents();
    EXPECT_EQ(m_peer.requestCount(kRules), rules);
}

TEST_F(QuickForms, CanBuyCountFromFundsMarginRateAndPrice)
{
    struct Case
    {
        const char *name;
        double funds;
        double marginRate;
        QString price;
        qint64 expected;
    };
    // The count is funds / (price * rate), cut down to whole lots of 100 and then checked against
    // the limits. 100,000 / (10 * 0.5) gives 20,000; 1,234 / 10 gives 123, so 100; 999 / 10 gives
    // 99, under the minimum of 100, so 0; 1e9 / 10 is far above 100,000 and is held there.
    const Case cases[] = {
        { "margin 0.5 doubles the reach", 100000, 0.5, "10.000", 20000 },
        { "a rate of 0 counts as 1, rounded down to a lot", 1234, 0, "10.000", 100 },
        { "below the minimum buys nothing", 999, 0, "10.000", 0 },
        { "above the maximum is held to it", 1e9, 0, "10.000", 100000 },
        { "an empty price buys nothing", 100000, 0.5, "", 0 },
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rules and funds are set before load(), since the rules reach the form in the reply that
        // load() waits for.
        setRules(10004,
                 { { "marginRate", c.marginRate },
                   { "handsnum", 100 },
                   { "minValue", 100 },
                   { "maxvalue", 100000 } });
        m_main->state().hkdUnitAsset->fycash = c.funds;
        load(buy(), kBank);
        // Loading fills in a price of its own, so the case's price goes in afterwards. A new price
        // does not move the count by itself, hence the explicit calculation.
        buyState().tradePriceVC.setText(c.price);
        buy()->calculateCanBuyCount();
        EXPECT_EQ(buyState().canBuyCount, c.expected);
    }
}

TEST_F(QuickForms, TypingMovesTheMarginButNotTheCanBuyCount)
{
    open();
    load(buy(), kBank); // margin rate 0.3
    // Taken before the price and the number change, as the count worked out when the rules
    // arrived.
    const qint64 count = buyState().canBuyCount;
    buyState().tradePriceVC.setText(QStringLiteral("10.000"));
    buy()->numberChange(QStringLiteral("1000"));
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("1,000"));
    // The ratio is a percentage, so a rate of 0.3 reads 30. The amount is 10.000 * 1,000 * 0.3 =
    // 3,000.
    EXPECT_DOUBLE_EQ(buyState().marginRatio, 30);
    EXPECT_DOUBLE_EQ(buyState().marginAmount, 3000);
    EXPECT_EQ(buyState().canBuyCount, count);

    // Fractions of a count of 2,000: 666 rounds down to 600; a count of 0 gives 0.
    buyState().canBuyCount = 2000;
    // Index 0 to 3 stand for the whole count, a half, a third and a quarter.
    const QStringList expected { "2,000", "1,000", "600", "500" };
    for (int i = 0; i < 4; ++i) {
        buy()->switchPartIndex(i);
        EXPECT_EQ(buyState().tradeNumVC.text(), expected.at(i));
        EXPECT_EQ(buyState().partIndex, i);
    }
    // On the buy side a count of 0 is written into the field as "0", unlike the sell side, which
    // leaves its field alone when there is nothing to sell.
    buyState().canBuyCount = 0;
    buy()->switchPartIndex(0);
    EXPECT_EQ(buyState().tradeNumVC.text(), QStringLiteral("0"));
}

TEST_F(QuickForms, SellDefaultsFromThePositionAndTheLendableQuantity)
{
    struct Case
    {
        qint64 available; // none: no position
        qint64 kynum;
        QString expected;
        qint64 sellable;
    };
    // Sellable is the holding, at least 0, plus the lendable quantity. The number filled in is the
    // minimum of 100, except that a smaller holding of 50 is offered whole and 200,000 is held to
    // the maximum of 100,000.
    const Case cases[] = {
        { 50, 0, "50", 50 },
        { 5000, 0, "100", 5000 },
        { 200000, 0, "100,000", 200000 },
        { -20, 300, "100", 300 }, // a negative holding counts as 0, lending adds
    };
    open();
    QuickNewSellLogic *seller = sell();
    auto position = std::make_shared<StockPositionInfo>();
    position->innerCode = kBank;
    // The map shares this object, so changing its count in the loop is enough for the next load to
    // see it.
    m_main->state().positionList.insert(kBank, position);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.available);
        // setRules() starts again from the rules of 00700 each time, so nothing from the case
        // before is left over.
        setRules(10004, { { "minValue", 100 }, { "maxvalue", 100000 }, { "kynum", c.kynum } });
        position->availableCount = c.available;
        load(seller, kBank);
        EXPECT_EQ(seller->state().tradeNumVC.text(), c.expected);
        EXPECT_EQ(seller->state().availableCount, c.sellable);
        EXPECT_EQ(seller->state().lendableCount, c.kynum);
    }

    // An instrument not held, whose rules lend 300: the held one's count is not carried over.
    setRules(10001, { { "kynum", 300 } });
    // The rules just changed are those of 10001, which setRules() uses as its template, so a later
    // call in this test would also inherit the 300.
    load(seller, kTencent);
    EXPECT_EQ(seller->state().availableCount, 300);
    EXPECT_EQ(seller->state().tradeNumVC.text(), QStringLiteral("100"));

    // Fractions of 300 in lots of 100; with nothing to sell they change nothing.
    seller->switchPartIndex(1);
    // Half of 300 is 150, rounded down to one lot of 100.
    EXPECT_EQ(seller->state().tradeNumVC.text(), QStringLiteral("100"));
    seller->state().availableCount = 0;
    seller->switchPartIndex(0);
    EXPECT_EQ(seller->state().tradeNumVC.text(), QStringLiteral("100"));
    // The index stays at 1 as well, so the marked fraction still belongs to the number in the
    // field.
    EXPECT_EQ(seller->state().partIndex, 1);
}

TEST_F(QuickForms, AmountTextInHongKongDollarsAndWithTheRateForOthers)
{
    open();
    // The fields are set by hand with no instrument loaded, since the text is built from these
    // values alone. The quantity keeps its thousands separator, which has to be read back as
    // 1,000.
    QuickNewBuyState &s = buyState();
    s.tradePriceVC.setText(QStringLiteral("10.500"));
    s.tradeNumVC.setText(QStringLiteral("1,000"));
    s.digitInt = 3;
    s.currency = QStringLiteral("HKD");
    // 10.500 * 1,000 with digitInt decimals. The space after the currency is part of the text.
    EXPECT_EQ(buy()->getEndPopPrice(), QStringLiteral("10,500.000 HKD "));
    s.currency = QStringLiteral("USD");
    s.exchangeRate = 7.8;
    // 10,500 * 7.8 = 81,900, the same amount in HKD.
    EXPECT_EQ(buy()->getEndPopPrice(), QStringLiteral("10,500.000 USD  (≈ 81,900.000 HKD)"));
}

TEST_F(QuickForms, ChoosingAnotherInstrumentDropsTheOldOnesPriceRulesAndLateReplies)
{
    open();
    load(buy(), kTencent);
    const QString oldPrice = buyState().tradePriceVC.text();
    ASSERT_FALSE(oldPrice.isEmpty());
    // Injected after the first load, so that one is answered at once and the delay falls on the
    // replies for the second choice of 00700.
    PeerFault slow;
    slow.kind = PeerFault::Kind::Delay;
    slow.delayMs = 400;
    m_peer.injectFault(kTick, slow, 1);
    m_peer.injectFault(kRules, slow, 1);
    // 00700 again (delayed), then 00939 whose last price is taken away: the price field
    // stays empty rather than keeping 00700's.
    buy()->getStockData(entry(kTencent));
    // Changes the store's own entry, which the next call hands to the form, so there is no last
    // price to fill in at once.
    entry(kBank)->lastPrice = 0;
    buy()->getStockData(entry(kBank));
    // Checked before any event runs: the old rules and price must go at the moment of choosing,
    // not when the new replies come.
    EXPECT_FALSE(buyState().changeModel.has_value()) << "the old rules went with the old choice";
    EXPECT_TRUE(buyState().tradePriceVC.text().isEmpty());
    // Longer than the 400 ms delay, so the late replies for 00700 have arrived by the checks
    // below. A shorter wait would pass without testing them.
    QTest::qWait(600);
    testsupport::drainEvents();
    ASSERT_TRUE(buyState().stockInfo);
    EXPECT_EQ(buyState().stockInfo->innerCode, kBank);
    EXPECT_EQ(buyState().stockCodeVC.text(), entry(kBank)->name);
    ASSERT_TRUE(buyState().changeModel.has_value());
    EXPECT_NE(buyState().tradePriceVC.text(), oldPrice);
}

// A snapshot whose last price no instrument can have fills no price in: the field is left for
// the user rather than showing "--" or a negative price.
TEST_F(QuickForms, AnUnknownLastPriceFillsNoPriceIn)
{
    open();
    // Shared with the peer's quote route, so a new value written here shows up in the next
    // snapshot without setting the route again.
    const auto last = std::make_shared<double>(380.2);
    ordertest::routeTicksWithLastPrice(m_peer, last);
    for (const double value : { -5.0, 1e308 }) {
        SCOPED_TRACE(value);
        *last = 380.2;
        // Puts a valid price in the field first, so that finding it empty later proves it was
        // cleared and not merely never filled.
        load(buy(), kTencent);
        ASSERT_EQ(buyState().tradePriceVC.text(), QStringLiteral("380.200"));
        *last = value;
        load(buy(), kBank);
        buy()->flushUpdates();
        EXPECT_TRUE(buyState().tradePriceVC.text().isEmpty());
        // The instrument itself was still taken over; just its price is left out.
        EXPECT_EQ(buyState().stockCodeVC.text(), entry(kBank)->name);
    }
}

TEST_F(QuickForms, AQuoteMovesTheBookButNotThePriceFieldNorTheCount)
{
    open();
    load(buy(), kTencent);
    // Stands for a price the user typed. It differs from the quote below, so an overwrite would
    // show.
    buyState().tradePriceVC.setText(QStringLiteral("380.000"));
    const qint64 count = buyState().canBuyCount;
    auto quote = std::make_shared<YsHqInfo>();
    quote->set_contractno1("00700_XHKG");
    quote->set_qlastprice(401.0);
    eventbus().fire(EventMarket { quote });
    testsupport::drainEvents();
    // The quote did reach the form's instrument, so the two unchanged values below are not simply
    // the result of a quote that never arrived.
    EXPECT_DOUBLE_EQ(buyState().stockInfo->lastPrice, 401.0);
    EXPECT_EQ(buyState().tradePriceVC.text(), QStringLiteral("380.000"));
    EXPECT_EQ(buyState().canBuyCount, count);
}

} // namespace
