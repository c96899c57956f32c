#pragma once
// The e-mail code step of a card change: the address the code goes to, the typed code and the
// send button's countdown.

#include <QString>

#include "dialog/mine/bank_card/email_code_countdown.h"
#include "kit/text_controller.h"

struct MyEmailCodeState
{
    QString email; // the logged-in user's address, sent in full
    QString showEmail; // `email` as the dialog shows it (masked)
    kit::TextController codeController;
    QString sendCode; // the typed code, as typed
    bool isCanSend = true;
    QString sendString = EmailCodeCountdown::idleText();
    int countdownTime = EmailCodeCountdown::kSeconds;
    bool isModify = false; // the card form modified a card (else added one)
    // The save is on its way: the dialog starts nothing else until its reply.
    bool submitting = false;
};
