/*
 * Lays out a limit order's confirmation from the texts of a TradeOrderModel and puts it on screen.
 * The constructor adds the rows from top to bottom, then the two buttons, and ends with finish();
 * show() builds a parentless panel, hands it to present() and returns it so that the caller can
 * close it later.
 */
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TradeConfirm::TradeConfirm(const TradeOrderModel &model, const QString &directionText,
                           const QColor &directionColor, std::function<void()> onConfirm,
                           QWidget *parent)
    : ConfirmPanel("交易确认", Header::Dialog, parent)
{
    setObjectName(QStringLiteral("tradeConfirm"));
    auto *instrument = addRow();
    addLabel(instrument, "交易品种");
    // A missing text counts as empty: with id "ABC" and no bankUser the value reads "ABC " with
    // the joining space.
    addValue(instrument,
             model.id.value_or(QString()) + QLatin1Char(' ') + model.bankUser.value_or(QString()),
             QStringLiteral("instrument"));
    addValue(instrument, directionText, QStringLiteral("direction"), directionColor);
    instrument->addStretch(1);

    auto *priceRow = addRow();
    addLabel(priceRow, "价格2");
    addValue(priceRow, model.bankAccount.value_or(QString()), QStringLiteral("price"));
    priceRow->addSpacing(24);
    addLabel(priceRow, "股数");
    addValue(priceRow, model.bankName.value_or(QString()), QStringLiteral("quantity"));
    priceRow->addStretch(1);

    auto *amountRow = addRow();
    addLabel(amountRow, "金额2");
    addWrappedValue(amountRow, model.swiftCode.value_or(QString()), QStringLiteral("amount"));

    body()->addSpacing(6);
    auto *buttons = addRow();
    buttons->setSpacing(16);
    addButton(buttons, "取消", QStringLiteral("cancelButton"), false, [this] { dismiss(); });
    // Cancel dismisses the panel itself, while this button leaves it open. The check matters
    // because calling an empty std::function throws.
    addButton(buttons, "确定", QStringLiteral("okButton"), true,
              [onConfirm = std::move(onConfirm)] {
                  if (onConfirm)
                      onConfirm();
              });
    finish();
}

TradeConfirm *TradeConfirm::show(const TradeOrderModel &model, const QString &directionText,
                                 const QColor &directionColor, std::function<void()> onConfirm)
{
    auto *dialog = new TradeConfirm(model, directionText, directionColor, std::move(onConfirm));
    present(dialog);
    return dialog;
}
