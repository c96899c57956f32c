/*
 * Builds the shared order form as its sell side, once m_logic exists.
 */
#include "pages/trade/trade_new/view/trade_new_sell_page.h"

TradeNewSellPage::TradeNewSellPage(QWidget *parent) : TradeNewFormPage(false, parent)
{
    setObjectName(QStringLiteral("TradeNewSellPage"));
    build(m_logic.get());
}
