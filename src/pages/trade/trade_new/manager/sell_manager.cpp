/*
 * Decides whether a sell entry may go out and steps its price and quantity. The opening and price
 * checks, the price stepper, the minimum and the rate lookup come from BuyManager, so a change
 * there reaches sell orders too. What is added here is how the quantity relates to availableCount.
 * The first broken rule ends the check.
 */
#include "pages/trade/trade_new/manager/sell_manager.h"

#include "pages/trade/trade_new/manager/buy_manager.h"
#include "pages/trade/trade_new/manager/order_form_state.h"
#include "services/bean/min_change_model.h"
#include "utils/common/app_tool.h"

namespace {

OrderRefusal sellRefusal(const char *key, qint64 number)
{
    return { QString::fromUtf8(key), { QString::number(number) } };
}

OrderRefusal sellRefusal(const char *key) { return { QString::fromUtf8(key), {} }; }

} // namespace

std::optional<OrderRefusal> SellManager::checkSellOrder(const OrderFormState &state)
{
    if (auto refusal = BuyManager::checkOpening(state))
        return refusal;
    const MinChangeModel &rules = *state.changeModel;
    const auto quantity = state.quantity();
    const qint64 q = quantity.value;
    const qint64 lot = state.lot();
    const qint64 available = state.availableCount;
    if (auto refusal = BuyManager::checkSendable(state))
        return refusal;
    // An empty holding is answered before the size rules, so the message names 0 and not an amount
    // limit.
    if (available == 0)
        return sellRefusal("最高可卖x股", 0);
    if (quantity.kind == OrderFormState::Quantity::TooLarge || q > rules.maxValue)
        return sellRefusal("最高可卖x股",
                           qMin(qMin(rules.maxValue, available), OrderFormState::kMaxQuantity));
    if (double(q) * state.orderPrice() > double(rules.maxNum))
        return sellRefusal("委托金额高于", rules.maxNum);
    // A holding below the minimum can be sold just as a whole: with minValue 100 and 40 available,
    // 40 passes and 30 is refused with 40 in the message. The minimum rule further down would
    // refuse 40, so this has to come first.
    if (available < rules.minValue) {
        if (q == available)
            return std::nullopt;
        return sellRefusal("数量需为", available);
    }
    if (q > available)
        return sellRefusal("最高可卖x股", available);
    const qint64 minimum = BuyManager::minimumQuantity(rules);
    if (rules.stockType == 5) {
        if (q >= minimum)
            return std::nullopt;
        return sellRefusal("科创板最低委托", minimum);
    }
    if (q < minimum)
        return sellRefusal("最低委托x股", minimum);
    const bool mayLend = state.dbUser && state.dbUser->rqstate.value_or(0) == 1;
    // Whole lots pass on either path; the branch picks the message for the rest. With 350
    // available, a lot of 100 and rqstate not 1, 300 passes and 250 is refused with minValue in
    // the text. A missing dbUser or rqstate counts as not 1.
    if (!mayLend && available % lot != 0) {
        if (q % lot == 0)
            return std::nullopt;
        return sellRefusal("零股只可在", rules.minValue);
    }
    if (q % lot != 0)
        return sellRefusal("数量需为整数倍", lot);
    return std::nullopt;
}

bool SellManager::sellOrderJudge(const OrderFormState &state)
{
    return OrderRefusal::showIfAny(checkSellOrder(state));
}

OrderStep SellManager::stepPrice(OrderFormState &state, bool up)
{
    return BuyManager::stepPrice(state, up);
}

bool SellManager::sellPriceJudge(OrderFormState &state, bool up)
{
    return BuyManager::buyPriceJudge(state, up);
}

OrderStep SellManager::stepNumber(OrderFormState &state, bool up)
{
    if (!state.changeModel)
        return { false, sellRefusal("请选择股票") };
    const auto quantity = state.quantity();
    if (quantity.kind == OrderFormState::Quantity::Empty
        || quantity.kind == OrderFormState::Quantity::NotANumber)
        return { false, sellRefusal("请输入交易数量") };
    const MinChangeModel &rules = *state.changeModel;
    const qint64 q = quantity.value;
    const qint64 lot = state.lot();
    const qint64 available = state.availableCount;
    OrderStep step { true, std::nullopt };
    qint64 next = up ? q + lot : q - lot;
    // The limit need not be a multiple of the lot: with 350 available and a lot of 100, a step up
    // from 300 writes 350 and adds the notice.
    if (up && next > available) {
        step.notice = sellRefusal("最高可卖x股", available);
        next = available;
    } else if (up && next > rules.maxValue) {
        step.notice = sellRefusal("最高委托x股", rules.maxValue);
        next = rules.maxValue;
    } else if (!up && next < BuyManager::minimumQuantity(rules)) {
        const qint64 minimum = BuyManager::minimumQuantity(rules);
        // The floor drops to the holding when that is smaller: 40 available with a minimum of 100
        // writes 40, the quantity checkSellOrder accepts in that case.
        next = minimum < available ? minimum : available;
        step.notice = sellRefusal("最低委托x股", next);
    }
    state.tradeNumVC.setText(AppTool::formatMoney(next));
    return step;
}

bool SellManager::sellNumberJudge(OrderFormState &state, bool up)
{
    const OrderStep step = stepNumber(state, up);
    OrderRefusal::showIfAny(step.notice);
    return step.written;
}

// These entries are separate from those getBuyRate() reads, so one currency can convert at two
// rates.
double SellManager::getSellRate(const QString &currency)
{
    if (currency == QLatin1String("USD"))
        return BuyManager::rateOf(QStringLiteral("RATE_USD_HKD_STOCK_SELL"));
    if (BuyManager::isRenminbi(currency))
        return BuyManager::rateOf(QStringLiteral("RATE_CNY_HKD_STOCK_SELL"));
    return 1;
}
