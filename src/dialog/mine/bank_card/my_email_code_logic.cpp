/*
 * Sends the e-mail code and then submits the bank-account request with the typed code in it.
 * Personal and institution requests share submitWith(), which blocks a second submit while one is
 * running. A refusal unlocks the step for another try; a saved or unknown outcome closes it and
 * fires the event that reloads the card list.
 */
#include "dialog/mine/bank_card/my_email_code_logic.h"

#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/mine/bank_card/my_bank_card_logic.h"
#include "services/api/bank_card_api.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/http/loading.h"
#include "utils/translation/translate.h"

namespace {
using kit::toast;
} // namespace

MyEmailCodeLogic::MyEmailCodeLogic(std::chrono::milliseconds tick)
    : m_countdown(
        m_state.countdownTime, m_state.isCanSend, m_state.sendString, tick, [this] { update(); },
        this)
{
    // ended() chooses between the "modified" and "added" toast by this flag.
    if (auto *list = kit::Registry::instance().find<MyBankCardLogic>())
        m_state.isModify = list->state().isModify;
}

void MyEmailCodeLogic::onInit()
{
    initUserInfo();
    kit::Logic::onInit();
}

void MyEmailCodeLogic::onClose()
{
    m_countdown.stop();
    kit::Logic::onClose();
}

void MyEmailCodeLogic::initUserInfo()
{
    QPointer<MyEmailCodeLogic> self(this);
    // The user record arrives later through a callback, so the page may be gone by then. A user
    // without a mail gets an empty address.
    DBManager::onGui(DBManager::getInstance()->getUser(), this, [self](const DBUser &user) {
        if (!self)
            return;
        self->m_state.email = user.mail.value_or(QString());
        self->m_state.showEmail = AppTool::emailStar(self->m_state.email);
        self->update();
    });
}

void MyEmailCodeLogic::sendEmailCode() { m_countdown.send(m_state.email); }

void MyEmailCodeLogic::changeSendCode(const QString &text)
{
    m_state.sendCode = text;
    if (m_state.codeController.text() != text)
        m_state.codeController.setText(text);
    update();
}

// More than a check: on true it has already set submitting and shown the indicator, so the caller
// must go on to send.
bool MyEmailCodeLogic::readyToSubmit()
{
    if (m_state.submitting)
        return false;
    // Trimmed for the check only; the code is sent as typed.
    if (m_state.sendCode.trimmed().isEmpty()) {
        toast(tr_("请输入验证码"));
        return false;
    }
    m_state.submitting = true;
    Loading::show();
    update();
    return true;
}

template <class Request, class Send>
void MyEmailCodeLogic::submitWith(Request request, bool showToast, Send send)
{
    if (!readyToSubmit())
        return;
    // The request is taken by value, so the code goes into this copy.
    request.code = m_state.sendCode;
    QPointer<MyEmailCodeLogic> self(this);
    send(request, [self, showToast](const ChangeOutcome &outcome) {
        // Done for each outcome, and even when the step is already closed.
        Loading::dismiss();
        if (outcome.isRefused()) {
            toast(outcome.message());
            if (self) {
                self->m_state.submitting = false;
                self->update();
            }
            return;
        }
        if (outcome.isUnknown())
            toast(outcome.message());
        // If the step was closed meanwhile, the event is fired directly, so the list still
        // reloads.
        if (self)
            self->ended(outcome.isDone() && showToast);
        else
            eventPopBus().fire(EventBankCardResult {});
    });
}

void MyEmailCodeLogic::submitInfo(ReqAddBankCard request)
{
    submitWith(std::move(request), true, &BankCardApi::addBankCard);
}

void MyEmailCodeLogic::submitOrganInfo(ReqAddOrganBankCard request)
{
    // With false a saved institution account closes without a success toast; refused and unknown
    // outcomes still show their message.
    submitWith(std::move(request), false, &BankCardApi::addOrganBankCard);
}

void MyEmailCodeLogic::ended(bool showToast)
{
    // Saved, or not known: the step closes rather than re-arm, and the card list reloads to
    // show what the server holds.
    deleteLogic();
    if (showToast)
        toast(m_state.isModify ? tr_("修改成功") : tr_("添加成功"));
    eventPopBus().fire(EventBankCardResult {});
}

void MyEmailCodeLogic::deleteLogic()
{
    m_countdown.stop();
    emit closeRequested();
}
