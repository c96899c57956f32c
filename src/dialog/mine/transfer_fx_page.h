#pragma once
// The transfer penalty confirmation "转账罚息提示": the estimated figures of a transfer that
// costs penalty interest, and the application itself.

#include <functional>

#include "dialog/trade/penalty_confirm_page.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/req_account_transfer.h"

class TransferFxPage : public PenaltyConfirmPage
{
    Q_OBJECT
public:
    TransferFxPage(const ReqAccountTransfer &transfer, std::function<void()> closeForm,
                   const FxCashModel &fxCash, QWidget *parent = nullptr);

    // Opens the confirmation in the window's overlay (a tap outside does not close it).
    static TransferFxPage *open(const ReqAccountTransfer &transfer, std::function<void()> closeForm,
                                const FxCashModel &fxCash);

protected:
    void send(Done done) override;

private:
    ReqAccountTransfer m_transfer;
};
