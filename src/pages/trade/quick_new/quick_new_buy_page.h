#pragma once
// The quick-order dialog's buy form.

#include "kit/registry.h"
#include "pages/trade/quick_new/quick_new_buy_logic.h"
#include "pages/trade/quick_new/quick_new_form_page.h"

class QuickNewBuyPage : public QuickNewFormPage
{
    Q_OBJECT
public:
    explicit QuickNewBuyPage(QWidget *parent = nullptr);
    QuickNewBuyLogic *logic() const { return m_logic.get(); }

private:
    // An existing controller stays and is used; the dialog's closing removes it.
    kit::Registered<QuickNewBuyLogic> m_logic { this };
};
