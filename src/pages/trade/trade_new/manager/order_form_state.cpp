/*
 * Turns the texts and choices of an order form into the numbers the checks and steppers work with,
 * so that the buy and sell sides read a field in the same way.
 */
#include "pages/trade/trade_new/manager/order_form_state.h"

#include "utils/common/app_tool.h"

OrderFormState::Quantity OrderFormState::quantity() const
{
    const QString text = tradeNumVC.text().remove(QLatin1Char(','));
    Quantity q;
    if (text.isEmpty())
        return q;
    q.kind = Quantity::Number;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return { Quantity::NotANumber, 0 };
        if (q.kind == Quantity::Number) {
            // Testing the limit after each digit keeps the value from overflowing. Scanning goes
            // on after TooLarge, so "99999999999x" still ends as NotANumber.
            q.value = q.value * 10 + (c.unicode() - u'0');
            if (q.value > kMaxQuantity)
                q = { Quantity::TooLarge, kMaxQuantity + 1 };
        }
    }
    return q;
}

qint64 OrderFormState::lot() const
{
    const qint64 hands = changeModel ? changeModel->handsNum : 1;
    return hands > 0 ? hands : 1;
}

double OrderFormState::enteredPrice() const
{
    return AppTool::stringToDouble(tradePriceVC.text(), digitInt).value_or(0);
}

double OrderFormState::orderPrice() const
{
    if (priceIndex == 0)
        return enteredPrice();
    return AppTool::doubleToDouble(digitInt, marketIndex != 0 ? rivalPrice2 : rivalPrice1);
}

bool OrderFormState::priceTextEmpty() const
{
    return tradePriceVC.text().remove(QLatin1Char(',')).trimmed().isEmpty();
}
