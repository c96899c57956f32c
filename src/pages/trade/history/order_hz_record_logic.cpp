#include "pages/trade/history/order_hz_record_logic.h"

#include <QJsonArray>
#include <QPointer>

#include "pages/trade/history/history_format.h"
#include "services/api/trade_info_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

OrderHzRecordLogic::OrderHzRecordLogic(QObject *parent)
    : kit::Logic(parent)
{
}

void OrderHzRecordLogic::onInit()
{
    streamPosition = eventbus().on<EventPositionRefresh>([this](const EventPositionRefresh &) {
        historyfmt::closeLoadingForPush();
        getOrderHzList();
    });
    m_state.startDate = m_state.endDate = historyfmt::todayText();
    getOrderHzList(true);
}

void OrderHzRecordLogic::onClose() { streamPosition.cancel(); }

void OrderHzRecordLogic::getOrderHzList(bool withLoading)
{
    QPointer<OrderHzRecordLogic> self(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this, [self, withLoading](bool in) {
        if (!self || !in)
            return;
        DBManager::onGui(DBManager::getInstance()->getUser(), self, [self, withLoading](
                                                                        const DBUser &user) {
            if (!self)
                return;
            ReqStockOrderHzList request;
            request.startTime = self->m_state.startDate;
            request.endTime = self->m_state.endDate;
            request.codeOrname = self->m_state.codeOrname;
            request.userid = QString::number(user.userId.value_or(0));
            TradeInfoApi::getHzOrderDealList(
                request,
                [self, withLoading](const QJsonValue &data) {
                    if (!self)
                        return;
                    self->m_state.hzList.clear();
                    if (!data.isArray()) {
                        if (withLoading)
                            historyfmt::toast(tr_("暂无数据"));
                    } else {
                        for (const QJsonValue &row : data.toArray()) {
                            if (auto model = StockHzInfoModel::fromJson(row.toObject()))
                                self->m_state.hzList.append(*model);
                        }
                    }
                    self->update();
                },
                [self](const BaseResponse &failure) {
                    if (self)
                        historyfmt::toast(failure.msg);
                },
                withLoading);
        });
    });
}

void OrderHzRecordLogic::query(const QString &codeOrname, const QString &start,
                               const QString &end)
{
    m_state.codeOrname = codeOrname;
    m_state.startDate = start;
    m_state.endDate = end;
    getOrderHzList(true);
}

void OrderHzRecordLogic::exportWeb(const QString &codeOrname, const QString &start,
                                   const QString &end)
{
    historyfmt::exportWeb(exportPath, codeOrname, start, end);
}
