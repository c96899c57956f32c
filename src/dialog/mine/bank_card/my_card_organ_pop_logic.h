#pragma once
// Controller of the institution bank-account form: prefills the modified account, checks the
// six boxes in order and hands the filled request to the e-mail code step.

#include "dialog/mine/bank_card/my_card_organ_pop_state.h"
#include "kit/logic.h"
#include "services/bean/req_add_organ_bank_card.h"

class MyCardOrganPopLogic : public kit::Logic
{
    Q_OBJECT
public:
    MyCardOrganPopLogic();

    MyCardOrganPopState &state() { return m_state; }

    // The request the boxes make now (texts as typed; "id" only when modifying).
    ReqAddOrganBankCard request() const;
    // Checks the boxes; the first failure is a toast. Passed: the form closes and the e-mail
    // step opens with the request.
    void submit();
    void closeDialog();

signals:
    void closeRequested();
    void emailStepRequested(const ReqAddOrganBankCard &request);

private:
    MyCardOrganPopState m_state;
};
