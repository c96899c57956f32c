#pragma once
// State of the bank-card tab. It is also the shared context of the card dialogs (view,
// personal and institution forms, e-mail code, deletion): they find the tab's controller in
// the registry and read the selected card, the add-or-modify flag, the holder's name and the
// e-mail address from here.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/bank_card_list_model.h"

struct MyBankCardState
{
    QList<BankCardListModel> cardList; // the user's cards in server order
    int selectIndex = 0;
    bool isModify = false; // the card form modifies the selected card (else adds one)
    bool isOtherBank = false; // the selected card's bankCode is "QTYH"
    std::optional<BankCardListModel> selectCard;
    int organUserType = 0; // 0 individual; 1 or -1 institution
    QString realName;
    QString mail;
    bool isOpen = false; // the securities account exists and is enabled
};
