#pragma once
// The withdrawal dialog's data: the currency, its withdrawable amount and penalty rate, the
// securities account, the chosen card and the amount.

#include <QList>
#include <QString>
#include <optional>

#include "kit/text_controller.h"
#include "services/bean/bank_card_list_model.h"
#include "services/bean/db_user_trade_account.h"
#include "services/bean/fx_cash_model.h"

struct TradeWithDropState
{
    int currencyIndex = 0; // 0 none, 1 HKD, 2 CNH
    std::optional<FxCashModel> fxCash;
    QString canCashText = QStringLiteral("0.00");
    std::optional<DBUserTradeAccount> tradeAccount;
    std::optional<BankCardListModel> card;
    kit::TextController controller;
    QList<BankCardListModel> cardList;
    // The currency whose withdrawable amount was asked for last: a reply for another is dropped.
    int queriedIndex = 0;
    // A withdrawal is on its way: the form starts nothing else until its reply.
    bool submitting = false;
};
