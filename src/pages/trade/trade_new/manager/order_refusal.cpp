/*
 * Translates a refusal and shows it as a toast; showIfAny() returns its verdict so that the Judge
 * wrappers can pass it on.
 */
#include "pages/trade/trade_new/manager/order_refusal.h"

#include "kit/overlay.h"
#include "utils/translation/translate.h"

QString OrderRefusal::text() const { return tr_(key, args); }

void OrderRefusal::show() const
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->toast(text());
}

bool OrderRefusal::showIfAny(const std::optional<OrderRefusal> &refusal)
{
    if (refusal)
        refusal->show();
    return !refusal;
}
