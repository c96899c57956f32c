/*
 * Fills the withdrawal form's state from the local account record, the card list and the server,
 * and turns that state into a withdrawal request. Choosing a currency fetches its withdrawable
 * figure, which withdrawAll() and the submit checks then share. A figure without interest is
 * submitted through withdraw() directly; otherwise confirmRequested hands the data to a
 * confirmation. Replies come back later, so those that touch the state first check that the
 * controller still exists, and figure replies also that their currency is still chosen.
 */
#include "dialog/trade/trade_with_drop_logic.h"

#include "kit/overlay.h"
#include "dialog/trade/funds_form_parts.h"
#include "services/api/trade_submit_api.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"
#include "widgets/pop_toast_manager.h"

namespace {
using kit::toast;
} // namespace

void TradeWithDropLogic::onInit()
{
    kit::Logic::onInit();
    getAccountWithDrop();
    getQueryUserBank();
    // The card picker answers over the event bus. The pop-up is dismissed before the card is
    // looked at, so an answer without a card still closes it and leaves the earlier choice in
    // place.
    listen<EventWithDropResult>(eventFinanceBus(), [this](const EventWithDropResult &e) {
        PopToastManager::instance()->dissmiss();
        if (!e.card)
            return;
        m_state.card = *e.card;
        update();
    });
}

void TradeWithDropLogic::getAccountWithDrop()
{
    DBManager::onGui(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount), this,
                     [this](const DBUserTradeAccount &account) {
                         // An empty record leaves tradeAccount unset, and tradeSubmitApply() then
                         // sends nothing.
                         if (!account.isEmpty())
                             m_state.tradeAccount = account;
                         update();
                     });
}

void TradeWithDropLogic::getQueryUserBank()
{
    FundsFormParts::loadCards(QStringLiteral("2"), this,
                              [this](const QList<BankCardListModel> &cards) {
                                  m_state.cardList = cards;
                                  update();
                              });
}

QString TradeWithDropLogic::currencyCode(int index)
{
    // Any index other than 1 or 2 gives a null string.
    return index == 1 ? QStringLiteral("HKD") : index == 2 ? QStringLiteral("CNH") : QString();
}

void TradeWithDropLogic::getCashIndex(int index)
{
    if (index == m_state.currencyIndex)
        return;
    m_state.currencyIndex = index;
    // The figure of the other currency no longer holds.
    m_state.fxCash.reset();
    // With fxCash cleared as well, withdrawable() falls back to "0" until the new reply, so the
    // old currency's figure cannot approve an amount.
    m_state.canCashText = QStringLiteral("0.00");
    getWithDropMoney();
    update();
}

void TradeWithDropLogic::getWithDropMoney()
{
    const int index = m_state.currencyIndex;
    if (index == 0)
        return;
    m_state.queriedIndex = index;
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("currency"), currencyCode(index));
    QPointer<TradeWithDropLogic> self(this);
    TradeSubmitApi::queryCanCashMoney(
        body,
        [self, index](const FxCashModel &cash) {
            // A late reply for a currency that was left is dropped: after HKD (1) and then CNH
            // (2), the HKD reply carries 1 against a current index of 2.
            if (!self || index != self->m_state.currencyIndex)
                return;
            self->m_state.fxCash = cash;
            self->m_state.canCashText = FundsFormParts::availableText(cash.currentCash);
            self->update();
        },
        [self, index](const BaseResponse &envelope) {
            if (self && index == self->m_state.currencyIndex)
                toast(envelope.msg);
        });
}

void TradeWithDropLogic::moneyChanged(const QString &text)
{
    const QString shown = AppTool::formatMoney(text);
    m_state.controller.setText(shown, int(shown.size()));
    update({ QStringLiteral("money") });
}

QString TradeWithDropLogic::withdrawable() const
{
    if (!m_state.fxCash)
        return QStringLiteral("0");
    // A figure that does not read as a decimal counts as "0", so no positive amount passes the
    // limit check.
    return AppTool::decimalOf(m_state.fxCash->currentCash).value_or(QStringLiteral("0"));
}

