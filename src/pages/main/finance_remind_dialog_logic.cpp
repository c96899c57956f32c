/*
 * Sends the stop-reminding request for one contract and keeps a pending flag up from the call
 * until either callback runs.
 */
#include "pages/main/finance_remind_dialog_logic.h"

#include <QPointer>

#include "kit/ordered_json.h"
#include "kit/overlay.h"
#include "services/api/mine_api.h"

FinanceRemindDialogLogic::FinanceRemindDialogLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void FinanceRemindDialogLogic::financeExpireRemind(qint64 applyId)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("id"), applyId);
    m_pending = true;
    // The reply may come after the dialog and this controller are gone; the guarded pointer is
    // then null and both callbacks return at once.
    QPointer<FinanceRemindDialogLogic> self(this);
    MineApi::financeNoRemind(
        body,
        [self](const BaseResponse &) {
            if (!self)
                return;
            self->m_pending = false;
            emit self->finished();
        },
        [self](const BaseResponse &envelope) {
            if (!self)
                return;
            self->m_pending = false;
            if (kit::Overlay *overlay = kit::Overlay::instance())
                overlay->toast(envelope.msg);
        });
}
