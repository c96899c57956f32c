/*
 * Decides whether a buy entry may go out and computes the figures around it: price and quantity
 * steps, affordable quantity, margin amount and the rate to HKD. Nothing is kept here between
 * calls; the functions work on the OrderFormState passed in, or look up session and rate data
 * through kit::Registry when called. An order check stops at the first broken rule, and a Judge
 * wrapper turns that refusal into a toast. checkOpening has to pass before a check dereferences
 * changeModel, as it proves the rules have arrived. The sell side shares several of these
 * functions.
 */
#include "pages/trade/trade_new/manager/buy_manager.h"

#include <QLocale>
#include <cmath>

#include "kit/clock.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/trade_new/manager/order_form_state.h"
#include "services/bean/min_change_model.h"
#include "utils/common/app_tool.h"

namespace {

// The number goes in as plain digits without grouping, and the key is decoded as UTF-8.
OrderRefusal refuse(const char *key, qint64 number)
{
    return { QString::fromUtf8(key), { QString::number(number) } };
}

OrderRefusal refuse(const char *key) { return { QString::fromUtf8(key), {} }; }

} // namespace

std::optional<OrderRefusal> BuyManager::checkOpening(const OrderFormState &state)
{
    if (!state.changeModel)
        return refuse("请选择股票");
    const MinChangeModel &rules = *state.changeModel;
    if (rules.isTradeTime == 0)
        return refuse("当前时间段不可交易");
    // The value 2 passes when qifiState is not 0. Other non-zero values go on without a look at
    // qifiState.
    if (rules.isTradeTime == 2 && rules.qifiState == 0)
        return refuse("当前时间段不可交易");
    // With a counter-party price chosen the field may stay empty, because orderPrice() does not
    // read it then.
    if (state.priceIndex == 0 && state.priceTextEmpty())
        return refuse("请输入交易价格");
    // TooLarge is let through here, because the order checks of both sides answer it with the
    // maximum quantity.
    const auto quantity = state.quantity();
    if (quantity.kind == OrderFormState::Quantity::Empty
        || quantity.kind == OrderFormState::Quantity::NotANumber)
        return refuse("请输入交易数量");
    return std::nullopt;
}

