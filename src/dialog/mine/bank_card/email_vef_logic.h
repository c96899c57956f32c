#pragma once
// Controller of the bank-card deletion: asks for the e-mailed code (with the shared
// countdown) and unbinds the card selected when the dialog opened; a deletion makes the
// bank-card list reload.

#include <chrono>

#include "dialog/mine/bank_card/email_code_countdown.h"
#include "dialog/mine/bank_card/email_vef_state.h"
#include "kit/logic.h"

class EmailVefLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit EmailVefLogic(std::chrono::milliseconds tick = EmailCodeCountdown::kTick);

    EmailVefState &state() { return m_state; }
    bool isCountingDown() const { return m_countdown.isRunning(); }
    EmailCodeCountdown *countdown() { return &m_countdown; }

    void onClose() override;
    void sendEmailCode();
    void changeSendCode(const QString &text);
    void submitInfo();
    // Stops the countdown and asks the view to close (the view's end removes this controller).
    void deleteLogic();

signals:
    void closeRequested();

private:
    EmailVefState m_state;
    EmailCodeCountdown m_countdown;
};
