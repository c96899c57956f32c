// The docked order form: both sides, each order type, with an instrument loaded.
#include <QApplication>

#include "gallery.h"
#include "kit/registry.h"
#include "pages/trade/trade_new/view/trade_new_buy_page.h"
#include "pages/trade/trade_new/view/trade_new_page.h"
#include "pages/trade/trade_new/view/trade_new_sell_page.h"
#include "services/bean/stock_info.h"

namespace {

// Makes a new object on every call, so forms do not share one. Prices and quantities pair up by
// index, five levels a side in steps of 0.2 around the last price 388.4. The limits are ten
// percent either side of the previous close: 380.2 gives 418.2 and 342.2 after rounding.
std::shared_ptr<StockInfo> sampleStock()
{
    auto s = std::make_shared<StockInfo>();
    s->id = 10001;
    s->code = QStringLiteral("00700");
    s->name = QStringLiteral("腾讯控股");
    s->innerCode = QStringLiteral("00700_XHKG");
    s->marketNo = QStringLiteral("103");
    s->type = 1;
    s->lastPrice = 388.4;
    s->preClosingPrice = 380.2;
    s->limitUpPrice = 418.2;
    s->limitDownPrice = 342.2;
    s->askPrices = { 388.6, 388.8, 389.0, 389.2, 389.4 };
    s->askQtys = { 800, 1600, 2400, 3200, 4000 };
    s->bidPrices = { 388.2, 388.0, 387.8, 387.6, 387.4 };
    s->bidQtys = { 2000, 3000, 4000, 5000, 6000 };
    return s;
}

// Puts a loaded instrument and the entries of order type `type` into the form.
void fill(TradeNewFormLogic *logic, int type, bool buy)
{
    TradeNewFormState &s = logic->form();
    MinChangeModel rules;
    rules.currency = QStringLiteral("HKD");
    rules.rate = 0.3;
    s.changeModel = rules;
    s.stockInfo = sampleStock();
    s.currency = QStringLiteral("HKD");
    s.digitInt = 3;
    s.isAlgorithm = true;
    s.isSelectStock = true;
    s.stockCodeVC.setText(s.stockInfo->name);
    s.typeIndex = type;
    // Type 2 is the one saved as vwap_market, so it alone takes the second price and market
    // choices.
    s.priceIndex = type == 2 ? 1 : 0;
    s.marketIndex = type == 2 ? 1 : 0;
    s.conditionIndex = 1;
    s.startTime = QStringLiteral("2024-03-05 09:35");
    s.endTime = QStringLiteral("2024-03-05 15:50");
    s.tradePriceVC.setText(QStringLiteral("388.400"));
    s.triggerPriceVC.setText(QStringLiteral("390.000"));
    s.tradeNumVC.setText(QStringLiteral("1,000"));
    s.partIndex = 2;
    // Only type 3, saved as trigger, sets the flag; the trigger price itself is filled for every
    // type.
    s.isWarn = type == 3;
    if (buy) {
        // The cast is not checked at run time, so buy must be true only for a TradeNewBuyLogic and
        // false only for a TradeNewSellLogic.
        auto &b = static_cast<TradeNewBuyLogic *>(logic)->state();
        b.canBuyCount = 3200;
        b.marginRatio = 30;
        // Worked out by hand from the entries above: 1,000 shares at 388.4 make 388400, and 30
        // percent of that is 116520. The sell side's estimate is the full 388400.
        b.marginAmount = 116520;
    } else {
        auto &sl = static_cast<TradeNewSellLogic *>(logic)->state();
        sl.availableCount = 5000;
        sl.lendableCount = 300;
        sl.estimateAmount = 388400;
    }
    logic->update();
    logic->flushUpdates();
}

} // namespace

// Eight sheets per theme and locale: two sides with four order types each, every one on a new
// page.
void gallery::renderOrderForm(const QString &folder)
{
    // The position is the order type that fill receives, so the names must keep the order of its
    // type numbers.
    static const char *types[] = { "limit", "twap", "vwap_market", "trigger" };
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            for (int side = 0; side < 2; ++side) {
                for (int type = 0; type < 4; ++type) {
                    auto page = std::make_unique<TradeNewPage>();
                    page->resize(720, 640);
                    // Side 0 is buy and 1 is sell. The form is switched and flushed before its
                    // controller is filled.
                    page->logic()->switchSeg(side);
                    page->logic()->flushUpdates();
                    // The cast brings both branches to the common base class, which the
                    // conditional needs to have one type.
                    TradeNewFormLogic *logic = side == 0
                            ? static_cast<TradeNewFormLogic *>(page->buyPage()->logic())
                            : page->sellPage()->logic();
                    fill(logic, type, side == 0);
                    settle();
                    saveSheet({ page.get() }, QStringLiteral("%1/order_form_%2_%3_%4.png")
                                                      .arg(folder, side == 0 ? "buy" : "sell",
                                                           types[type], tag));
                }
            }
        }
    }
}
