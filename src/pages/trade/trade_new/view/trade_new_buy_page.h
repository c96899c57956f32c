#pragma once
// The docked buy form.

#include "kit/registry.h"
#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"
#include "pages/trade/trade_new/view/trade_new_form_page.h"

class TradeNewBuyPage : public TradeNewFormPage
{
    Q_OBJECT
public:
    explicit TradeNewBuyPage(QWidget *parent = nullptr);
    TradeNewBuyLogic *logic() const { return m_logic.get(); }

private:
    // Registered once and kept while the window lives: a rebuilt panel shows what was typed.
    kit::Registered<TradeNewBuyLogic> m_logic { this };
};
