#pragma once
// Controller of the withdrawal dialog: the securities account, the card list, the
// withdrawable amount of the chosen currency, the amount and the submit with its checks,
// sent at once or, when a penalty rate applies, through the penalty confirmation. A withdrawal
// whose outcome is unknown closes the form (never re-armed) and reloads the account's figures.

#include "dialog/trade/trade_with_drop_state.h"
#include "kit/logic.h"
#include "kit/ordered_json.h"

// What the penalty confirmation is opened with.
struct CashFxArgs
{
    int currencyIndex = 0;
    FxCashModel fxCash;
    QString accountNo;
    double amount = 0;
    qint64 bankId = 0;
};

class TradeWithDropLogic : public kit::Logic
{
    Q_OBJECT
public:
    TradeWithDropState &state() { return m_state; }

    void onInit() override;
    void getAccountWithDrop();
    void getQueryUserBank();
    void getCashIndex(int index);
    void getWithDropMoney();
    // `text` has passed InputFormat; the field then shows it with thousands separators.
    void moneyChanged(const QString &text);
    void withdrawAll();
    void tradeSubmitApply();
    void withdraw(const kit::OrderedJson &body);
    void getCancelWithDrop();

    static QString currencyCode(int index);

signals:
    void closeRequested();
    void confirmRequested(const CashFxArgs &args);

private:
    // The withdrawable figure of the chosen currency as an exact decimal ("0" before it came).
    QString withdrawable() const;

    TradeWithDropState m_state;
};
