/*
 * Fetches the deal summary of a date range and turns the JSON reply into the rows that the summary
 * page draws. A load runs in three steps: the login gate, the read of the stored user, then the
 * request. Range and filter are copied from the state in the last step, so a change made while the
 * user is being read still counts.
 */
#include "pages/trade/history/order_hz_record_logic.h"

#include <QJsonArray>

#include "utils/eventbus/eventbus_util.h"

OrderHzRecordLogic::OrderHzRecordLogic(QObject *parent)
    : HistoryRangeLogic(m_state, exportPath, parent)
{
}

void OrderHzRecordLogic::onInit() { start<EventPositionRefresh>(true); }

void OrderHzRecordLogic::getOrderHzList(bool withLoading)
{
    whenLoggedIn([this, withLoading] {
        // The summary is asked for by user id, read from the stored user.
        DBManager::onGui(DBManager::getInstance()->getUser(), this,
                         [this, withLoading](const DBUser &user) {
            ReqStockOrderHzList request;
            request.startTime = m_state.startDate;
            request.endTime = m_state.endDate;
            request.codeOrname = m_state.codeOrname;
            // A stored user without an id is sent as "0".
            request.userid = QString::number(user.userId.value_or(0));
            TradeInfoApi::getHzOrderDealList(
                request,
                rows<QJsonValue>(withLoading,
                                 [this](const QJsonValue &data) {
                                     // Clearing first makes the reply replace the former rows;
                                     // entries that fromJson rejects are skipped, so the list can
                                     // be shorter than the reply.
                                     m_state.hzList.clear();
                                     for (const QJsonValue &row : data.toArray()) {
                                         if (auto model = StockHzInfoModel::fromJson(row.toObject()))
                                             m_state.hzList.append(*model);
                                     }
                                     // An empty array still returns true; a reply that is no array
                                     // leaves the list empty and returns false.
                                     return data.isArray();
                                 }),
                failure(), withLoading);
        });
    });
}
