#pragma once
// Controller of the e-mail code step of a card change: reads the user's address, asks for the
// code (with the shared countdown) and saves the personal card or institution account with
// the typed code; a saved card (or a save whose outcome is unknown) closes the step and makes
// the bank-card list reload.

#include <chrono>

#include "dialog/mine/bank_card/email_code_countdown.h"
#include "dialog/mine/bank_card/my_email_code_state.h"
#include "kit/logic.h"
#include "services/bean/req_add_bank_card.h"
#include "services/bean/req_add_organ_bank_card.h"

class MyEmailCodeLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit MyEmailCodeLogic(std::chrono::milliseconds tick = EmailCodeCountdown::kTick);

    MyEmailCodeState &state() { return m_state; }
    bool isCountingDown() const { return m_countdown.isRunning(); }
    EmailCodeCountdown *countdown() { return &m_countdown; }

    void onInit() override;
    void onClose() override;
    void initUserInfo();
    void sendEmailCode();
    void changeSendCode(const QString &text);
    void submitInfo(ReqAddBankCard request);
    void submitOrganInfo(ReqAddOrganBankCard request);
    // Stops the countdown and asks the view to close (the view's end removes this controller).
    void deleteLogic();

signals:
    void closeRequested();

private:
    // False (with the toast) when no code was typed or a save is already out.
    bool readyToSubmit();
    // The save is done or its outcome unknown: the step closes and the card list reloads.
    void ended(bool showToast);
    // Sends the save with the typed code through `send(request, onOutcome)`; a refusal re-arms
    // the step while this controller lives.
    template <class Request, class Send>
    void submitWith(Request request, bool showToast, Send send);

    MyEmailCodeState m_state;
    EmailCodeCountdown m_countdown;
};
