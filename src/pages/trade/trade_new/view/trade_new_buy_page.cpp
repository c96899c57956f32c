/*
 * Hands the buy controller to the base, which builds the rows.
 */
#include "pages/trade/trade_new/view/trade_new_buy_page.h"

TradeNewBuyPage::TradeNewBuyPage(QWidget *parent) : TradeNewFormPage(true, parent)
{
    setObjectName(QStringLiteral("TradeNewBuyPage"));
    build(m_logic.get());
}
