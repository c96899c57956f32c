/*
 * Drives the transfer form from loading the accounts to submitting the request. Opening it reads
 * the login and the user from the database and then asks the server for the account list. Picks
 * and currency taps change the shared state, and once an out account and a currency are both set,
 * the cash figure for that pair is fetched. Submitting checks the form in a fixed order, then
 * either sends the request or asks the view to confirm it first. The server callbacks test a
 * guarded pointer, because the dialog may be gone when a reply arrives.
 */
#include "dialog/mine/my_transfer_logic.h"

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "services/api/account_transfer_api.h"
#include "services/api/trade_submit_api.h"
#include "dialog/trade/funds_form_parts.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/translation/translate.h"
#include "widgets/pop_toast_manager.h"

namespace {
using kit::toast;

// Any index besides 1 and 2 gives an empty code, so both callers rule out 0 before they build a
// request.
QString currencyCode(int index)
{
    return index == 1 ? QStringLiteral("HKD") : index == 2 ? QStringLiteral("CNH") : QString();
}
} // namespace

MyTransferLogic::MyTransferLogic()
{
    // The session's securities account, as it is when the dialog opens.
    if (auto *main = kit::Registry::instance().find<MainLogic>();
        main && main->state().tradeAccount)
        m_state.accountNo = main->state().tradeAccount->accountNo.value_or(QString());
}

void MyTransferLogic::onInit()
{
    // The picker answers over a bus, not by a direct call, so this subscription has to be in place
    // before a picker opens. The pop-up is taken down even when the event carries no account.
    listen<EventPopTransferResult>(eventPopBus(), [this](const EventPopTransferResult &e) {
        PopToastManager::instance()->dissmiss();
        if (e.model)
            chooseAccount(*e.model);
    });
    getListData();
    kit::Logic::onInit();
}

void MyTransferLogic::getListData()
{
    QPointer<MyTransferLogic> self(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this, [self](bool loggedIn) {
        if (!self || !loggedIn)
            return;
        DBManager::onGui(DBManager::getInstance()->getUser(), self, [self](const DBUser &user) {
            if (!self || !user.userId)
                return;
            AccountTransferApi::getTransferList(
                *user.userId,
                [self](const QList<MyTransferListModel> &list) {
                    // An empty reply keeps the list already held and causes no redraw.
                    if (!self || list.isEmpty())
                        return;
                    self->m_state.transferList = list;
                    self->update();
                },
                [self](const BaseResponse &envelope) {
                    if (self)
                        toast(envelope.msg);
                });
        });
    });
}

QString MyTransferLogic::accountText(const MyTransferListModel &account)
{
    return account.organCode + QStringLiteral("  ") + account.name;
}

void MyTransferLogic::transferClick(bool isOut)
{
    // Set before the signal goes out: the picker's event carries only an account, and
    // chooseAccount reads this flag to know which side it is for.
    m_state.isOutPicker = isOut;
    emit pickerRequested(isOut);
    update();
}

void MyTransferLogic::chooseAccount(const MyTransferListModel &account)
{
    if (m_state.isOutPicker) {
        m_state.outAccountText = accountText(account);
        // Picking the same account again keeps the old figure on screen while the query below
        // refreshes it.
        if (m_state.sourceId != account.id) {
            m_state.sourceId = account.id;
            // The reference of the other account no longer holds.
            m_state.fxCash.reset();
            m_state.referenceText = QStringLiteral("--");
            m_state.referenceMoney = 0;
        }
        getWithDropMoney(account.id);
    } else {
        m_state.inAccountText = accountText(account);
        m_state.targetId = account.id;
    }
    update();
}

void MyTransferLogic::getTransferIndex(int value)
{
    if (value != m_state.currencyIndex) {
        m_state.fxCash.reset();
        m_state.referenceText = QStringLiteral("--");
        m_state.referenceMoney = 0;
    }
    m_state.currencyIndex = value;
    // Without an out account the id is empty and the query returns at once; chooseAccount runs it
    // later, when the account is picked.
    getWithDropMoney(m_state.sourceId);
    update();
}

