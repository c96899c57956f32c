#include "dialog/mine/exchange_logic.h"

#include <QPointer>
#include <charconv>
#include <cmath>

#include "kit/ordered_json.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "services/api/trade_submit_api.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/http/http_manager.h"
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
    if (!m_mainState) {
        if (auto *main = kit::Registry::instance().find<MainLogic>())
            m_mainState = &main->state();
    }
}

QString ExchangeLogic::availableFigure(double fycash)
{
    if (!std::isfinite(fycash))
        fycash = 0;
    // Cut the decimal text rather than the double: 19.99 × 100 is 1998.9999…, which a cut of
    // the double would turn into 19.98 and then refuse the exact amount.
    char buffer[400];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, fycash, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? text : text.left(point);
    QString decimals = point < 0 ? QString() : text.mid(point + 1, 2);
    decimals = decimals.leftJustified(2, QLatin1Char('0'));
    const bool negative = integerPart.startsWith(QLatin1Char('-'));
    if (negative)
        integerPart.remove(0, 1);
    // -0.001 cuts to zero, which carries no sign.
    const bool zero = integerPart.count(QLatin1Char('0')) == integerPart.size()
        && decimals == QLatin1String("00");
    const QString cut = (negative && !zero ? QStringLiteral("-") : QString()) + integerPart
        + QLatin1Char('.') + decimals;
    return AppTool::formatMoney(cut);
}

void ExchangeLogic::changeIndex(int index)
{
    if (index != ExchangeState::kHkd && index != ExchangeState::kCnh)
        return;
    m_state.outCurrencyIndex = index;
    std::shared_ptr<UnitAssetInfo> asset;
    if (m_mainState)
        asset
            = index == ExchangeState::kCnh ? m_mainState->cnhUnitAsset : m_mainState->hkdUnitAsset;
    m_state.availableText = availableFigure(asset ? asset->fycash : 0);
    m_state.inCurrencyText
        = index == ExchangeState::kCnh ? QStringLiteral("HKD") : QStringLiteral("CNH");
    update({ kFormId });
}

void ExchangeLogic::moneyChanged(const QString &text)
{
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
    const std::optional<double> value = AppTool::parseNumber(amount);
    if (!value || !(*value > 0)) {
        toast(tr_("换汇换出需大于0!"));
        return;
    }
    const double available
        = AppTool::parseNumber(withoutSeparators(m_state.availableText)).value_or(0);
    if (available < 0) {
        toast(tr_("可用本金不足!"));
        return;
    }
    if (*value > available) {
        toast(tr_("请输入不超过可用本金的金额!"));
        return;
    }
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("currency"),
                m_state.outCurrencyIndex == ExchangeState::kCnh ? QStringLiteral("CNH")
                                                                : QStringLiteral("HKD"));
    body.insert(QStringLiteral("amount"), amount);
    body.insert(QStringLiteral("remark"), m_state.remarkController);
    m_submitting = true;
    QPointer<ExchangeLogic> self(this);
    TradeSubmitApi::exchange(
        body,
        [self](const BaseResponse &) {
            if (!self)
                return;
            self->m_submitting = false;
            self->closeDialog();
            self->toast(tr_("提交成功"));
        },
        [self](const QString &message) {
            // The balances may have changed: the account's assets reload.
            if (HttpManager::isUnknownOutcome(message))
                eventbus().fire(EventAssetRefresh {});
            if (!self)
                return;
            self->m_submitting = false;
            self->toast(message);
        });
}

void ExchangeLogic::closeDialog() { emit closeRequested(); }

void ExchangeLogic::toast(const QString &text) const
{
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
