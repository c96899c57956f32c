/*
 * Sizes a buy order: how many shares the account can buy and how much margin the order would take.
 * The base class drives it: resetBeforeRules runs before a rules request, then applyRules or
 * rulesKept once the answer is in. Those two, price edits and new account figures lead to
 * calculateCanBuyCount, which ends in getDepositResult and its redraw. The checks and formulas sit
 * in BuyManager; this class feeds them the shared form state.
 */
#include "pages/trade/quick_new/quick_new_buy_logic.h"

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/trade/trade_new/manager/buy_manager.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"

QuickNewBuyLogic::QuickNewBuyLogic(QObject *parent)
    : QuickNewFormLogic(parent)
{ }

void QuickNewBuyLogic::onInit()
{
    QuickNewFormLogic::onInit();
    // New account figures (after an order, a deposit …) size the next order afresh.
    BuyManager::followFunds(this, [this] { calculateCanBuyCount(); });
}

void QuickNewBuyLogic::resetBeforeRules()
{
    // Clears the figures only. changeModel stays, so that rulesKept can restore them if the reload
    // fails.
    m_state.canBuyCount = 0;
    m_state.marginRatio = 0;
    m_state.marginAmount = 0;
    update();
}

void QuickNewBuyLogic::rulesKept()
{
    // The ratio is worked out again from the rules held, in percent: a rate of 0.3 gives 30.
    m_state.marginRatio = m_state.changeModel ? m_state.changeModel->rate * 100 : 0;
    calculateCanBuyCount();
}

void QuickNewBuyLogic::applyRules()
{
    const MinChangeModel &rules = *m_state.changeModel;
    m_state.currency = rules.currency;
    // A fresh set of rules starts the quantity at its minimum and, with partIndex at -1, takes
    // back a part chosen under the earlier count.
    m_state.tradeNumVC.setText(AppTool::formatMoney(rules.minValue));
    m_state.marginRatio = rules.rate * 100;
    m_state.isWarn = rules.qifiState != 0;
    m_state.partIndex = -1;
    configureStockInfo(m_state.stockInfo);
    // Comes last because it needs the currency for the exchange rate, the ratio for the margin and
    // the price that configureStockInfo may have filled in.
    calculateCanBuyCount();
    update();
}

void QuickNewBuyLogic::calculateCanBuyCount()
{
    QuickNewBuyState &s = m_state;
    // The rate is stored first: the count here and the margin in getDepositResult both use it.
    s.exchangeRate = BuyManager::getBuyRate(s.currency);
    s.canBuyCount = BuyManager::canBuyCount(s, s.exchangeRate);
    getDepositResult();
}

void QuickNewBuyLogic::getDepositResult()
{
    QuickNewBuyState &s = m_state;
    s.marginAmount = BuyManager::marginAmount(s, s.exchangeRate, s.marginRatio);
    update();
}

void QuickNewBuyLogic::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->toast(tr_("请选择股票"));
        return;
    }
    // The parts 0 to 3 mean all, a half, a third and a quarter. With 1000 shares to buy, index 2
    // gives 1000 / 3 = 333, which stockCount then takes together with the lot.
    const qint64 share = m_state.canBuyCount / (index + 1);
    m_state.tradeNumVC.setText(AppTool::formatMoney(AppTool::stockCount(share, m_state.lot())));
    m_state.partIndex = index;
    configureClickFocus(index);
    // The count itself did not change, so only the margin is worked out again.
    getDepositResult();
}

void QuickNewBuyLogic::cleanData()
{
    m_state.tradeNumVC.clear();
    m_state.tradePriceVC.clear();
    m_state.partIndex = -1;
    m_state.canBuyCount = 0;
    m_state.marginAmount = 0;
    // The margin ratio is the instrument's rule: it stays while the rules do.
    m_state.marginRatio = m_state.changeModel ? m_state.changeModel->rate * 100 : 0;
    update();
}

bool QuickNewBuyLogic::orderJudge() { return BuyManager::buyOrderJudge(m_state); }

bool QuickNewBuyLogic::stepPrice(bool up) { return BuyManager::buyPriceJudge(m_state, up); }

bool QuickNewBuyLogic::stepNumber(bool up) { return BuyManager::buyNumberJudge(m_state, up); }
