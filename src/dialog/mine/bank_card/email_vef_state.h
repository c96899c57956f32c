#pragma once
// The deletion dialog of a bank card: the card selected when it opened, the address the code
// goes to, the typed code and the send button's countdown.

#include <QString>
#include <optional>

#include "dialog/mine/bank_card/email_code_countdown.h"
#include "kit/text_controller.h"
#include "services/bean/bank_card_list_model.h"

struct EmailVefState
{
    QString email; // the user's address as the bank-card list read it
    kit::TextController codeController;
    QString sendCode; // the typed code, as typed
    bool isCanSend = true;
    QString sendString = EmailCodeCountdown::idleText();
    int countdownTime = EmailCodeCountdown::kSeconds;
    // The card selected in the list when the dialog opened: the one deleted.
    std::optional<BankCardListModel> selectCard;
    // The deletion is on its way: the dialog starts nothing else until its reply.
    bool submitting = false;
};
