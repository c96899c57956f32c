/*
 * Keeps the exchange form's state and sends the request. Field and tile handlers write the state
 * and, where the view must follow, call update() for the form. submitApply() checks the currency,
 * then the amount, then the available principal, and stops at the first failure with a toast.
 * `m_submitting` lets one request out at a time; a refusal clears it, and the other outcomes close
 * the dialog.
 */
#include "dialog/mine/exchange_logic.h"

#include <QPointer>
#include <cmath>

#include "dialog/trade/funds_form_parts.h"
#include "kit/ordered_json.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "services/api/trade_submit_api.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

namespace {

QString withoutSeparators(QString text)
{
    text.remove(QLatin1Char(','));
    return text;
}

} // namespace

ExchangeLogic::ExchangeLogic(MainState *mainState, QObject *parent)
    : kit::Logic(parent)
    , m_mainState(mainState)
{
    // Without a main controller the pointer stays null; changeIndex() then shows the figure of 0,
    // and submitApply() refuses any positive amount against it.
    if (!m_mainState) {
        if (auto *main = kit::Registry::instance().find<MainLogic>())
            m_mainState = &main->state();
    }
}

QString ExchangeLogic::availableFigure(double fycash)
{
    return FundsFormParts::availableText(fycash);
}

void ExchangeLogic::changeIndex(int index)
{
    // Other values, kNone included, are ignored, so a currency once chosen can be switched but not
    // cleared here.
    if (index != ExchangeState::kHkd && index != ExchangeState::kCnh)
        return;
    m_state.outCurrencyIndex = index;
    std::shared_ptr<UnitAssetInfo> asset;
    if (m_mainState)
        asset
            = index == ExchangeState::kCnh ? m_mainState->cnhUnitAsset : m_mainState->hkdUnitAsset;
    m_state.availableText = availableFigure(asset ? asset->fycash : 0);
    // The pair has two currencies, so the one paid in is the one not chosen: CNH out means HKD in.
    m_state.inCurrencyText
        = index == ExchangeState::kCnh ? QStringLiteral("HKD") : QStringLiteral("CNH");
    update({ kFormId });
}

void ExchangeLogic::moneyChanged(const QString &text)
{
    // The text still holds the separators of the previous pass, so they are removed before
    // grouping again: "1,2345" becomes "12345" and then "12,345".
    const QString plain = withoutSeparators(text);
    const QString shown = plain.isEmpty() ? QString() : AppTool::formatMoney(plain);
    // A text that is no number (a lone ".") stays as typed.
    m_state.amountController = shown.isEmpty() && !plain.isEmpty() ? plain : shown;
    update({ kFormId });
}

void ExchangeLogic::remarkChanged(const QString &text) { m_state.remarkController = text; }

void ExchangeLogic::submitApply()
{
    if (m_submitting)
        return;
    if (m_state.outCurrencyIndex == ExchangeState::kNone) {
        toast(tr_("请选择换出币种!"));
        return;
    }
    const QString amount = withoutSeparators(m_state.amountController);
    if (amount.isEmpty()) {
        toast(tr_("请输入换汇换出"));
        return;
    }
    // Compared as exact decimals and sent normalised ("1234." goes out as "1234").
    const std::optional<QString> value = AppTool::normalDecimal(amount);
    // Only a result of exactly 1 passes, so zero, negative and unreadable amounts all stop here.
    if (!value || AppTool::compareDecimal(*value, QStringLiteral("0")) != 1) {
        toast(tr_("换汇换出需大于0!"));
        return;
    }
    const QString available = withoutSeparators(m_state.availableText);
    // A figure that cannot be compared counts as -1 and is refused like a negative one.
    if (AppTool::compareDecimal(available, QStringLiteral("0")).value_or(-1) < 0) {
        toast(tr_("可用本金不足!"));
        return;
    }
    // With "1,000.00" available, 1000 compares as equal and passes while 1000.01 is refused. A
    // failed comparison counts as greater, so it refuses too.
    if (AppTool::compareDecimal(*value, available).value_or(1) > 0) {
        toast(tr_("请输入不超过可用本金的金额!"));
        return;
    }
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("currency"),
                m_state.outCurrencyIndex == ExchangeState::kCnh ? QStringLiteral("CNH")
                                                                : QStringLiteral("HKD"));
    body.insert(QStringLiteral("amount"), *value);
    body.insert(QStringLiteral("remark"), m_state.remarkController);
    m_submitting = true;
    // The reply may arrive after the dialog and this controller are gone. The guarded pointer
    // covers that, and toast() is static, so the outcome is still shown.
    QPointer<ExchangeLogic> self(this);
    TradeSubmitApi::exchange(body, [self](const ChangeOutcome &outcome) {
        if (outcome.isRefused()) {
            toast(outcome.message());
            if (self)
                self->m_submitting = false;
            return;
        }
        if (outcome.isUnknown()) {
            // The server may have exchanged: the dialog closes rather than re-arm, and the
            // account's balances reload.
            toast(outcome.message());
            eventbus().fire(EventAssetRefresh {});
        } else {
            toast(tr_("提交成功"));
        }
        // `m_submitting` stays true on this path, so a press before the dialog has gone sends
        // nothing more.
        if (self)
            self->closeDialog();
    });
}

void ExchangeLogic::closeDialog() { emit closeRequested(); }

void ExchangeLogic::toast(const QString &text)
{
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
