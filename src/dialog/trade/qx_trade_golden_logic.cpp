/*
 * Loads the deposit entries into the state when the dialog starts and tells the view to redraw;
 * the user's actions are passed on as signals, so the view does the closing and opening.
 */
#include "dialog/trade/qx_trade_golden_logic.h"

#include "kit/overlay.h"
#include "services/api/trade_info_api.h"
#include "utils/common/app_tool.h"

void QxTradeGoldenLogic::onInit()
{
    getTradeGoldenList();
    kit::Logic::onInit();
}

void QxTradeGoldenLogic::getTradeGoldenList()
{
    QPointer<QxTradeGoldenLogic> self(this);
    TradeInfoApi::getGoldenList(
        [self](const RespTradeGoldenList &reply) {
            // The dialog may close before the reply comes, and then there is no state to fill.
            if (!self)
                return;
            self->m_state.goldenList = reply.data;
            self->update();
        },
        [self](const BaseResponse &envelope) {
            if (self && kit::Overlay::instance())
                kit::Overlay::instance()->toast(envelope.msg);
        });
}

void QxTradeGoldenLogic::showStartGolden() { emit startGoldenRequested(); }

void QxTradeGoldenLogic::getGoldenCancel() { emit closeRequested(); }

QString QxTradeGoldenLogic::priceText(double price) { return AppTool::doubleToString(price); }
