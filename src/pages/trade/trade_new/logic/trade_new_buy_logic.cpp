#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"

#include <cmath>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/trade_new/manager/buy_manager.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"

TradeNewBuyLogic::TradeNewBuyLogic(QObject *parent) : TradeNewFormLogic(parent) { }

void TradeNewBuyLogic::resetBeforeRules()
{
    m_state.canBuyCount = 0;
    m_state.marginRatio = 0;
    m_state.marginAmount = 0;
    update();
}

void TradeNewBuyLogic::rulesKept()
{
    m_state.marginRatio = m_state.changeModel ? m_state.changeModel->rate * 100 : 0;
    calculateCanBuyCount();
}

void TradeNewBuyLogic::applyRules()
{
    const MinChangeModel &rules = *m_state.changeModel;
    m_state.currency = rules.currency;
    m_state.tradeNumVC.setText(AppTool::formatMoney(rules.minValue));
    m_state.marginRatio = rules.rate * 100;
    m_state.isWarn = rules.qifiState != 0;
    m_state.partIndex = -1;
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
        s.marginAmount = 0;
        update();
        return;
    }
    s.exchangeRate = BuyManager::getBuyRate(s.currency);
    if (!s.changeModel) {
        update();
        return;
    }
    const MinChangeModel &rules = *s.changeModel;
    double funds = 0;
    if (auto *main = kit::Registry::instance().find<MainLogic>()) {
        if (main->state().hkdUnitAsset)
            funds = main->state().hkdUnitAsset->fycash;
    }
    const double factor = rules.rate == 0 ? 1 : rules.rate;
    const double unitPrice = AppTool::doubleToDouble(
            s.digitInt,
            AppTool::stringToDouble(s.tradePriceVC.text(), s.digitInt).value_or(0) * s.exchangeRate);
    // A unit price of 0 (or funds that are not a number) buys nothing.
    const double raw = unitPrice > 0 ? std::floor(funds / factor / unitPrice) : 0;
    qint64 n = 0;
    if (std::isfinite(raw) && raw > 0)
        n = raw > double(rules.maxValue) ? rules.maxValue : qint64(raw);
    if (n < rules.minValue)
        n = 0;
    else if (n > rules.maxValue)
        n = rules.maxValue;
    s.canBuyCount = AppTool::stockCount(n, rules.handsNum).toLongLong();
    const OrderFormState::Quantity q = s.quantity();
    const double quantity = q.kind == OrderFormState::Quantity::Number ? double(q.value) : 0;
    const double price = AppTool::parseNumber(s.tradePriceVC.text().remove(QLatin1Char(',')))
                                 .value_or(0);
    s.marginAmount = AppTool::doubleToDouble(
            s.digitInt, quantity * price * s.exchangeRate * s.marginRatio / 100);
    update();
}

void TradeNewBuyLogic::switchPartIndex(int index)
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

bool TradeNewBuyLogic::orderJudge()
{
    return BuyManager::buyOrderJudge(m_state);
}

bool TradeNewBuyLogic::algoJudge()
{
    return BuyManager::buyAlgoJudge(m_state.typeIndex, m_state.triggerPriceVC.text(),
                                    m_state.startTime, m_state.endTime,
                                    m_state.stockInfo ? m_state.stockInfo->type : 3);
}

bool TradeNewBuyLogic::stepPrice(bool up)
{
    return BuyManager::buyPriceJudge(m_state, up);
}

bool TradeNewBuyLogic::stepNumber(bool up)
{
    return BuyManager::buyNumberJudge(m_state, up);
}
