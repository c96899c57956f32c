/*
 * Runs the deletion of one bank card: it takes the address and the selected card from the list's
 * logic, has the shared countdown request a code, and sends the card's id with the typed code. The
 * countdown writes straight into m_state and reports through update(). A refusal lets the user try
 * again, while any other outcome closes the dialog and fires the event that reloads the list.
 */
#include "dialog/mine/bank_card/email_vef_logic.h"

#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/mine/bank_card/my_bank_card_logic.h"
#include "services/api/bank_card_api.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/http/loading.h"
#include "utils/translation/translate.h"

namespace {
using kit::toast;
} // namespace

// m_countdown holds references into m_state, so m_state must stay declared before it: it is then
// built first and destroyed last.
EmailVefLogic::EmailVefLogic(std::chrono::milliseconds tick)
    : m_countdown(m_state.countdownTime, m_state.isCanSend, m_state.sendString, tick,
                  [this] { update(); }, this)
{
    // Without a list logic the address stays empty and no card is set, and submitInfo() then sends
    // no deletion.
    if (auto *list = kit::Registry::instance().find<MyBankCardLogic>()) {
        m_state.email = list->state().mail;
        m_state.selectCard = list->state().selectCard;
    }
}

void EmailVefLogic::onClose()
{
    m_countdown.stop();
    kit::Logic::onClose();
}

void EmailVefLogic::sendEmailCode() { m_countdown.send(m_state.email); }

void EmailVefLogic::changeSendCode(const QString &text)
{
    m_state.sendCode = text;
    if (m_state.codeController.text() != text)
        m_state.codeController.setText(text);
    update();
}

void EmailVefLogic::submitInfo()
{
    if (m_state.submitting)
        return;
    if (m_state.sendCode.trimmed().isEmpty()) {
        toast(tr_("请输入验证码"));
        return;
    }
    if (!m_state.selectCard)
        return;
    // Set before the request goes out, so a second click or Enter returns at the top of this
    // method until the reply comes.
    m_state.submitting = true;
    update();
    Loading::show();
    QPointer<EmailVefLogic> self(this);
    const ReqDeleteBankCard request { .id = QString::number(m_state.selectCard->id),
                                      .code = m_state.sendCode };
    BankCardApi::deleteBankCard(request, [self](const ChangeOutcome &outcome) {
        Loading::dismiss();
        if (outcome.isRefused()) {
            toast(outcome.message());
            if (self) {
                self->m_state.submitting = false;
                self->update();
            }
            return;
        }
        // Done, or not known (the card may be gone): the step closes rather than re-arm, and
        // the card list reloads to show what the server holds.
        if (outcome.isUnknown())
            toast(outcome.message());
        if (self)
            self->deleteLogic();
        // Fired outside the `self` test, so the list reloads even when the dialog was closed
        // before the reply. Closing may already have destroyed the logic, so nothing from here on
        // may use it.
        eventPopBus().fire(EventBankCardResult {});
    });
}

void EmailVefLogic::deleteLogic()
{
    m_countdown.stop();
    emit closeRequested();
}
