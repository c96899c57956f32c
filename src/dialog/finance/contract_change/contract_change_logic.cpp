/*
 * Holds the state of a ratio change and turns user steps into signals for the view or requests to
 * the server. onInit() subscribes to the ratio list's bus and loads the configuration; a choice
 * then fills in the ratio with its two lines, getPortConfirm() asks for confirmation, and
 * sendChange() submits. The submitting flag in the state spans the request and blocks a second
 * one.
 */
#include "dialog/finance/contract_change/contract_change_logic.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>

#include "kit/ordered_json.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "services/api/mine_api.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/translation/translate.h"

namespace {
using kit::toast;
} // namespace

ContractChangeLogic::ContractChangeLogic() = default;

void ContractChangeLogic::onInit()
{
    // The list reports a click over the bus, not by a direct call. The handler captures this, so
    // onClose() cancels the subscription.
    listen<EventFinancePortResult>(eventFinanceBus(), [this](const EventFinancePortResult &e) {
        chooseRatio(e.ratio);
    });
    queryConfigure();
    kit::Logic::onInit();
}

void ContractChangeLogic::onClose()
{
    cancelSubscriptions();
    kit::Logic::onClose();
}

void ContractChangeLogic::queryConfigure()
{
    // The reply can arrive after the dialog has gone; the guarded pointer is then null and the
    // reply is dropped.
    QPointer<ContractChangeLogic> self(this);
    MineApi::queryConfigure(
        [self](const QJsonValue &data) {
            if (!self)
                return;
            const auto rates = ConfigurationItem::listOf(data, QStringLiteral("levelRateList"));
            const auto warns = ConfigurationItem::listOf(data, QStringLiteral("warnLineList"));
            const auto closes = ConfigurationItem::listOf(data, QStringLiteral("closeLineList"));
            // All three lists must be readable before one is stored, so ratios are never paired
            // with lines from another reply.
            if (!rates || !warns || !closes) {
                qWarning() << "financing configuration refused";
                toast(tr_("数据异常，请稍后重试"));
                return;
            }
            self->m_state.levelRateList = *rates;
            self->m_state.warnLineList = *warns;
            self->m_state.closeLineList = *closes;
            self->update();
        },
        [self](const BaseResponse &envelope) {
            if (self)
                toast(envelope.msg);
        });
}

void ContractChangeLogic::showPortChange() { emit portListRequested(); }

void ContractChangeLogic::chooseRatio(const QString &ratio)
{
    emit listDismissRequested();
    m_state.ratioStr = ratio;
    // A ratio without a line of its own shows none, never the previous ratio's.
    m_state.warnLineStr = ConfigurationItem::lineOf(m_state.warnLineList, ratio);
    m_state.closeLineStr = ConfigurationItem::lineOf(m_state.closeLineList, ratio);
    update();
}

void ContractChangeLogic::getPortConfirm()
{
    if (m_state.submitting)
        return;
    if (m_state.ratioStr.isEmpty()) {
        toast(tr_("请先选择融资比例"));
        return;
    }
    emit confirmRequested();
}

void ContractChangeLogic::sendChange()
{
    // Checked again here because the confirmation can trigger this more than once before it
    // disappears.
    if (m_state.submitting || m_state.ratioStr.isEmpty())
        return;
    m_state.submitting = true;
    update();
    kit::OrderedJson request = kit::OrderedJson::object();
    request.insert(QStringLiteral("rate"), m_state.ratioStr);
    qDebug().noquote() << "提交融比例变更" << request.toJson();
    QPointer<ContractChangeLogic> self(this);
    MineApi::changeContractRate(request, [self](const ChangeOutcome &outcome) {
        // Only a refusal clears the flag, which lets the client try again in the same dialog.
        if (outcome.isRefused()) {
            toast(outcome.message());
            if (!self)
                return;
            self->m_state.submitting = false;
            self->update();
            return;
        }
        // Changed, or perhaps changed: the dialog closes without re-arming and the records
        // reload to show the ratio the server holds.
        toast(outcome.isDone() ? tr_("融资比例变更申请成功") : outcome.message());
        if (self)
            self->financeChangeCancel();
        // Uses no member, so the records reload even if the controller is already gone.
        settingEventBus().fire(RefreshFinanceRecord {});
    });
}

void ContractChangeLogic::financeChangeCancel()
{
    // The registration is removed only if it is still this controller's, leaving one that belongs
    // to another dialog in place.
    emit closeRequested();
    if (kit::Registry::instance().find<ContractChangeLogic>() == this)
        kit::Registry::instance().remove<ContractChangeLogic>();
}
