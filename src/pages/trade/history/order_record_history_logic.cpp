/*
 * Loads the order records of the stored range and filter and keeps them for the order-records
 * page. The request is built inside the login gate, so it takes the range and filter as they stand
 * when the gate lets the load through.
 */
#include "pages/trade/history/order_record_history_logic.h"

#include "utils/eventbus/eventbus_util.h"

OrderRecordHistoryLogic::OrderRecordHistoryLogic(QObject *parent)
    : HistoryRangeLogic(m_state, exportPath, parent)
{
}

void OrderRecordHistoryLogic::onInit() { start<EventOrderRefresh>(false); }

void OrderRecordHistoryLogic::getOrderRecordList(bool withLoading)
{
    whenLoggedIn([this, withLoading] {
        ReqStockOrderList request;
        request.cancel = 1;
        request.type = 2;
        request.startDate = m_state.startDate;
        request.endDate = m_state.endDate;
        request.codeOrname = m_state.codeOrname;
        // algoId stays unset: sent as null.
        TradeInfoApi::getTradeOrderList(
            request,
            rows<RespStockOrderList>(withLoading,
                                     [this](const RespStockOrderList &reply) {
                                         // The whole list is replaced, never appended to. An empty
                                         // reply therefore clears the old rows and returns false,
                                         // unlike the summary load, which returns true for an
                                         // empty array.
                                         m_state.orderList = reply.data;
                                         return !reply.data.isEmpty();
                                     }),
            failure(), withLoading);
    });
}
