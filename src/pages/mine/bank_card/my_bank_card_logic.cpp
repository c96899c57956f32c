#include "pages/mine/bank_card/my_bank_card_logic.h"

MyBankCardLogic::MyBankCardLogic(QObject *parent)
    : kit::Logic(parent)
{ }
