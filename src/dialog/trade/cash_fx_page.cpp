/*
 * Supplies the shared penalty confirmation with the wording and figures of a withdrawal, and sends
 * the withdrawal when the base class calls send(). The constructor keeps the account, amount, bank
 * and currency index, because the request body is only put together at that point.
 */
#include "dialog/trade/cash_fx_page.h"

#include "dialog/trade/funds_form_parts.h"
#include "kit/ordered_json.h"
#include "services/api/trade_submit_api.h"

namespace {
const PenaltyConfirmPage::Texts kCashFxTexts {
    "cashFxDialog",
    "提现罚息提示",
    "按照合约，您申请的金额提现后，会产生罚息。本次出金审核通过后，罚息从您的提现金额中扣除",
    { "当前可提金额", "申请可提金额", "罚息2", "实际提现金额", "剩余本金" },
    "确认后，将为您提现，并根据您的剩余本金变更融资合同。\n是否确认提交?",
    true,
    true,
};

// Index 1 means HKD and every other value, 0 or a negative one included, means CNH. The figures
// and the request both use this function, so they name the same currency.
QString currencyOf(int currencyIndex)
{
    return currencyIndex == 1 ? QStringLiteral("HKD") : QStringLiteral("CNH");
}
} // namespace

// The figures are computed from the parameters, as the base class is initialised before the
// members are set.
CashFxPage::CashFxPage(int currencyIndex, const FxCashModel &fxCash, const QString &accountNo,
                       double amount, qint64 bankId, std::function<void()> closeForm,
                       QWidget *parent)
    : PenaltyConfirmPage(kCashFxTexts,
                         FundsFormParts::penaltyFigures(fxCash.currentCash, amount, fxCash.interest,
                                                        currencyOf(currencyIndex)),
                         std::move(closeForm), parent)
    , m_currencyIndex(currencyIndex)
    , m_accountNo(accountNo)
    , m_amount(amount)
    , m_bankId(bankId)
{ }

CashFxPage *CashFxPage::open(int currencyIndex, const FxCashModel &fxCash, const QString &accountNo,
                             double amount, qint64 bankId, std::function<void()> closeForm)
{
    auto *page
        = new CashFxPage(currencyIndex, fxCash, accountNo, amount, bankId, std::move(closeForm));
    present(page);
    return page;
}

void CashFxPage::send(Done done)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("accountNo"), m_accountNo);
    body.insert(QStringLiteral("money"), m_amount);
    body.insert(QStringLiteral("bankId"), m_bankId);
    body.insert(QStringLiteral("currency"), currencyOf(m_currencyIndex));
    TradeSubmitApi::cash(body, std::move(done));
}
