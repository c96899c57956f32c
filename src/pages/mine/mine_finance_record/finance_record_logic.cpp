/*
 * Loads the financing records, tracks the selected one and turns the bar's clicks into requests or
 * into dialogRequested signals for the view. A load starts in onInit and after a
 * RefreshFinanceRecord on the settings bus; its rows replace the list and end the selection.
 * Clicking a row stores a copy of its record and, for some statuses, fetches the last trade date
 * that the button predicates read. The three button actions test whether they apply, wait for the
 * freeze check and then test that the selection is unchanged. m_selection is the counter by which
 * late answers find out that they are outdated.
 */
#include "pages/mine/mine_finance_record/finance_record_logic.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_logic.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_logic.h"
#include "kit/clock.h"
#include "kit/ordered_json.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/mine/finance_apply/finance_apply_logic.h"
#include "services/api/mine_api.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/http/http_log_format.h"
#include "utils/http/http_manager.h"
#include "utils/translation/translate.h"

namespace {

// These codes are compared with statusVal. getStatusColor works on the display text instead, so
// the two must not be mixed.
const QString kEffect = QStringLiteral("effect");
const QString kStopCheck = QStringLiteral("stopCheck");
const QString kStopSign = QStringLiteral("stopSign");
const QString kChangeCheck = QStringLiteral("changeCheck");
const QString kStop = QStringLiteral("stop");

using kit::toast;

// Decides both whether a row click fetches the date and whether the third button can be enabled.
// "changeCheck" is not among them, so its row asks for nothing and its third button stays
// disabled.
bool asksForLastTradeDate(const QString &status)
{
    return status == kEffect || status == kStopCheck || status == kStopSign;
}

// An ISO 8601 date or date-time; without a zone local time, a date alone its local midnight.
std::optional<QDateTime> parseIsoMoment(QString text)
{
    text = text.trimmed();
    // The pattern is anchored because a bare one would also match the date part of a longer
    // date-time.
    static const QRegularExpression dateOnly(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")));
    if (dateOnly.match(text).hasMatch()) {
        // The pattern checks only digits, so a text like "2024-02-30" gets this far and is
        // rejected as an invalid date.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return QDateTime(date, QTime(0, 0));
    }
    // A blank between date and time is allowed as well as "T".
    static const QRegularExpression blank(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) (\\d)"));
    // "2024-05-01 09:30:00" becomes "2024-05-01T09:30:00", so both spellings go through the same
    // ISO parser below.
    text.replace(blank, QStringLiteral("\\1T\\2"));
    if (!text.contains(QLatin1Char('T')))
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

} // namespace

FinanceRecordLogic::FinanceRecordLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void FinanceRecordLogic::onInit()
{
    queryFinanceRecord(false);
    // The callback captures this, so the subscription is kept in a member for onClose to cancel.
    streamFinance = settingEventBus().on<RefreshFinanceRecord>(
        [this](const RefreshFinanceRecord &) { queryFinanceRecord(false); });
}

void FinanceRecordLogic::onClose() { streamFinance.cancel(); }

void FinanceRecordLogic::queryFinanceRecord(bool withLoading)
{
    // The reply can arrive after the controller is gone; the QPointer is then null and the reply
    // is ignored. A failed load only shows its message and leaves the rows and the selection as
    // they were.
    QPointer<FinanceRecordLogic> self(this);
    MineApi::queryFinanceRecord(
        kit::OrderedJson::object(),
        [self](const QJsonObject &reply) {
            if (self)
                self->onRecords(reply);
        },
        [](const BaseResponse &envelope) { toast(envelope.msg); }, withLoading);
}

void FinanceRecordLogic::onRecords(const QJsonObject &reply)
{
    // A reply that cannot be read as a list changes nothing: rows, selection and load count stay.
    const std::optional<QList<RespFinanceRecord>> records = RespFinanceRecord::listOf(reply);
    if (!records)
        return;
    const QList<RespFinanceRecord> &rows = *records;
    m_state.modelList = rows;
    ++m_loads;
    // The application panel opens "申请" again once no application is under review.
    if (auto *apply = kit::Registry::instance().find<FinanceApplyLogic>())
        apply->recordsLoaded(rows);
    // The loop stops at the first record in effect, so one load fires at most one
    // EventFinanceEffect.
    for (const RespFinanceRecord &r : std::as_const(m_state.modelList)) {
        if (r.statusVal == kEffect) {
            eventbus().fire(EventFinanceEffect { r.id });
            break;
        }
    }
    // selectedRecord keeps its old value here. The empty status is what stops the button actions
    // and showLetter, because none of their conditions accepts it. Raising m_selection also voids
    // date requests and freeze checks still under way.
    m_state.selectedStatus.clear();
    m_state.lastTradeDate.clear();
    ++m_selection;
    update();
}

void FinanceRecordLogic::onClickModel(int index)
{
    if (index < 0 || index >= m_state.modelList.size())
        return;
    // At most one row is marked, so the search ends at the first hit. Unmarking comes before
    // marking so that a second click on the same row leaves it selected.
    for (RespFinanceRecord &r : m_state.modelList) {
        if (r.selected) {
            r.selected = false;
            break;
        }
    }
    RespFinanceRecord &record = m_state.modelList[index];
    record.selected = true;
    m_state.selectedStatus = record.statusVal;
    // This is a copy, so a later change to the record has to be made here and in modelList, as
    // onExpireChanged does.
    m_state.selectedRecord = record;
    m_state.lastTradeDate.clear();
    // If row A takes number 5 and row B is clicked next and takes 6, A's reply compares 5 with 6
    // and is dropped, so A's date never lands on B.
    const quint64 selection = ++m_selection;
    if (!asksForLastTradeDate(record.statusVal)) {
        update();
        return;
    }
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("id"), record.id);
    QPointer<FinanceRecordLogic> self(this);
    MineApi::queryLastTradeDate(
        body,
        [self, selection](const QJsonObject &reply) {
            if (!self || selection != self->m_selection)
                return; // another row was selected meanwhile
            qDebug().noquote() << "最后一个交易日" << HttpLogFormat::replyText(reply);
            const QJsonValue data = reply.value(QStringLiteral("data"));
            // Data that is not a string counts as no date, which the day rule then answers with
            // false.
            self->m_state.lastTradeDate = data.isString() ? data.toString() : QString();
            self->update();
        },
        [self, selection](const BaseResponse &envelope) {
            if (!self || selection != self->m_selection)
                return;
            // The date is still empty here, so this redraw shows the new selection with the
            // date-dependent buttons disabled.
            self->update();
            toast(envelope.msg);
        });
}

// The empty status of "nothing selected" and codes not listed here fall through to the note.
FinanceRecordLogic::Bar FinanceRecordLogic::barFor(const QString &status)
{
    if (status == kEffect || status == kStopCheck || status == kStopSign || status == kChangeCheck)
        return Bar::Buttons;
    if (status == kStop)
        return Bar::Letter;
    return Bar::Note;
}

// The label says nothing about whether the button works: "stopCheck" shows the signing label, yet
// getFirstBtnClick refuses it.
QString FinanceRecordLogic::getFirstBtn(const QString &status)
{
    if (status == kStopCheck || status == kStopSign)
        return QStringLiteral("签署协议");
    return QStringLiteral("融资提前终止");
}

// Signing in "stopSign" does not depend on the date; ending a contract in "effect" does.
bool FinanceRecordLogic::getFirstBtnClick(const QString &status) const
{
    if (status == kStopSign)
        return true;
    if (status == kEffect)
        return _judgeTradeDateOneDay();
    return false;
}

bool FinanceRecordLogic::getSecondBtnClick(const QString &status) { return status == kEffect; }

bool FinanceRecordLogic::getThirdBtnClick(const QString &status) const
{
    return asksForLastTradeDate(status) && _judgeTradeDateOneDay();
}

bool FinanceRecordLogic::_judgeTradeDateOneDay() const
{
    return judgeTradeDateOneDay(m_state.lastTradeDate, kit::Clock::now());
}

// The current time is a parameter, so the result depends on the two arguments alone. An unreadable
// date gives false.
bool FinanceRecordLogic::judgeTradeDateOneDay(const QString &lastTradeDate, const QDateTime &now)
{
    const std::optional<QDateTime> last = parseIsoMoment(lastTradeDate);
    if (!last)
        return false;
    const qint64 micros = now.msecsTo(*last) * 1000;
    // 36 hours ahead is 129,600,000,000 microseconds, which divides to 1 and passes; 23 hours
    // divides to 0 and fails. A date 12 hours past also gives 0, and an older one a negative
    // count, so past dates fail too.
    const qint64 days = micros / kMicrosPerDay; // truncated toward zero
    qDebug().noquote() << "交易日相差时间" << days;
    return days >= 1;
}

// Matches by substring, so extra words around the state do no harm. A text without any of these
// words gives an invalid colour, which the caller must test with isValid().
QColor FinanceRecordLogic::getStatusColor(const QString &status)
{
    if (status.contains(QStringLiteral("生效中")))
        return QColor(0xFF2992E4);
    if (status.contains(QStringLiteral("审核拒绝")))
        return QColor(0xFFFB5B51);
    if (status.contains(QStringLiteral("待审核")))
        return QColor(0xFFFCBD31);
    if (status.contains(QStringLiteral("待签署")))
        return QColor(0xFFF77D3E);
    return {};
}

// The three button actions all pass through here and so share the one m_checking flag.
void FinanceRecordLogic::unlessFrozen(std::function<void()> then)
{
    AppTool().unlessFrozen(this, std::move(then), &m_checking);
}

void FinanceRecordLogic::getFirstBtnAction()
{
    const QString status = m_state.selectedStatus;
    if (!m_state.selectedRecord || !getFirstBtnClick(status))
        return;
    // Status and selection are noted before the freeze check, since the user can pick another row
    // or the list can reload until it ends. The action is then dropped instead of running for a
    // different contract.
    const quint64 selection = m_selection;
    unlessFrozen([this, status, selection] {
        if (selection != m_selection)
            return;
        if (status == kStopSign)
            emit dialogRequested(Dialog::Agreement);
        else if (status == kEffect)
            queryStopLevelDetail();
    });
}

void FinanceRecordLogic::getSecondBtnAction()
{
    const QString status = m_state.selectedStatus;
    if (!m_state.selectedRecord || !getSecondBtnClick(status))
        return;
    const quint64 selection = m_selection;
    unlessFrozen([this, selection] {
        if (selection != m_selection)
            return;
        // The optional was tested before the check, and an unchanged m_selection means no other
        // record has been stored since. Renewal type 3 ends in a message, not in the dialog.
        if (m_state.selectedRecord->renewalType == 3) {
            toast(QStringLiteral("当前融资不可合同变更，详询客服!"));
            return;
        }
        emit dialogRequested(Dialog::RatioChange);
    });
}

void FinanceRecordLogic::getThirdBtnAction()
{
    const QString status = m_state.selectedStatus;
    // Only the status is tested before the freeze check. The day rule depends on the clock, so it
    // is evaluated afterwards, when the dialog is about to open.
    if (!m_state.selectedRecord || !asksForLastTradeDate(status))
        return;
    const quint64 selection = m_selection;
    unlessFrozen([this, status, selection] {
        if (selection != m_selection || !getThirdBtnClick(status))
            return;
        if (m_state.selectedRecord->renewalType == 3) {
            toast(QStringLiteral("当前融资不可更改到期方式，详询客服!"));
            return;
        }
        emit dialogRequested(Dialog::ExpireWay);
    });
}

void FinanceRecordLogic::showLetter()
{
    if (!m_state.selectedRecord || m_state.selectedStatus != kStop)
        return;
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("applyId"), m_state.selectedRecord->id);
    QPointer<FinanceRecordLogic> self(this);
    MineApi::queryHisSignRecord(
        body,
        [self](const QJsonObject &reply) {
            if (!self)
                return;
            qDebug().noquote() << "签署后查看确认书" << HttpLogFormat::replyText(reply);
            const auto letter
                = FinanceAheadOverLogic::readLetter(reply.value(QStringLiteral("data")), true);
            if (!letter) {
                toast(HttpManager::badFormatText());
                return;
            }
            // The figures are stored before the signal because the view reads them through
            // letter() while handling it.
            self->m_letter = *letter;
            emit self->dialogRequested(Dialog::Letter);
        },
        [](const BaseResponse &envelope) { toast(envelope.msg); });
}

