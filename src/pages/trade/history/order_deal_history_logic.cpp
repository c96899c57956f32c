#include "pages/trade/history/order_deal_history_logic.h"

#include <QPointer>

#include "pages/trade/history/history_format.h"
#include "services/api/trade_info_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

OrderDealHistoryLogic::OrderDealHistoryLogic(QObject *parent)
    : kit::Logic(parent)
{
}

void OrderDealHistoryLogic::onInit()
{
    streamPosition = eventbus().on<EventPositionRefresh>([this](const EventPositionRefresh &) {
        historyfmt::closeLoadingForPush();
        getOrderDealList();
    });
    m_state.startDate = m_state.endDate = historyfmt::todayText();
    getOrderDealList(true);
}

void OrderDealHistoryLogic::onClose() { streamPosition.cancel(); }

void OrderDealHistoryLogic::getOrderDealList(bool withLoading)
{
    QPointer<OrderDealHistoryLogic> self(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this, [self, withLoading](bool in) {
        if (!self || !in)
            return;
        ReqStockOrderDealList request;
        request.startDate = self->m_state.startDate;
        request.endDate = self->m_state.endDate;
        request.codeOrname = self->m_state.codeOrname;
        TradeInfoApi::getOrderDealList(
            request,
            [self, withLoading](const RespStockOrderDealList &reply) {
                if (!self)
                    return;
                self->m_state.dealList = reply.data;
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

void OrderDealHistoryLogic::query(const QString &codeOrname, const QString &start,
                                  const QString &end)
{
    m_state.codeOrname = codeOrname;
    m_state.startDate = start;
    m_state.endDate = end;
    getOrderDealList(true);
}

void OrderDealHistoryLogic::exportWeb(const QString &codeOrname, const QString &start,
                                      const QString &end)
{
    historyfmt::exportWeb(exportPath, codeOrname, start, end);
}
