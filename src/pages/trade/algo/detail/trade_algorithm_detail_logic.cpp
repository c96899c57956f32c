/*
 * Unregisters the controller only while it is the registered one, so another instance stays, then
 * dismisses the dialog.
 */
#include "pages/trade/algo/detail/trade_algorithm_detail_logic.h"

#include "kit/overlay.h"
#include "kit/registry.h"

void TradeAlgorithmDetailLogic::getCancelDetail(QWidget *context)
{
    if (kit::Registry::instance().find<TradeAlgorithmDetailLogic>() == this)
        kit::Registry::instance().remove<TradeAlgorithmDetailLogic>();
    if (context)
        kit::Overlay::dismiss(context);
}
