/*
 * Fills the state with the deals of the stored range: the first display, a query and a push all
 * end in getOrderDealList(), whose reply handler stores the rows and then calls update().
 */
#include "pages/trade/history/order_deal_history_logic.h"

#include "utils/eventbus/eventbus_util.h"

OrderDealHistoryLogic::OrderDealHistoryLogic(QObject *parent)
    : HistoryRangeLogic(m_state, exportPath, parent)
{
}

void OrderDealHistoryLogic::onInit() { start<EventPositionRefresh>(true); }

void OrderDealHistoryLogic::getOrderDealList(bool withLoading)
{
    whenLoggedIn([this, withLoading] {
        // Built inside the callback, so it carries the range as it stands when the login check
        // answers.
        ReqStockOrderDealList request;
        request.startDate = m_state.startDate;
        request.endDate = m_state.endDate;
        request.codeOrname = m_state.codeOrname;
        TradeInfoApi::getOrderDealList(
            request,
            rows<RespStockOrderDealList>(withLoading,
                                         [this](const RespStockOrderDealList &reply) {
                                             // An empty reply is stored too, so deals of an
                                             // earlier range do not stay on show.
                                             m_state.dealList = reply.data;
                                             return !reply.data.isEmpty();
                                         }),
            failure(), withLoading);
    });
}