void TradeWithDropLogic::withdrawAll()
{
    // The whole figure cut to cents, so it never exceeds it; nothing to withdraw gives 0.00.
    QString all = AppTool::cutDecimal(withdrawable(), 2).value_or(QStringLiteral("0.00"));
    // A negative figure is replaced by 0.00, while 1234.567 is cut to 1234.56.
    if (all.startsWith(QLatin1Char('-')))
        all = QStringLiteral("0.00");
    const QString shown = AppTool::formatMoney(all);
    m_state.controller.setText(shown, int(shown.size()));
    update({ QStringLiteral("money") });
}

void TradeWithDropLogic::tradeSubmitApply()
{
    if (m_state.submitting)
        return;
    const QString typed = m_state.controller.text();
    // The amount as an exact decimal, compared with the server's figure itself (not with the
    // figure rounded to cents) and sent normalised.
    const QString money = AppTool::normalDecimal(typed).value_or(QString());
    // The first failed check decides the message. The fallbacks 0 and 1 turn a comparison without
    // a result into a refusal. An amount equal to the limit passes, since only a result above 0 is
    // refused.
    const char *refusal = nullptr;
    if (m_state.currencyIndex == 0)
        refusal = "请选择提现币种!";
    else if (typed.isEmpty())
        refusal = "请输入提现金额";
    else if (AppTool::compareDecimal(money, QStringLiteral("0")).value_or(0) <= 0)
        refusal = "提现金额需大于0!";
    else if (AppTool::compareDecimal(money, withdrawable()).value_or(1) > 0)
        refusal = "需小于当前可提现金额!";
    else if (!m_state.card)
        refusal = "请选择银行卡";
    if (refusal) {
        toast(tr_(refusal));
        return;
    }
    // Without the account read, or before the figure of this currency arrived, nothing goes.
    if (!m_state.tradeAccount || !m_state.fxCash)
        return;
    const QString accountNo = m_state.tradeAccount->accountNo.value_or(QString());
    // Only an interest of exactly 0 skips the confirmation.
    if (m_state.fxCash->interest == 0) {
        kit::OrderedJson body = kit::OrderedJson::object();
        body.insert(QStringLiteral("accountNo"), accountNo);
        body.insert(QStringLiteral("money"), money);
        body.insert(QStringLiteral("bankId"), m_state.card->id);
        body.insert(QStringLiteral("currency"), currencyCode(m_state.currencyIndex));
        withdraw(body);
        return;
    }
    emit confirmRequested(CashFxArgs { m_state.currencyIndex, *m_state.fxCash, accountNo,
                                       money.toDouble(), m_state.card->id });
}

void TradeWithDropLogic::withdraw(const kit::OrderedJson &body)
{
    // withdraw() is public, so it keeps its own guard against a second request.
    if (m_state.submitting)
        return;
    m_state.submitting = true;
    update({ QStringLiteral("submit") });
    QPointer<TradeWithDropLogic> self(this);
    TradeSubmitApi::cash(body, [self](const ChangeOutcome &outcome) {
        // A refusal is the one outcome that re-arms the form. Its toast stands outside the self
        // check, so the user learns of it even when the form is gone.
        if (outcome.isRefused()) {
            toast(outcome.message());
            if (self) {
                self->m_state.submitting = false;
                self->update({ QStringLiteral("submit") });
            }
            return;
        }
        if (outcome.isUnknown()) {
            // The server may have booked it: the form closes rather than re-arm, and the
            // account's figures reload.
            toast(outcome.message());
            // Fired without looking at self, so the reload does not depend on the dialog still
            // being open.
            eventbus().fire(EventAssetRefresh {});
        } else {
            toast(tr_("提交成功"));
        }
        // submitting stays true here, so nothing can be sent again while the form closes.
        if (self)
            emit self->closeRequested();
    });
}

void TradeWithDropLogic::getCancelWithDrop() { emit closeRequested(); }
