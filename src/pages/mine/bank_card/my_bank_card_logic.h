#pragma once
// Controller of the bank-card tab: loads the card list, keeps the selection and runs the
// actions of the operation bar. The card dialogs read its state.

#include "kit/logic.h"
#include "pages/mine/bank_card/my_bank_card_state.h"

class MyBankCardLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit MyBankCardLogic(QObject *parent = nullptr);

    MyBankCardState &state() { return m_state; }
    const MyBankCardState &state() const { return m_state; }

private:
    MyBankCardState m_state;
};
