/*
 * Drives the early termination of a financing contract: it keeps the two agreement ticks, fetches
 * the letter to be signed and submits the signature. Replies are checked by readLetter() before
 * they reach the view's callback. A submission that succeeds or whose outcome is unknown makes the
 * finance records reload through the setting bus.
 */
#include "dialog/finance/finance_ahead_over/finance_ahead_over_logic.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>

#include "kit/ordered_json.h"
#include "kit/overlay.h"
#include "services/api/mine_api.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/http/http_log_format.h"
#include "utils/http/http_manager.h"
#include "utils/translation/translate.h"

namespace {

using kit::toast;

// A value as text, the way it was received.
QString textForm(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // The shortest digits that read back as the same number, so 0.1 stays "0.1" without a binary
    // tail.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    // What remains is an array or an object, written as compact JSON.
    return QString::fromUtf8(
        QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
}

} // namespace

FinanceAheadOverLogic::FinanceAheadOverLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void FinanceAheadOverLogic::getProtocolOne(bool value)
{
    m_state.protocolOne = value;
    update();
}

void FinanceAheadOverLogic::getProtocolTwo(bool value)
{
    m_state.protocolTwo = value;
    update();
}

// Accepts a letter as a whole or not at all: one amount that is missing or not a JSON number, even
// "12.5" as a string, gives nullopt. The name and date are not checked, only turned into text.
std::optional<FinanceOverLetter> FinanceAheadOverLogic::readLetter(const QJsonValue &data,
                                                                   bool withNameAndDate)
{
    if (!data.isObject())
        return std::nullopt;
    const QJsonObject map = data.toObject();
    FinanceOverLetter letter;
    // Pairs each key with the field it fills, so one loop applies the same check and the same
    // two-decimal format: 12.5 becomes "12.50".
    const std::pair<const char *, QString *> amounts[]
        = { { "currentMoney", &letter.currentMoney },
            { "penaltyInterest", &letter.penaltyInterest },
            { "drawTotal", &letter.drawTotal } };
    for (const auto &[key, out] : amounts) {
        const QJsonValue v = map.value(QLatin1String(key));
        if (!v.isDouble())
            return std::nullopt;
        *out = AppTool::toFixed(v.toDouble(), 2);
    }
    if (withNameAndDate) {
        letter.realName = textForm(map.value(QStringLiteral("realName")));
        letter.stopDate = textForm(map.value(QStringLiteral("stopDate")));
    }
    return letter;
}

void FinanceAheadOverLogic::signLevelRecordDetail(
    qint64 applyId, std::function<void(const FinanceOverLetter &)> onData)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("applyId"), applyId);
    // A reply that comes after the controller has gone is dropped before the callback runs.
    QPointer<FinanceAheadOverLogic> self(this);
    MineApi::signLevelRecordDetail(
        body,
        [self, onData](const QJsonObject &reply) {
            if (!self)
                return;
            qDebug().noquote() << "签署时查看确认书" << HttpLogFormat::replyText(reply);
            const auto letter = readLetter(reply.value(QStringLiteral("data")), true);
            if (!letter) {
                toast(HttpManager::badFormatText());
                return;
            }
            if (onData)
                onData(*letter);
        },
        [](const BaseResponse &envelope) { toast(envelope.msg); });
}

void FinanceAheadOverLogic::confirmSignLevelRecord(qint64 applyId, std::function<void()> onDone)
{
    // A second press during a running request is ignored without a message.
    if (m_submitting)
        return;
    // Only the first agreement is required; the second merely selects a value in the request.
    if (!m_state.protocolOne) {
        toast(QStringLiteral("请确认融资提前终止书"));
        return;
    }
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("applyId"), applyId);
    // Sent in either case: 1 when the second agreement is ticked, 2 when it is not.
    body.insert(QStringLiteral("defaultDraw"), m_state.protocolTwo ? 1 : 2);
    qDebug().noquote() << "签署时查看确认书" << HttpLogFormat::bodyText(body.toJson(), true);
    // Set only after the checks above, so a press they turn away does not block the next one. Both
    // reply handlers clear it.
    m_submitting = true;
    QPointer<FinanceAheadOverLogic> self(this);
    MineApi::confirmSignLevelRecord(
        body,
        [self, onDone](const QJsonObject &reply) {
            if (!self)
                return;
            // Cleared before onDone runs, so the callback finds the controller ready again.
            self->m_submitting = false;
            qDebug().noquote() << "签署时查看确认书" << HttpLogFormat::replyText(reply);
            toast(tr_("已确认融资终止"));
            settingEventBus().fire(RefreshFinanceRecord {});
            if (onDone)
                onDone();
        },
        [self](const BaseResponse &envelope) {
            if (self)
                self->m_submitting = false;
            // Shown even if the controller has gone. With an unknown outcome the server may have
            // recorded the signature, so the records reload to show what it holds.
            toast(envelope.msg);
            if (envelope.isUnknownOutcome())
                settingEventBus().fire(RefreshFinanceRecord {});
        });
}

// Only announces the wish to close; whoever is connected to the signal does the closing.
void FinanceAheadOverLogic::getOverCancel() { emit closeRequested(); }
