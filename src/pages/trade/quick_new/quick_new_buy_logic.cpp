#include "pages/trade/quick_new/quick_new_buy_logic.h"

#include <cmath>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/trade_new/manager/buy_manager.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"

QuickNewBuyLogic::QuickNewBuyLogic(QObject *parent)
    : QuickNewFormLogic(parent)
{ }

void QuickNewBuyLogic::resetBeforeRules()
{
    m_state.canBuyCount = 0;
    m_state.marginRatio = 0;
    m_state.marginAmount = 0;
    update();
}

void QuickNewBuyLogic::rulesKept()
{
    m_state.marginRatio = m_state.changeModel ? m_state.changeModel->rate * 100 : 0;
    calculateCanBuyCount();
}

void QuickNewBuyLogic::applyRules()
{
    const MinChangeModel &rules = *m_state.changeModel;
    m_state.currency = rules.currency;
    m_state.tradeNumVC.setText(AppTool::formatMoney(rules.minValue));
    m_state.marginRatio = rules.rate * 100;
    m_state.isWarn = rules.qifiState != 0;
    m_state.partIndex = -1;
    configureStockInfo(m_state.stockInfo);
    calculateCanBuyCount();
    update();
}

void QuickNewBuyLogic::calculateCanBuyCount()
{
    QuickNewBuyState &s = m_state;
    s.exchangeRate = BuyManager::getBuyRate(s.currency);
    s.canBuyCount = 0;
    double cash = 0;
    if (auto *main = kit::Registry::instance().find<MainLogic>();
        main && main->state().hkdUnitAsset)
        cash = main->state().hkdUnitAsset->fycash;
    const double margin = !s.changeModel || s.changeModel->rate == 0 ? 1 : s.changeModel->rate;
    if (s.changeModel && !s.priceTextEmpty()) {
        const MinChangeModel &rules = *s.changeModel;
        const double unit = AppTool::doubleToDouble(
            s.digitInt,
            AppTool::stringToDouble(s.tradePriceVC.text(), s.digitInt).value_or(0)
                * s.exchangeRate);
        if (unit != 0) {
            const double raw = std::floor(cash / margin / unit);
            // Funds that are not a number or a negative unit price buy nothing.
            qint64 n = std::isfinite(raw) && raw > 0
                ? (raw > double(rules.maxValue) ? rules.maxValue + 1 : qint64(raw))
                : 0;
            if (n < rules.minValue)
                n = 0;
            else if (n > rules.maxValue)
                n = rules.maxValue;
            s.canBuyCount = AppTool::stockCount(n, rules.handsNum).toLongLong();
        }
    }
    getDepositResult();
}

void QuickNewBuyLogic::getDepositResult()
{
    QuickNewBuyState &s = m_state;
    const OrderFormState::Quantity q = s.quantity();
    const double quantity = q.kind == OrderFormState::Quantity::Number ? double(q.value) : 0;
    const double price = numberOf(s.tradePriceVC.text());
    s.marginAmount = AppTool::doubleToDouble(
        s.digitInt, quantity * price * s.exchangeRate * s.marginRatio / 100);
    update();
}

void QuickNewBuyLogic::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->toast(tr_("请选择股票"));
        return;
    }
    const qint64 share = m_state.canBuyCount / (index + 1);
    m_state.tradeNumVC.setText(AppTool::formatMoney(AppTool::stockCount(share, m_state.lot())));
    m_state.partIndex = index;
    configureClickFocus(index);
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
