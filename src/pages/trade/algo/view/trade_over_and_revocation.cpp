/*
 * Hands its own title, question and callback to the plain termination dialog and adds only an
 * object name.
 */
#include "pages/trade/algo/view/trade_over_and_revocation.h"

TradeOverAndRevocation::TradeOverAndRevocation(std::function<void()> onConfirm, QWidget *parent)
    : TradeAlgorithmOver(
        QStringLiteral("终止并撤单"),
        QStringLiteral("终止并撤单后,将停止新订单的委托,并撤销尚未成交的订单,确定要终止吗?"),
        std::move(onConfirm), parent)
{
    setObjectName(QStringLiteral("tradeOverAndRevocation"));
}
