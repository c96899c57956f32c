/*
 * Keeps the option tapped in the dialog and saves it for the contract. A tap changes the state and
 * triggers an update; the save sends the current selection and blocks a second one until the
 * reply. A refusal leaves the dialog open for another try, while both other outcomes close it.
 */
#include "dialog/finance/finance_expire_way/finance_expire_way_logic.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "kit/ordered_json.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "services/api/mine_api.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/translation/translate.h"

namespace {
using kit::toast;
} // namespace

FinanceExpireWayLogic::FinanceExpireWayLogic() = default;

int FinanceExpireWayLogic::selection(const RespFinanceRecord &record) const
{
    // With a contract way of 1 and no tap (-1) the result is 1; after a tap on option 2 it is 2.
    return m_state.partIndex != -1 ? m_state.partIndex : int(record.renewalType);
}

void FinanceExpireWayLogic::getChange(int value)
{
    qDebug() << "expiry way" << value;
    m_state.partIndex = value;
    update();
}

void FinanceExpireWayLogic::renewalLevelRecord(const RespFinanceRecord &record,
                                               std::function<void(int)> onDone)
{
    if (m_state.submitting)
        return;
    // Read once, before sending: the reply handler reports this value even if another option is
    // tapped in the meantime.
    const int way = selection(record);
    m_state.submitting = true;
    update();
    kit::OrderedJson request = kit::OrderedJson::object();
    request.insert(QStringLiteral("id"), record.id);
    request.insert(QStringLiteral("types"), way);
    qDebug().noquote() << "修改融资续期方式" << request.toJson();
    // The reply may come after the controller has ended, so each use of it below is guarded.
    QPointer<FinanceExpireWayLogic> self(this);
    MineApi::renewalLevelRecord(
        request, [self, way, onDone = std::move(onDone)](const ChangeOutcome &outcome) {
            if (outcome.isRefused()) {
                toast(outcome.message());
                if (!self)
                    return;
                // Cleared so that the client can try again from the open dialog.
                self->m_state.submitting = false;
                self->update();
                return;
            }
            if (outcome.isDone()) {
                qDebug().noquote() << "修改融资续期方式" << outcome.envelope().toJson().toJson();
                // Runs even if the dialog has gone, because the save did take effect. The callback
                // must therefore not depend on the dialog being alive.
                if (onDone)
                    onDone(way);
                toast(tr_("修改到期方式成功"));
            } else {
                // Perhaps saved: the dialog closes without re-arming and the records reload to
                // show the way the server holds.
                toast(outcome.message());
                settingEventBus().fire(RefreshFinanceRecord {});
            }
            if (self)
                self->getExpireCanCel();
        });
}

// The signal goes out first, while the page can still react to it. Removal comes last, since it
// may end this object and no member may be touched afterwards.
void FinanceExpireWayLogic::getExpireCanCel()
{
    emit closeRequested();
    if (kit::Registry::instance().find<FinanceExpireWayLogic>() == this)
        kit::Registry::instance().remove<FinanceExpireWayLogic>();
}

void FinanceExpireWayLogic::applySavedWay(RespFinanceRecord &record, int way)
{
    // The text is stored already translated, so it stays in the language in use at the time of the
    // save.
    record.renewalType = way;
    record.renewalTypeStr = way == 1 ? tr_("自动续期") : tr_("到期终止");
}
