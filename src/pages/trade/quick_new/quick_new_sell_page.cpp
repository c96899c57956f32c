/*
 * Builds the sell form by handing the page's registered controller to the shared form page.
 */
#include "pages/trade/quick_new/quick_new_sell_page.h"

QuickNewSellPage::QuickNewSellPage(QWidget *parent)
    : QuickNewFormPage(false, parent)
{
    setObjectName(QStringLiteral("QuickNewSellPage"));
    // Runs in the body because m_logic is constructed only after the base class.
    build(m_logic.get());
}
