/*
 * Works out how much can be sold and what it comes to in HKD. applyRules turns the instrument's
 * rules and the held position into an available quantity, a proposed order size and a rate;
 * getEstimateFounds and switchPartIndex derive the amount from these and the fields. They all work
 * on the one m_state, so the rules must be applied before a fraction can be taken.
 */
#include "pages/trade/quick_new/quick_new_sell_logic.h"

#include <QDebug>

#include "kit/overlay.h"
#include "pages/trade/trade_new/manager/sell_manager.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"

QuickNewSellLogic::QuickNewSellLogic(QObject *parent)
    : QuickNewFormLogic(parent)
{ }

void QuickNewSellLogic::applyRules()
{
    QuickNewSellState &s = m_state;
    const MinChangeModel &rules = *s.changeModel;
    qDebug().noquote() << "卖出页股票的最小变动单位信息:"
                       << QString::fromUtf8(rules.toJson().toJson());
    s.currency = rules.currency;
    s.lendableCount = rules.kynum;
    s.availableCount = 0;
    // Without a main window, an instrument or a position the holding counts as 0. A negative one
    // is raised to 0, so it cannot reduce the lendable quantity added next.
    if (const MainState *main = s.mainState(); main && s.stockInfo) {
        if (const auto position = main->positionList.value(s.stockInfo->innerCode))
            s.availableCount = qMax<qint64>(0, position->availableCount);
    }
    s.availableCount += s.lendableCount;
    qint64 proposed = s.availableCount;
    // With a minimum of 100 and a maximum of 3000, 5000 available proposes 3000, 2000 proposes
    // 100, and 50 stays 50.
    if (proposed >= rules.minValue)
        proposed = proposed > rules.maxValue ? rules.maxValue : rules.minValue;
    s.tradeNumVC.setText(AppTool::formatMoney(proposed));
    s.isWarn = rules.qifiState != 0;
    s.partIndex = -1;
    // Must be set before getEstimateFounds, which multiplies by it.
    s.exchangeRate = SellManager::getSellRate(s.currency);
    configureStockInfo(s.stockInfo);
    getEstimateFounds();
}

void QuickNewSellLogic::getEstimateFounds()
{
    // A quantity of another kind than Number counts as 0, which makes the amount 0 too.
    const OrderFormState::Quantity q = m_state.quantity();
    const double quantity = q.kind == OrderFormState::Quantity::Number ? double(q.value) : 0;
    m_state.estimateAmount
        = numberOf(m_state.tradePriceVC.text()) * quantity * m_state.exchangeRate;
    update();
}

void QuickNewSellLogic::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->toast(tr_("请选择股票"));
        return;
    }
    if (m_state.availableCount == 0)
        return;
    // Index 0 to 3 divides by 1 to 4 in whole numbers: 1000 at index 2 gives 333, which stockCount
    // then takes together with the lot.
    const qint64 share = m_state.availableCount / (index + 1);
    const QString lots = AppTool::stockCount(share, m_state.lot());
    m_state.tradeNumVC.setText(AppTool::formatMoney(lots));
    m_state.partIndex = index;
    m_state.estimateAmount
        = numberOf(m_state.tradePriceVC.text()) * lots.toDouble() * m_state.exchangeRate;
    configureClickFocus(index);
    update();
}

void QuickNewSellLogic::cleanData()
{
    m_state.tradeNumVC.clear();
    m_state.tradePriceVC.clear();
    m_state.partIndex = -1;
    m_state.availableCount = 0;
    m_state.estimateAmount = 0;
    update();
}

QString QuickNewSellLogic::confirmQuantity(const QString &digits) const
{
    return AppTool::formatMoney(digits);
}

bool QuickNewSellLogic::orderJudge() { return SellManager::sellOrderJudge(m_state); }

bool QuickNewSellLogic::stepPrice(bool up) { return SellManager::sellPriceJudge(m_state, up); }

bool QuickNewSellLogic::stepNumber(bool up) { return SellManager::sellNumberJudge(m_state, up); }
