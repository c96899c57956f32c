// The quick-order dialog: both sides, empty and with an instrument loaded.
#include <QApplication>

#include "gallery.h"
#include "kit/registry.h"
#include "pages/trade/quick_new/quick_new_buy_page.h"
#include "pages/trade/quick_new/quick_new_sell_page.h"
#include "pages/trade/quick_new_trade_page.h"
#include "services/bean/stock_info.h"

namespace {

// Pictures the quick-order dialog for each theme and locale in four variants, buy or sell and
// empty or loaded. A new page is switched to the wanted side, and for the loaded variants the
// sample instrument and matching entries are written straight into that side's form state, then
// flushed. Afterwards the page is destroyed first and both side controllers are removed from the
// registry, so an empty form does not start with the entries of a loaded one.
std::shared_ptr<StockInfo> sampleStock()
{
    auto s = std::make_shared<StockInfo>();
    s->id = 10001;
    s->code = QStringLiteral("00700");
    s->name = QStringLiteral("腾讯控股");
    s->innerCode = QStringLiteral("00700_XHKG");
    s->type = 1;
    s->lastPrice = 388.4;
    s->preClosingPrice = 380.2;
    s->limitUpPrice = 418.2;
    s->limitDownPrice = 342.2;
    // Prices and quantities pair by index, best level first: asks climb from 388.6 and bids fall
    // from 388.2, with the last price 388.4 between them.
    s->askPrices = { 388.6, 388.8, 389.0, 389.2, 389.4 };
    s->askQtys = { 800, 1600, 2400, 3200, 4000 };
    s->bidPrices = { 388.2, 388.0, 387.8, 387.6, 387.4 };
    s->bidQtys = { 2000, 3000, 4000, 5000, 6000 };
    return s;
}

// Puts a loaded instrument and its entries into the form.
void fill(QuickNewFormLogic *logic, bool buy)
{
    QuickNewFormState &s = logic->form();
    MinChangeModel rules;
    rules.currency = QStringLiteral("HKD");
    rules.rate = 0.3;
    s.changeModel = rules;
    s.stockInfo = sampleStock();
    s.currency = QStringLiteral("HKD");
    // Agrees with the three decimals of the price text, 388.400.
    s.digitInt = 3;
    s.accountNo = QStringLiteral("S0001");
    s.isSelectStock = true;
    // Reads the instrument, so stockInfo must have been assigned before this.
    s.stockCodeVC.setText(s.stockInfo->name);
    s.tradePriceVC.setText(QStringLiteral("388.400"));
    s.tradeNumVC.setText(QStringLiteral("1,000"));
    s.partIndex = 2;
    if (buy) {
        // An unchecked cast: buy must be true only for a QuickNewBuyLogic, otherwise the state is
        // read as the wrong type.
        auto &b = static_cast<QuickNewBuyLogic *>(logic)->state();
        b.canBuyCount = 3200;
        b.marginRatio = 30;
        // Kept consistent with the entries by hand: 388.4 * 1000 * 0.3 = 116520. The sell side's
        // 388400 is the same product without the rate.
        b.marginAmount = 116520;
    } else {
        auto &sl = static_cast<QuickNewSellLogic *>(logic)->state();
        sl.availableCount = 5000;
        sl.lendableCount = 300;
        sl.estimateAmount = 388400;
    }
    logic->update();
    logic->flushUpdates();
}

} // namespace

void gallery::renderQuickOrder(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            for (int side = 0; side < 2; ++side) {
                for (bool loaded : { false, true }) {
                    auto page = std::make_unique<QuickNewTradePage>();
                    page->logic()->switchSeg(side);
                    page->logic()->flushUpdates();
                    // The two logics are different types, so one branch is cast to the shared base
                    // to give the conditional a common type.
                    QuickNewFormLogic *logic = side == 0
                        ? static_cast<QuickNewFormLogic *>(page->buyPage()->logic())
                        : page->sellPage()->logic();
                    if (loaded)
                        fill(logic, side == 0);
                    settle();
                    saveSheet({ page.get() },
                              QStringLiteral("%1/quick_order_%2_%3_%4.png")
                                  .arg(folder, side == 0 ? "buy" : "sell",
                                       loaded ? "loaded" : "empty", tag));
                    page.reset();
                    // Both are removed whichever side was pictured, since the page holds a buy and
                    // a sell page.
                    kit::Registry::instance().remove<QuickNewBuyLogic>();
                    kit::Registry::instance().remove<QuickNewSellLogic>();
                    settle();
                }
            }
        }
    }
}
