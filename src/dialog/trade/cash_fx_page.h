#pragma once
// The withdrawal penalty confirmation "提现罚息提示": the estimated figures of a withdrawal that
// costs penalty interest, and the request itself, sent with the amount as a number.

#include <functional>

#include "dialog/trade/penalty_confirm_page.h"
#include "services/bean/fx_cash_model.h"

class CashFxPage : public PenaltyConfirmPage
{
    Q_OBJECT
public:
    CashFxPage(int currencyIndex, const FxCashModel &fxCash, const QString &accountNo,
               double amount, qint64 bankId, std::function<void()> closeForm,
               QWidget *parent = nullptr);

    // Opens the confirmation in the window's overlay (a tap outside does not close it).
    static CashFxPage *open(int currencyIndex, const FxCashModel &fxCash, const QString &accountNo,
                            double amount, qint64 bankId, std::function<void()> closeForm);

protected:
    void send(Done done) override;

private:
    QString currency() const;

    int m_currencyIndex;
    QString m_accountNo;
    double m_amount;
    qint64 m_bankId;
};
