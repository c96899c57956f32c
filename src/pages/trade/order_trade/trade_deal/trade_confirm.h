#pragma once
// Confirmation of a limit order: instrument and side, price and quantity, amount. "确定"
// only reports the confirmation; the caller closes the dialog.

#include <functional>

#include "pages/trade/order_trade/common/confirm_panel.h"
#include "pages/trade/order_trade/trade_deal/trade_order_model.h"

class TradeConfirm : public ConfirmPanel
{
    Q_OBJECT
public:
    TradeConfirm(const TradeOrderModel &model, const QString &directionText,
                 const QColor &directionColor, std::function<void()> onConfirm,
                 QWidget *parent = nullptr);

    // Shows a new confirmation over the window and returns it.
    static TradeConfirm *show(const TradeOrderModel &model, const QString &directionText,
                              const QColor &directionColor, std::function<void()> onConfirm);
};
