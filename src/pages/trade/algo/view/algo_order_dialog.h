#pragma once
// Confirmation of an algorithmic order: instrument and side, type, price and quantity,
// amount and, for a Trigger order, its condition. "确定" closes the dialog, then reports.

#include <functional>

#include "pages/trade/algo/tool/algo_dialog_model.h"
#include "pages/trade/order_trade/common/confirm_panel.h"

class AlgoOrderDialog : public ConfirmPanel
{
    Q_OBJECT
public:
    AlgoOrderDialog(const AlgoDialogModel &model, const QColor &directionColor,
                    std::function<void()> onConfirm, QWidget *parent = nullptr);

    static AlgoOrderDialog *show(const AlgoDialogModel &model, const QColor &directionColor,
                                 std::function<void()> onConfirm);

private:
    std::function<void()> m_onConfirm;
};
