/*
 * Shows the details of an algorithmic order for the user to confirm and runs a callback when they
 * do. The constructor fills the panel row by row from the model, in which an absent text is shown
 * as an empty one. Both buttons close the panel through dismiss(), and only the OK button then
 * runs the callback. Callers normally go through show(), which creates the panel and hands it to
 * present().
 */
#include "pages/trade/algo/view/algo_order_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Passed with each label except that of the instrument row.
const QString kColon = QStringLiteral(" : ");

} // namespace

// The model is read only while the rows are built and no reference to it is kept, so later changes
// to it do not reach an open dialog.
AlgoOrderDialog::AlgoOrderDialog(const AlgoDialogModel &model, const QColor &directionColor,
                                 std::function<void()> onConfirm, QWidget *parent)
    : ConfirmPanel("交易确认", Header::Alert, parent)
    , m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("algoOrderDialog"));
    auto *instrument = addRow();
    addLabel(instrument, "交易品种");
    addValue(instrument,
             model.stockName.value_or(QString()) + QLatin1Char(' ')
                 + model.stockCode.value_or(QString()),
             QStringLiteral("instrument"));
    addValue(instrument, model.sideText.value_or(QString()), QStringLiteral("direction"),
             directionColor);
    instrument->addStretch(1);

    auto *type = addRow();
    addLabel(type, "算法类型", kColon);
    addValue(type, model.typeName.value_or(QString()), QStringLiteral("algoType"));
    type->addStretch(1);

    auto *priceRow = addRow();
    addLabel(priceRow, "价格", kColon);
    addValue(priceRow, model.priceText.value_or(QString()), QStringLiteral("price"));
    priceRow->addSpacing(24);
    addLabel(priceRow, "股2", kColon);
    addValue(priceRow, model.numText.value_or(QString()), QStringLiteral("quantity"));
    priceRow->addStretch(1);

    auto *amountRow = addRow();
    addLabel(amountRow, "预估金额", kColon);
    addWrappedValue(amountRow, model.amountText.value_or(QString()), QStringLiteral("amount"));

    // For other order types the row is not created at all, so a lookup of "triggerRow" finds
    // nothing.
    if (model.isTrigger()) {
        auto *trigger = addRow();
        trigger->setObjectName(QStringLiteral("triggerRow"));
        addLabel(trigger, "触发条件", kColon);
        addValue(trigger, model.triggerConditionText.value_or(QString()),
                 QStringLiteral("triggerCondition"));
        trigger->addSpacing(24);
        addLabel(trigger, "触发价格", kColon);
        addValue(trigger, model.triggerPriceText.value_or(QString()),
                 QStringLiteral("triggerPrice"));
        trigger->addStretch(1);
    }

    body()->addSpacing(6);
    auto *buttons = addRow();
    buttons->setSpacing(16);
    addButton(buttons, "取消", QStringLiteral("cancelButton"), false, [this] { dismiss(); });
    // The callback is copied to a local first, so nothing is read from this dialog after
    // dismiss(). An empty callback makes the button just close the dialog.
    addButton(buttons, "确定", QStringLiteral("okButton"), true, [this] {
        // The dialog is gone before the order goes out.
        auto confirm = m_onConfirm;
        dismiss();
        if (confirm)
            confirm();
    });
    finish();
}

AlgoOrderDialog *AlgoOrderDialog::show(const AlgoDialogModel &model, const QColor &directionColor,
                                       std::function<void()> onConfirm)
{
    auto *dialog = new AlgoOrderDialog(model, directionColor, std::move(onConfirm));
    present(dialog);
    return dialog;
}
