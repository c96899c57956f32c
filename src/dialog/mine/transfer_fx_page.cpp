/*
 * Supplies the shared penalty confirmation with the wording and figures of a transfer, and submits
 * that transfer when the base class calls send(). The figures and the request come from the same
 * ReqAccountTransfer, so the amount shown is the amount applied for.
 */
#include "dialog/mine/transfer_fx_page.h"

#include "dialog/trade/funds_form_parts.h"
#include "services/api/account_transfer_api.h"

namespace {
const PenaltyConfirmPage::Texts kTransferFxTexts {
    "transferFxDialog",
    "转账罚息提示",
    "按照合约，您申请的金额转账后，会产生罚息。本次转账审核通过后，罚息从您的提现金额中扣除",
    { "当前可转金额", "申请转账金额", "罚息2", "实际转账金额", "剩余本金" },
    "确认后，将为您转账。\n是否确认提交?",
    false,
    true,
};
} // namespace

// The base class is built before m_transfer exists, so the figures have to be worked out from the
// parameter and not from the member.
TransferFxPage::TransferFxPage(const ReqAccountTransfer &transfer, std::function<void()> closeForm,
                               const FxCashModel &fxCash, QWidget *parent)
    : PenaltyConfirmPage(kTransferFxTexts,
                         FundsFormParts::penaltyFigures(fxCash.currentCash, transfer.money,
                                                        fxCash.interest, transfer.currency),
                         std::move(closeForm), parent)
    , m_transfer(transfer)
{ }

TransferFxPage *TransferFxPage::open(const ReqAccountTransfer &transfer,
                                     std::function<void()> closeForm, const FxCashModel &fxCash)
{
    auto *page = new TransferFxPage(transfer, std::move(closeForm), fxCash);
    present(page);
    return page;
}

void TransferFxPage::send(Done done)
{
    AccountTransferApi::transferSubmit(m_transfer, std::move(done));
}
