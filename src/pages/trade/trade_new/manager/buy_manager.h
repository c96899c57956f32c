#pragma once
// The rules of a buy order: the order check, the algorithmic-order window check, the price
// and quantity steppers and the rate from the instrument's currency to HKD. The check*/step*
// operations return what to tell the user; the *Judge wrappers show it as a toast.

#include <QString>
#include <functional>
#include <optional>

#include "pages/trade/trade_new/manager/order_refusal.h"
#include "pages/trade/trade_new/manager/order_step.h"

class QObject;
struct OrderFormState;
struct MinChangeModel;

class BuyManager
{
public:
    // The first rule a buy order breaks, or nothing when it may go on.
    static std::optional<OrderRefusal> checkBuyOrder(const OrderFormState &state);
    static bool buyOrderJudge(const OrderFormState &state);

    // The window check of a TWAP, VWAP or Trigger buy (`typeIndex` 1 to 3) whose start and end
    // are "yyyy-MM-dd HH:mm" texts; `stockType` is the instrument's StockInfo.type.
    static std::optional<OrderRefusal> checkAlgo(int typeIndex, const QString &triggerPrice,
                                                 const QString &startTime, const QString &endTime,
                                                 qint64 stockType);
    static bool buyAlgoJudge(int typeIndex, const QString &triggerPrice, const QString &startTime,
                             const QString &endTime, qint64 stockType);

    // One tick up or down; the text gets digitInt decimals, the caret the end (up) or the
    // start (down).
    static OrderStep stepPrice(OrderFormState &state, bool up);
    static bool buyPriceJudge(OrderFormState &state, bool up);
    // One trading unit up or down, held between minValue and maxValue.
    static OrderStep stepNumber(OrderFormState &state, bool up);
    static bool buyNumberJudge(OrderFormState &state, bool up);

    // Buy rate of `currency` to HKD from the reference store's rates ("CNH" reads the "CNY"
    // entries); 1 for HKD, unknown currencies and missing, empty or non-numeric rates.
    static double getBuyRate(const QString &currency);
    // The sizing of a buy, the same in every buy form. canBuyCount: the whole trading units the
    // session's available HKD funds buy at the price field's price times `exchangeRate`
    // (rounded to digitInt decimals), divided by the rules' margin rate (0 counting as 1), held
    // to the rules' minimum (below it: 0) and maximum; 0 without rules or with a price that is
    // empty, 0 or not a number. marginAmount: quantity × price × rate × ratio ÷ 100 in HKD,
    // rounded to digitInt decimals, an empty field counting as 0.
    static qint64 canBuyCount(const OrderFormState &state, double exchangeRate);
    static double marginAmount(const OrderFormState &state, double exchangeRate,
                               double marginRatio);
    // `fycash` of the session's HKD asset record; 0 without one.
    static double availableFunds();
    // Runs `recompute` each time the session's available funds take a new value, while
    // `context` lives: after a filled buy that is when the position list holding the new
    // position arrives, which may be after the asset records.
    static void followFunds(QObject *context, std::function<void()> recompute);

    // "CNY" or "CNH": the renminbi, whose rates to HKD are filed under "CNY".
    static bool isRenminbi(const QString &currency);

    // The opening rules both sides share: instrument, trading time, price, quantity.
    static std::optional<OrderRefusal> checkOpening(const OrderFormState &state);
    // A typed price that is not a positive finite number: "交易价格不能为0" (both sides).
    static std::optional<OrderRefusal> checkSendable(const OrderFormState &state);
    // A typed price (thousands separators allowed) as it goes out in a request: the shortest
    // plain decimal of its value ("388." and "388.0" give "388"); nothing when it is not a
    // positive finite number.
    static std::optional<QString> sendablePrice(const QString &typed);
    // The smallest quantity one order may carry: `minValue`, and at least 1 whatever the
    // server sends, so no order goes out for 0.
    static qint64 minimumQuantity(const MinChangeModel &rules);
    // The rate of `name` in the reference store, 1 when it is missing or not a number.
    static double rateOf(const QString &name);
};
