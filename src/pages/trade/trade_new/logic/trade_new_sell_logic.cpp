/*
 * Works out how much of an instrument can be sold, proposes a quantity and keeps the estimated
 * proceeds of the sell form. A rules reply enters through applyRules, which counts the sellable
 * quantity before filling the fields; a position refresh repeats just the count. Order checks and
 * price or quantity steps go to SellManager, which works on the same m_state.
 */
#include "pages/trade/trade_new/logic/trade_new_sell_logic.h"

#include <QDebug>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/trade_new/manager/sell_manager.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

TradeNewSellLogic::TradeNewSellLogic(QObject *parent) : TradeNewFormLogic(parent) { }

void TradeNewSellLogic::subscribeSide()
{
    listen<EventPositionRefreshOver>(
            eventbus(), [this](const EventPositionRefreshOver &) { updateAvailableCount(); });
}

// Needs changeModel to be set, as it is dereferenced unchecked. Without a main window, instrument
// or position, the lendable quantity alone remains.
void TradeNewSellLogic::countAvailable()
{
    const MinChangeModel &rules = *m_state.changeModel;
    qDebug().noquote() << "交易规则" << QString::fromUtf8(rules.toJson().toJson());
    m_state.currency = rules.currency;
    m_state.availableCount = 0;
    m_state.lendableCount = rules.kynum;
    if (auto *main = kit::Registry::instance().find<MainLogic>(); main && m_state.stockInfo) {
        // A negative position counts as 0, so -200 held with 300 lendable gives 300.
        if (const auto position = main->state().positionList.value(m_state.stockInfo->innerCode))
            m_state.availableCount = qMax<qint64>(0, position->availableCount);
    }
    m_state.availableCount += m_state.lendableCount;
}

void TradeNewSellLogic::applyRules()
{
    // Must run first: the proposal below reads availableCount and the rate lookup reads currency.
    countAvailable();
    const MinChangeModel &rules = *m_state.changeModel;
    // With limits 100 and 1000, 50 available proposes 50, 500 proposes 100 and 5000 proposes 1000.
    const qint64 proposed = m_state.availableCount < rules.minValue ? m_state.availableCount
            : m_state.availableCount > rules.maxValue              ? rules.maxValue
                                                                    : rules.minValue;
    m_state.tradeNumVC.setText(AppTool::formatMoney(proposed));
    m_state.isWarn = rules.qifiState != 0;
    m_state.partIndex = -1;
    m_state.exchangeRate = SellManager::getSellRate(m_state.currency);
    configureStockInfo();
}

void TradeNewSellLogic::updateAvailableCount()
{
    // The lendable part comes from the rules, so they are requested again; skipping applyRules
    // keeps the quantity already typed.
    requestRules([this] {
        countAvailable();
        update();
    });
}

void TradeNewSellLogic::rivalPricesFrom(const StockInfo &stock, QList<double> &levels) const
{
    // A sell order trades against buyers, hence the bid side.
    levels = stock.bidPrices;
}

void TradeNewSellLogic::getEstimateFounds()
{
    const double price
            = AppTool::parseNumber(m_state.tradePriceVC.text().remove(QLatin1Char(','))).value_or(0);
    const OrderFormState::Quantity q = m_state.quantity();
    // A quantity that is not a number counts as 0, as does an unreadable price, making the
    // estimate 0.
    const double quantity = q.kind == OrderFormState::Quantity::Number ? double(q.value) : 0;
    m_state.estimateAmount = price * quantity * m_state.exchangeRate;
    update();
}

void TradeNewSellLogic::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->toast(tr_("请选择股票"));
        return;
    }
    if (m_state.availableCount == 0)
        return;
    // Index 0 to 3 divides by 1 to 4: index 2 of 1000 gives 333, before stockCount applies the
    // lot.
    const qint64 share = m_state.availableCount / (index + 1);
    m_state.tradeNumVC.setText(AppTool::formatMoney(AppTool::stockCount(share, m_state.lot())));
    m_state.partIndex = index;
    configureClickFocus(index);
    getEstimateFounds();
}

// The instrument, its rules and the order type stay.
void TradeNewSellLogic::cleanData()
{
    m_state.tradeNumVC.clear();
    m_state.tradePriceVC.clear();
    m_state.triggerPriceVC.clear();
    m_state.partIndex = -1;
    m_state.availableCount = 0;
    m_state.lendableCount = 0;
    m_state.estimateAmount = 0;
    m_state.priceIndex = 0;
    m_state.marketIndex = 0;
    m_state.conditionIndex = 0;
    update();
}

bool TradeNewSellLogic::orderJudge()
{
    return SellManager::sellOrderJudge(m_state);
}

bool TradeNewSellLogic::stepPrice(bool up)
{
    return SellManager::sellPriceJudge(m_state, up);
}

bool TradeNewSellLogic::stepNumber(bool up)
{
    return SellManager::sellNumberJudge(m_state, up);
}
