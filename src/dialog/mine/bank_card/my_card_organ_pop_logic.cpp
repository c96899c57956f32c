/*
 * Holds the form for adding or changing an organisation's bank card, fills it from the selected
 * card when modifying, and checks it on submit. It sends nothing to the server itself: a form that
 * passes is closed and its request is handed on through emailStepRequested. The six text
 * controllers in the state are the single source for both the checks and the request.
 */
#include "dialog/mine/bank_card/my_card_organ_pop_logic.h"

#include "dialog/mine/bank_card/card_form_parts.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/mine/bank_card/my_bank_card_logic.h"
#include "utils/translation/translate.h"

MyCardOrganPopLogic::MyCardOrganPopLogic()
{
    if (auto *list = kit::Registry::instance().find<MyBankCardLogic>()) {
        m_state.isModify = list->state().isModify;
        m_state.selectCard = list->state().selectCard;
    }
    // When adding, or with no card selected, the boxes are left as the state created them.
    if (!m_state.isModify || !m_state.selectCard)
        return;
    const BankCardListModel &card = *m_state.selectCard;
    // The list reports the account name under "bankAccount" and its number as "cardNoEdit".
    m_state.bankAccountVC.setText(card.bankAccount);
    m_state.bankNumberVC.setText(card.cardNoEdit);
    m_state.bankNameVC.setText(card.bankName);
    m_state.swiftCodeVC.setText(card.swiftCode);
    m_state.routeVC.setText(card.pathCode);
    m_state.bankAddressVC.setText(card.bankAddress);
}

ReqAddOrganBankCard MyCardOrganPopLogic::request() const
{
    ReqAddOrganBankCard request;
    // The id is what ties the request to an existing card, so it is filled in only when modifying
    // one.
    if (m_state.isModify && m_state.selectCard)
        request.id = QString::number(m_state.selectCard->id);
    // The names shift by one between list, form and request: the list's bankAccount fills
    // bankAccountVC and goes out as bankUser, while cardNoEdit fills bankNumberVC and goes out as
    // bankAccount. Matching them by name would swap holder and number.
    request.bankUser = m_state.bankAccountVC.text();
    request.bankAccount = m_state.bankNumberVC.text();
    request.bankName = m_state.bankNameVC.text();
    request.swiftCode = m_state.swiftCodeVC.text();
    request.pathCode = m_state.routeVC.text();
    request.bankAddress = m_state.bankAddressVC.text();
    return request;
}

void MyCardOrganPopLogic::submit()
{
    // The order here is the order of the messages: the loop stops at the first box that fails, so
    // the user sees one toast at a time.
    const std::pair<const kit::TextController *, const char *> checks[] = {
        { &m_state.bankAccountVC, "请输入银行账户名" },
        { &m_state.bankNumberVC, "请输入银行账号" },
        { &m_state.bankNameVC, "请输入银行名称" },
        { &m_state.swiftCodeVC, "请输入SWIFT代码" },
        { &m_state.routeVC, "请输入汇款路径号码" },
        { &m_state.bankAddressVC, "请输入银行地址" },
    };
    for (const auto &[box, refusal] : checks) {
        // The account number needs a digit: blanks and hyphens alone are no number.
        const bool missing = box == &m_state.bankNumberVC
            ? !CardFormParts::isCardNumber(box->text())
            : box->text().trimmed().isEmpty();
        if (missing) {
            if (kit::Overlay *overlay = kit::Overlay::instance())
                overlay->toast(tr_(refusal));
            return;
        }
    }
    // Built before the form is told to close, so the signal carries a finished copy of the texts.
    const ReqAddOrganBankCard built = request();
    closeDialog();
    emit emailStepRequested(built);
}

void MyCardOrganPopLogic::closeDialog() { emit closeRequested(); }
