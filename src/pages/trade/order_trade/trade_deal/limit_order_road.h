#pragma once
// What every order form (docked and quick, buy and sell) does the same way around one limit
// order: the amount text of its confirmation, copying a quote snapshot into the instrument,
// putting the instrument on the server watch list and sending the confirmed order over the
// trading socket with its answer shown as a toast.

#include <QString>
#include <functional>
#include <memory>

class QObject;
struct RespStockTick;
struct StockInfo;

class LimitOrderRoad
{
public:
    // The values a confirmation showed, sent as they stand.
    struct Order
    {
        std::shared_ptr<StockInfo> stock;
        QString quantity; // digits, without ","
        QString price; // the price field's text
        int digitInt = 2;
        int direction = 1; // 1 buy, 2 sell
    };

    // "10,500.000 HKD " and, for another currency, " (≈ 81,900.000 HKD)" after it.
    static QString amountText(double price, qint64 quantity, int digitInt, const QString &currency,
                              double exchangeRate);

    // Every level of the snapshot into `stock` (the last level wins).
    static void applyTick(StockInfo &stock, const RespStockTick &reply);

    // Adds `stock` to the server watch list unless it is on it already; a success reloads the
    // list, a failure is silent.
    static void addStockOptional(const std::shared_ptr<StockInfo> &stock, bool withLoading);

    // Sends `order` as one order message under the loading indicator and adds the instrument
    // to the watch list (without the indicator). An answer dismisses the indicator and shows
    // the server's message or "委托请求成功"; `answered(accepted)` then runs only while
    // `context` lives. `failed` runs (while `context` lives) when no answer that can be read
    // came: the socket has told the user (nothing sent, refused, or an unknown outcome with
    // the lists reloaded), and the form keeps its values. A user id that is not positive sends
    // nothing: the login toast is shown and false returned.
    static bool send(const Order &order, QObject *context, std::function<void(bool)> answered,
                     std::function<void()> failed);
};
