#pragma once
// The docked sell form.

#include "kit/registry.h"
#include "pages/trade/trade_new/logic/trade_new_sell_logic.h"
#include "pages/trade/trade_new/view/trade_new_form_page.h"

class TradeNewSellPage : public TradeNewFormPage
{
    Q_OBJECT
public:
    explicit TradeNewSellPage(QWidget *parent = nullptr);
    TradeNewSellLogic *logic() const { return m_logic.get(); }

private:
    // Registered once and kept while the window lives: a rebuilt panel shows what was typed.
    kit::Registered<TradeNewSellLogic> m_logic { this };
};
