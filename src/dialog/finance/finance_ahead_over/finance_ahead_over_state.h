#pragma once
// Fields of the early-termination agreement: its two check boxes, and the figures of a
// termination (estimate or confirmation letter) as the dialogs show them.

#include <QString>

struct FinanceAheadOverState
{
    bool protocolOne = false; // "融资提前终止确认书" read and accepted
    bool protocolTwo = false; // withdraw once the financing has ended
};

// The figures of a termination, each amount already written with two decimals.
struct FinanceOverLetter
{
    QString realName;
    QString stopDate;
    QString currentMoney;
    QString penaltyInterest;
    QString drawTotal;
};