void FinanceRecordLogic::queryStopLevelDetail()
{
    QPointer<FinanceRecordLogic> self(this);
    MineApi::queryStopLevelDetail(
        [self](const QJsonObject &reply) {
            if (!self)
                return;
            qDebug().noquote() << "融资终止提交弹框里边的金额" << HttpLogFormat::replyText(reply);
            const auto estimate
                = FinanceAheadOverLogic::readLetter(reply.value(QStringLiteral("data")), false);
            if (!estimate) {
                toast(HttpManager::badFormatText());
                return;
            }
            // As with the letter, the estimate must be in place before the signal, since
            // openDialog reads it from there.
            self->m_estimate = *estimate;
            emit self->dialogRequested(Dialog::Estimate);
        },
        [](const BaseResponse &envelope) { toast(envelope.msg); });
}

void FinanceRecordLogic::stopLevelRecord(std::function<void(bool ok)> onDone)
{
    // A second call while a request runs is ignored, and its onDone is not called.
    if (m_stopping)
        return;
    m_stopping = true;
    QPointer<FinanceRecordLogic> self(this);
    MineApi::stopLevelRecord(
        [self, onDone](const QJsonObject &reply) {
            // Only the flag needs the controller. The message, the refresh event and onDone also
            // run when it is gone, since they concern other listeners and the open dialog.
            if (self)
                self->m_stopping = false;
            qDebug().noquote() << "提交终止融资合同" << HttpLogFormat::replyText(reply);
            toast(tr_("融资终止申请成功"));
            settingEventBus().fire(RefreshFinanceRecord {});
            if (onDone)
                onDone(true);
        },
        [self, onDone](const BaseResponse &envelope) {
            if (self)
                self->m_stopping = false;
            toast(envelope.msg);
            // With an unknown outcome the contract may have been ended after all, so the list is
            // reloaded to show its real status.
            if (envelope.isUnknownOutcome())
                settingEventBus().fire(RefreshFinanceRecord {});
            if (onDone)
                onDone(false);
        });
}

void FinanceRecordLogic::onExpireChanged(int renewalType)
{
    if (m_state.selectedRecord) {
        FinanceExpireWayLogic::applySavedWay(*m_state.selectedRecord, renewalType);
        // The list row is changed along with the selected copy, so the table shows the new way
        // without a reload. Requiring both the mark and the id leaves the list alone when the
        // selection has been reset by a load.
        for (RespFinanceRecord &r : m_state.modelList) {
            if (r.selected && r.id == m_state.selectedRecord->id) {
                FinanceExpireWayLogic::applySavedWay(r, renewalType);
                break;
            }
        }
    }
    update();
}