std::optional<QString> BuyManager::sendablePrice(const QString &typed)
{
    QString plain = typed;
    plain.remove(QLatin1Char(','));
    const std::optional<double> value = AppTool::parseNumber(plain);
    // NaN compares false with everything, so "<= 0" would let it pass; isfinite() stops it, and
    // infinity too. For a good entry, "1,234.50" goes out as "1234.5".
    if (!value || !std::isfinite(*value) || *value <= 0)
        return std::nullopt;
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

qint64 BuyManager::minimumQuantity(const MinChangeModel &rules)
{
    return qMax<qint64>(rules.minValue, 1);
}

std::optional<OrderRefusal> BuyManager::checkSendable(const OrderFormState &state)
{
    // A typed price goes out as it is: it must be a positive finite number. (The sell side
    // has no rule of its own for it; an order at 0 is never meant.)
    const double price = state.enteredPrice();
    // enteredPrice() gives 0 for text that is not a number, so such text is refused here as well.
    if (state.priceIndex == 0 && !(std::isfinite(price) && price > 0))
        return refuse("交易价格不能为0");
    return std::nullopt;
}

std::optional<OrderRefusal> BuyManager::checkBuyOrder(const OrderFormState &state)
{
    // This must come first: the next line dereferences changeModel, which is undefined for an
    // empty optional.
    if (auto refusal = checkOpening(state))
        return refusal;
    const MinChangeModel &rules = *state.changeModel;
    const auto quantity = state.quantity();
    const qint64 q = quantity.value;
    const qint64 lot = state.lot();
    if (auto refusal = checkSendable(state))
        return refusal;
    // The kind is tested too, because a TooLarge value is just the marker kMaxQuantity + 1 and
    // could lie below maxValue. With maxValue 3000000000 and 9999999999 typed, the order is
    // refused and the message names 2147483647.
    if (quantity.kind == OrderFormState::Quantity::TooLarge || q > rules.maxValue)
        return refuse("最高委托x股", qMin(rules.maxValue, OrderFormState::kMaxQuantity));
    // The product is formed in double, so a large quantity cannot overflow an integer. An amount
    // equal to maxNum passes: 1000 at 50.00 is accepted with maxNum 50000.
    if (double(q) * state.orderPrice() > double(rules.maxNum))
        return refuse("委托金额高于", rules.maxNum);
    const qint64 minimum = minimumQuantity(rules);
    if (q < minimum)
        return refuse(rules.stockType == 5 ? "科创板最低委托" : "最低委托x股", minimum);
    // stockType 5 has no multiple rule: 201 passes there with a minimum of 200, while another type
    // with a lot of 100 is refused for the remainder 1. lot() is at least 1, so there is no
    // division by zero.
    if (rules.stockType != 5 && q % lot != 0)
        return refuse("数量需为整数倍", lot);
    // This reads the count stored on the form and does not compute it, so the form must have
    // stored it beforehand. The initial 0 refuses whatever gets this far, since q is at least 1
    // here.
    if (q > state.canBuyCount)
        return refuse("最高委托x股", state.canBuyCount);
    return std::nullopt;
}

// On false the toast has already been requested, so a caller need not report the reason again.
bool BuyManager::buyOrderJudge(const OrderFormState &state)
{
    return OrderRefusal::showIfAny(checkBuyOrder(state));
}

std::optional<OrderRefusal> BuyManager::checkAlgo(int typeIndex, const QString &triggerPrice,
                                                  const QString &startTime, const QString &endTime,
                                                  qint64 stockType)
{
    if (typeIndex == AlgoTool::kTrigger) {
        // Empty text is caught first to get its own message; sendablePrice() answers nothing for
        // empty and invalid text alike. The copy is needed because remove() edits in place.
        if (QString(triggerPrice).remove(QLatin1Char(',')).trimmed().isEmpty())
            return refuse("请输入触发价");
        if (!sendablePrice(triggerPrice))
            return refuse("触发价必须大于0");
    }
    const AlgoTool tool;
    const QDateTime start = AlgoTool::parse(startTime);
    const QDateTime end = AlgoTool::parse(endTime);
    const QDateTime now = kit::Clock::now();
    // The opening bound uses today's date, but the latest end below uses the date of the start. An
    // A-share order starting tomorrow is therefore held to 14:56 tomorrow, not today.
    const QDate today = now.date();
    const bool aShare = stockType == AlgoTool::kAShare;
    const QTime open = aShare ? QTime(9, 30) : QTime(9, 0);
    const QTime lastEnd = aShare ? QTime(14, 56) : QTime(15, 56);
    if (!tool.differenceTime(start, QDateTime(today, open)))
        return refuse("开始时间不能早于连续竞价开盘时间！");
    if (tool.differenceTime(end, QDateTime(start.date(), lastEnd)))
        return refuse("结束时间最迟为收盘前5分钟！");
    if (aShare && !tool.canContinueOrder(end, start))
        return refuse("所选时间段连续竞价时长不能少于1分钟！");
    if (tool.differenceTime(now, start))
        return refuse("开始时间须晚于当前时间！");
    if (!tool.differenceTime(end, start))
        return refuse("结束时间不能比开始时间早!");
    return std::nullopt;
}

bool BuyManager::buyAlgoJudge(int typeIndex, const QString &triggerPrice, const QString &startTime,
                              const QString &endTime, qint64 stockType)
{
    return OrderRefusal::showIfAny(
        checkAlgo(typeIndex, triggerPrice, startTime, endTime, stockType));
}

OrderStep BuyManager::stepPrice(OrderFormState &state, bool up)
{
    if (!state.changeModel)
        return { false, refuse("请选择股票") };
    if (state.priceTextEmpty())
        return { false, refuse("请输入交易价格") };
    const double price = state.enteredPrice();
    // The tick is looked up for the price before the step, so it can differ between price levels.
    const double tick = MinChangeModel::getMinChangeResult(state.changeModel->minUnitStr, price);
    OrderStep step { true, std::nullopt };
    if (up) {
        const EditingValue value
            = AppTool::cursorRight(AppTool::toFixed(price + tick, state.digitInt));
        state.tradePriceVC.setText(value.text, value.cursor);
        return step;
    }
    // A step down that would reach 0 or less rewrites the current price and adds a notice. With a
    // tick of 0.01, 0.02 becomes 0.01, and 0.01 stays 0.01.
    double next = price;
    if (price - tick > 0)
        next = price - tick;
    else
        step.notice = refuse("价格必须大于0");
    const EditingValue value = AppTool::cursorLeft(AppTool::toFixed(next, state.digitInt));
    state.tradePriceVC.setText(value.text, value.cursor);
    return step;
}

// True means the field was written, even if a notice was shown because the price could not go
// lower.
bool BuyManager::buyPriceJudge(OrderFormState &state, bool up)
{
    const OrderStep step = stepPrice(state, up);
    OrderRefusal::showIfAny(step.notice);
    return step.written;
}

OrderStep BuyManager::stepNumber(OrderFormState &state, bool up)
{
    if (!state.changeModel)
        return { false, refuse("请选择股票") };
    const auto quantity = state.quantity();
    if (quantity.kind == OrderFormState::Quantity::Empty
        || quantity.kind == OrderFormState::Quantity::NotANumber)
        return { false, refuse("请输入交易数量") };
    const MinChangeModel &rules = *state.changeModel;
    const qint64 q = quantity.value;
    const qint64 lot = state.lot();
    OrderStep step { true, std::nullopt };
    // The step adds or takes one lot without aligning to it: with a lot of 100, 150 becomes 250.
    // With a maximum of 1000, 950 would become 1050 and is held to 1000 with a notice, which still
    // counts as written.
    qint64 next = up ? q + lot : q - lot;
    if (up && next > rules.maxValue) {
        step.notice = refuse("最高委托x股", rules.maxValue);
        next = rules.maxValue;
    } else if (!up && next < minimumQuantity(rules)) {
        step.notice = refuse("最低委托x股", minimumQuantity(rules));
        next = minimumQuantity(rules);
    }
    state.tradeNumVC.setText(AppTool::formatMoney(next));
    return step;
}

bool BuyManager::buyNumberJudge(OrderFormState &state, bool up)
{
    const OrderStep step = stepNumber(state, up);
    OrderRefusal::showIfAny(step.notice);
    return step.written;
}

double BuyManager::rateOf(const QString &name)
{
    const SplashLogic *splash = kit::Registry::instance().find<SplashLogic>();
    if (!splash)
        return 1;
    const auto &rates = splash->state().rateMaps;
    const RateInfo *info = rates.find(name);
    if (!info)
        return 1;
    bool ok = false;
    const double rate = info->value.trimmed().toDouble(&ok);
    return ok && std::isfinite(rate) ? rate : 1;
}

// Example: with funds of 10000, a price of 20.00, an exchange rate of 1.1 and a margin rate of
// 0.5, the unit price is 22.00 and 10000 / 0.5 / 22 gives 909 shares, which is 900 in lots of 100.
qint64 BuyManager::canBuyCount(const OrderFormState &state, double exchangeRate)
{
    if (!state.changeModel || state.priceTextEmpty())
        return 0;
    const MinChangeModel &rules = *state.changeModel;
    const double factor = rules.rate == 0 ? 1 : rules.rate;
    const double unitPrice = AppTool::doubleToDouble(
        state.digitInt,
        AppTool::stringToDouble(state.tradePriceVC.text(), state.digitInt).value_or(0)
            * exchangeRate);
    // A unit price of 0 or below, or funds that are not a number, buy nothing.
    const double raw = unitPrice > 0 ? std::floor(availableFunds() / factor / unitPrice) : 0;
    // This test and the comparison with maxValue both come before the cast, since converting a
    // NaN, infinite or out-of-range double to qint64 is undefined.
    if (!std::isfinite(raw) || raw <= 0)
        return 0;
    const qint64 n = raw > double(rules.maxValue) ? rules.maxValue : qint64(raw);
    return n < rules.minValue ? 0 : AppTool::stockCount(n, rules.handsNum).toLongLong();
}

// The ratio is a percentage: 1000 shares at 20.00 with a rate of 0.9 and a ratio of 30 give 5400.
double BuyManager::marginAmount(const OrderFormState &state, double exchangeRate,
                                double marginRatio)
{
    const OrderFormState::Quantity q = state.quantity();
    // TooLarge counts as 0 as well, because its value is a marker and not the number typed.
    const double quantity = q.kind == OrderFormState::Quantity::Number ? double(q.value) : 0;
    const double price
        = AppTool::parseNumber(state.tradePriceVC.text().remove(QLatin1Char(','))).value_or(0);
    return AppTool::doubleToDouble(state.digitInt,
                                   quantity * price * exchangeRate * marginRatio / 100);
}

double BuyManager::availableFunds()
{
    MainLogic *main = kit::Registry::instance().find<MainLogic>();
    return main && main->state().hkdUnitAsset ? main->state().hkdUnitAsset->fycash : 0;
}

// The connection is made once, to the MainLogic registered at this moment. Without one nothing is
// connected and recompute will not run, so call this after registration. A second call adds a
// second connection.
void BuyManager::followFunds(QObject *context, std::function<void()> recompute)
{
    if (MainLogic *main = kit::Registry::instance().find<MainLogic>())
        QObject::connect(main, &MainLogic::fundsChanged, context, std::move(recompute));
}

bool BuyManager::isRenminbi(const QString &currency)
{
    // The onshore and offshore codes name one currency for these rates.
    return currency == QLatin1String("CNY") || currency == QLatin1String("CNH");
}

// The codes are compared case-sensitively, so "usd" falls through to 1.
double BuyManager::getBuyRate(const QString &currency)
{
    if (currency == QLatin1String("USD"))
        return rateOf(QStringLiteral("RATE_USD_HKD_STOCK_BUY"));
    if (isRenminbi(currency))
        return rateOf(QStringLiteral("RATE_CNY_HKD_STOCK_BUY"));
    return 1;
}
