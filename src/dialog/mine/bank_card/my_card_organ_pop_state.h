#pragma once
// The institution bank-account form: the add-or-modify flag and selected account of the
// bank-card list, and the six text boxes.

#include <optional>

#include "kit/text_controller.h"
#include "services/bean/bank_card_list_model.h"

struct MyCardOrganPopState
{
    bool isModify = false;
    std::optional<BankCardListModel> selectCard; // the account modified
    kit::TextController bankAccountVC; // account name, sent as "bankUser"
    kit::TextController bankNumberVC; // account number, sent as "bankAccount"
    kit::TextController bankNameVC;
    kit::TextController swiftCodeVC;
    kit::TextController routeVC; // remittance route number, sent as "pathCode"
    kit::TextController bankAddressVC;
};
