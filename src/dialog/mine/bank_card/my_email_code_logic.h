#pragma once
// Controller of the e-mail code step of a card change: reads the user's address, asks for the
// code (with the shared countdown) and saves the personal card or institution account with
// the typed code; a saved card makes the bank-card list reload.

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
    void saved(bool showToast);
    // Sends the save with the typed code through `send(success, failure)`; the outcome reaches
    // saved()/refused() while this controller lives, else only the loading layer goes.
    template <class Request, class Send>
    void submitWith(Request request, bool showToast, Send send);
    void refused(const QString &message);

    MyEmailCodeState m_state;
    EmailCodeCountdown m_countdown;
};
