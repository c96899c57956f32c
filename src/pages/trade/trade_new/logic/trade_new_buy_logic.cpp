/*
 * Sizes a buy order from the price, the exchange rate and the instrument's rules, and supplies the
 * buy side's checks and steps to the shared form. The base calls applyRules() when rules arrive
 * and rulesKept() when a reload is refused while rules are held; both end in
 * calculateCanBuyCount(), as do new account figures.
 */
#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/trade/trade_new/manager/buy_manager.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"

TradeNewBuyLogic::TradeNewBuyLogic(QObject *parent)
    : TradeNewFormLogic(parent)
{ }

void TradeNewBuyLogic::onInit()
{
    TradeNewFormLogic::onInit();
    // New account figures (after an order, a deposit …) size the next order afresh.
    BuyManager::followFunds(this, [this] { calculateCanBuyCount(); });
}

// Clears the figures while rules are being asked for. changeModel stays, so that a refused reload
// can size the order again.
void TradeNewBuyLogic::resetBeforeRules()
{
    m_state.canBuyCount = 0;
    m_state.marginRatio = 0;
    m_state.marginAmount = 0;
    update();
}

void TradeNewBuyLogic::rulesKept()
{
    // The rate is a fraction and the ratio a percentage: 0.25 becomes 25.
    m_state.marginRatio = m_state.changeModel ? m_state.changeModel->rate * 100 : 0;
    calculateCanBuyCount();
}

void TradeNewBuyLogic::applyRules()
{
    // requestRules() stores the rules just before it calls this, so they can be read without a
    // check.
    const MinChangeModel &rules = *m_state.changeModel;
    m_state.currency = rules.currency;
    m_state.tradeNumVC.setText(AppTool::formatMoney(rules.minValue));
    m_state.marginRatio = rules.rate * 100;
    m_state.isWarn = rules.qifiState != 0;
    m_state.partIndex = -1;
    // Comes last, because it fills in the price and then sizes the order with the currency and
    // ratio set above.
    configureStockInfo();
}

void TradeNewBuyLogic::rivalPricesFrom(const StockInfo &stock, QList<double> &levels) const
{
    levels = stock.askPrices;
}

void TradeNewBuyLogic::calculateCanBuyCount()
{
    TradeNewBuyState &s = m_state;
    if (s.priceTextEmpty()) {
        // The count stays as it was; only the margin follows the empty price.
        s.marginAmount = 0;
        update();
        return;
    }
    s.exchangeRate = BuyManager::getBuyRate(s.currency);
    if (!s.changeModel) {
        update(); // the rules reply sizes the order
        return;
    }
    s.canBuyCount = BuyManager::canBuyCount(s, s.exchangeRate);
    s.marginAmount = BuyManager::marginAmount(s, s.exchangeRate, s.marginRatio);
    update();
}

void TradeNewBuyLogic::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->toast(tr_("请选择股票"));
        return;
    }
    // Index 0 takes the whole count, 1 a half, 2 a third and 3 a quarter, rounded down: 1000
    // shares at index 2 give 333, which is then fitted to the lot.
    const qint64 share = m_state.canBuyCount / (index + 1);
    m_state.tradeNumVC.setText(AppTool::formatMoney(AppTool::stockCount(share, m_state.lot())));
    m_state.partIndex = index;
    configureClickFocus(index);
    calculateCanBuyCount();
    update();
}

void TradeNewBuyLogic::cleanData()
{
    m_state.tradeNumVC.clear();
    m_state.tradePriceVC.clear();
    m_state.triggerPriceVC.clear();
    m_state.partIndex = -1;
    m_state.canBuyCount = 0;
    m_state.marginAmount = 0;
    m_state.priceIndex = 0;
    m_state.marketIndex = 0;
    m_state.conditionIndex = 0;
    update();
}

bool TradeNewBuyLogic::orderJudge() { return BuyManager::buyOrderJudge(m_state); }

bool TradeNewBuyLogic::algoJudge()
{
    return BuyManager::buyAlgoJudge(m_state.typeIndex, m_state.triggerPriceVC.text(),
                                    m_state.startTime, m_state.endTime,
                                    m_state.stockInfo ? m_state.stockInfo->type : 3);
}

bool TradeNewBuyLogic::stepPrice(bool up) { return BuyManager::buyPriceJudge(m_state, up); }

bool TradeNewBuyLogic::stepNumber(bool up) { return BuyManager::buyNumberJudge(m_state, up); }
