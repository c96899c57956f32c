/*
 * Builds the shared form in buy mode, from this constructor because the base's runs before m_logic
 * exists.
 */
#include "pages/trade/quick_new/quick_new_buy_page.h"

QuickNewBuyPage::QuickNewBuyPage(QWidget *parent)
    : QuickNewFormPage(true, parent)
{
    setObjectName(QStringLiteral("QuickNewBuyPage"));
    build(m_logic.get());
}