void MyTransferLogic::getWithDropMoney(const QString &id)
{
    if (id.isEmpty() || m_state.currencyIndex == 0)
        return;
    const int index = m_state.currencyIndex;
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("userid"), id);
    body.insert(QStringLiteral("currency"), currencyCode(index));
    QPointer<MyTransferLogic> self(this);
    // The pair is captured by value and compared with the selection when the reply comes. If HKD
    // (1) is asked for and CNH (2) is tapped before the answer, 2 == 1 fails and the HKD reply is
    // dropped, its error message included.
    const auto current = [self, id, index] {
        return self && self->m_state.sourceId == id && self->m_state.currencyIndex == index;
    };
    TradeSubmitApi::queryCanCashMoney(
        body,
        [self, current](const FxCashModel &cash) {
            if (!current())
                return;
            // The whole model is kept because subMit compares the amount with its currentCash and
            // reads its interest.
            self->m_state.fxCash = cash;
            self->m_state.referenceText = FundsFormParts::availableText(cash.currentCash);
            self->m_state.referenceMoney = AppTool::doubleToDouble(2, cash.currentCash);
            self->update();
        },
        [current](const BaseResponse &envelope) {
            if (current())
                toast(envelope.msg);
        });
}

void MyTransferLogic::changeMoneyValue(const QString &text)
{
    const QString shown = AppTool::formatMoney(text);
    // Text that formatting leaves unchanged is not written back; otherwise the formatted text
    // replaces it with the caret after the last character.
    if (shown != m_state.moneyController.text())
        m_state.moneyController.setText(shown, int(shown.size()));
    update({ QStringLiteral("money") });
}

void MyTransferLogic::changeRemarkValue(const QString &text)
{
    m_state.remark = text;
    update({ QStringLiteral("remark") });
}

void MyTransferLogic::subMit()
{
    if (m_state.submitting)
        return;
    const QString typed = m_state.moneyController.text();
    // An exact decimal, compared with the server's figure itself and sent normalised.
    const QString money = AppTool::normalDecimal(typed).value_or(QString());
    // Without a cash figure the limit is 0, so a positive amount is refused until the query has
    // answered.
    const QString reference = m_state.fxCash
        ? AppTool::decimalOf(m_state.fxCash->currentCash).value_or(QStringLiteral("0"))
        : QStringLiteral("0");
    // The first failing check wins, so one press shows one message. The fallbacks lean towards
    // refusal: a comparison without a result counts as zero in the first amount test and as too
    // much in the second. With a reference of 500, an amount of 500 passes and 500.01 is refused.
    const char *refusal = nullptr;
    if (m_state.outAccountText.isEmpty())
        refusal = "请选择转出账号";
    else if (m_state.inAccountText.isEmpty())
        refusal = "请选择转入账号";
    else if (m_state.currencyIndex == 0)
        refusal = "请选择任意一种转出币种";
    else if (m_state.outAccountText == m_state.inAccountText)
        refusal = "转入转出账号不能相同";
    else if (typed.isEmpty())
        refusal = "请输入转账金额";
    else if (AppTool::compareDecimal(money, QStringLiteral("0")).value_or(0) <= 0)
        refusal = "转账金额不能为0";
    else if (AppTool::compareDecimal(money, reference).value_or(1) > 0)
        refusal = "转账金额不能多于参考可转金额";
    if (refusal) {
        toast(tr_(refusal));
        return;
    }
    ReqAccountTransfer request;
    request.sourceid = m_state.sourceId;
    request.targetid = m_state.targetId;
    request.money = money.toDouble();
    request.mark = m_state.remark;
    request.currency = currencyCode(m_state.currencyIndex);
    if (!m_state.fxCash)
        return;
    // Only an interest of exactly 0 is sent from here. On the other branch submitting stays false,
    // so the form is still usable while the confirmation is open.
    if (m_state.fxCash->interest == 0)
        transfer(request);
    else
        emit confirmRequested(request, *m_state.fxCash);
}

void MyTransferLogic::transfer(const ReqAccountTransfer &request)
{
    // Tested here as well as in subMit, because this method is public and can be entered without
    // those checks.
    if (m_state.submitting)
        return;
    m_state.submitting = true;
    update({ QStringLiteral("submit") });
    QPointer<MyTransferLogic> self(this);
    AccountTransferApi::transferSubmit(request, [self](const ChangeOutcome &outcome) {
        // The messages need no dialog and show even after it has gone; only the state changes
        // depend on the guard. A refusal is the one outcome that re-enables the form.
        if (outcome.isRefused()) {
            toast(outcome.message());
            if (self) {
                self->m_state.submitting = false;
                self->update({ QStringLiteral("submit") });
            }
            return;
        }
        if (outcome.isUnknown()) {
            // The server may have carried it out: the form closes rather than re-arm, and the
            // account's figures reload.
            toast(outcome.message());
            eventbus().fire(EventAssetRefresh {});
        } else {
            toast(tr_("提交成功"));
        }
        if (self)
            emit self->closeRequested();
    });
}

void MyTransferLogic::closeTransferDialog() { emit closeRequested(); }
