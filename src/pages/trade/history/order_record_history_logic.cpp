#include "pages/trade/history/order_record_history_logic.h"

#include <QPointer>

#include "pages/trade/history/history_format.h"
#include "services/api/trade_info_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

OrderRecordHistoryLogic::OrderRecordHistoryLogic(QObject *parent)
    : kit::Logic(parent)
{
}

void OrderRecordHistoryLogic::onInit()
{
    streamOrder = eventbus().on<EventOrderRefresh>([this](const EventOrderRefresh &) {
        historyfmt::closeLoadingForPush();
        getOrderRecordList();
    });
    m_state.startDate = m_state.endDate = historyfmt::todayText();
    getOrderRecordList();
}

void OrderRecordHistoryLogic::onClose() { streamOrder.cancel(); }

void OrderRecordHistoryLogic::getOrderRecordList(bool withLoading)
{
    QPointer<OrderRecordHistoryLogic> self(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this, [self, withLoading](bool in) {
        if (!self || !in)
            return;
        ReqStockOrderList request;
        request.cancel = 1;
        request.type = 2;
        request.startDate = self->m_state.startDate;
        request.endDate = self->m_state.endDate;
        request.codeOrname = self->m_state.codeOrname;
        // algoId stays unset: sent as null.
        TradeInfoApi::getTradeOrderList(
            request,
            [self, withLoading](const RespStockOrderList &reply) {
                if (!self)
                    return;
                self->m_state.orderList = reply.data;
                if (reply.data.isEmpty() && withLoading)
                    historyfmt::toast(tr_("暂无数据"));
                self->update();
            },
            [self](const BaseResponse &failure) {
                if (self)
                    historyfmt::toast(failure.msg);
            },
            withLoading);
    });
}

void OrderRecordHistoryLogic::query(const QString &codeOrname, const QString &start,
                                    const QString &end)
{
    m_state.codeOrname = codeOrname;
    m_state.startDate = start;
    m_state.endDate = end;
    getOrderRecordList(true);
}

void OrderRecordHistoryLogic::exportWeb(const QString &codeOrname, const QString &start,
                                        const QString &end)
{
    historyfmt::exportWeb(exportPath, codeOrname, start, end);
}
