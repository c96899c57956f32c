#pragma once
// The quick-order dialog's sell form.

#include "kit/registry.h"
#include "pages/trade/quick_new/quick_new_sell_logic.h"
#include "pages/trade/quick_new/quick_new_form_page.h"

class QuickNewSellPage : public QuickNewFormPage
{
    Q_OBJECT
public:
    explicit QuickNewSellPage(QWidget *parent = nullptr);
    QuickNewSellLogic *logic() const { return m_logic.get(); }

private:
    // An existing controller stays and is used; the dialog's closing removes it.
    kit::Registered<QuickNewSellLogic> m_logic { this };
};
