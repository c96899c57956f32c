/*
 * Keeps a date range with the statements found in it, and has a chosen statement mailed. The
 * constructor sets the first range, onInit loads it, and updateTime checks a new range before
 * storing and loading it. A counter singles out the latest list request, while a busy flag and a
 * set of dates hold back repeated mailing.
 */
#include "dialog/mine/statement/mine_statement_logic.h"

#include <QJsonArray>
#include <QPointer>

#include "kit/clock.h"
#include "kit/overlay.h"
#include "services/api/statement_api.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/translate.h"
#include "widgets/date_range_picker.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

using kit::toast;

} // namespace

MineStatementLogic::MineStatementLogic(QObject *parent)
    : kit::Logic(parent)
{
    // The clock is read once, so both ends of the range count from the same day even around
    // midnight.
    const QDate today = kit::Clock::now().date();
    m_state.startDate = today.addDays(-kFirstRangeDays).toString(kDateFormat);
    m_state.endDate = today.toString(kDateFormat);
}

void MineStatementLogic::onInit() { getStatementList(); }

void MineStatementLogic::getStatementList()
{
    ReqStatement request;
    request.token = SharedPrefs::getString(PrefKeys::token);
    request.startDate = m_state.startDate;
    request.endDate = m_state.endDate;
    // If load 2 starts before load 1 has answered, 1 no longer equals m_lastLoad, and the rows or
    // the error of load 1 are dropped.
    const quint64 load = ++m_lastLoad;
    QPointer<MineStatementLogic> self(this);
    StatementApi::getStatementList(
        request,
        [self, load](const QJsonValue &data) {
            if (!self || load != self->m_lastLoad)
                return;
            QList<RespStatement> rows;
            // A reply that is not an array yields no rows and so empties the list; entries that
            // fromJson cannot read are skipped.
            for (const QJsonValue &item : data.toArray()) {
                if (auto row = RespStatement::fromJson(item.toObject()))
                    rows.append(*row);
            }
            self->m_state.modelList = rows;
            self->update();
        },
        [self, load](const BaseResponse &envelope) {
            if (self && load == self->m_lastLoad)
                toast(envelope.msg);
        });
}

void MineStatementLogic::updateTime(const QDate &start, const QDate &end)
{
    const DateRangePicker::SpanRule rule { kSpanDays, false };
    // A refused range leaves the stored dates and the list as they were.
    if (!rule.allows(start, end)) {
        toast(tr_("时间跨度不能超过30天"));
        return;
    }
    m_state.startDate = start.toString(kDateFormat);
    m_state.endDate = end.toString(kDateFormat);
    update();
    getStatementList();
}

void MineStatementLogic::sendModel(int index)
{
    if (m_sending || index < 0 || index >= m_state.modelList.size())
        return;
    const QString date = m_state.modelList.at(index).date;
    if (date.isEmpty())
        return; // nothing names the statement to send
    // A statement mailed (or perhaps mailed) from this dialog is not mailed again: the second
    // half of a double press would send a second e-mail.
    if (m_sent.contains(date))
        return;
    m_sending = true;
    QPointer<MineStatementLogic> self(this);
    StatementApi::sendBill(ReqSendBill { date }, [self, date](const ChangeOutcome &outcome) {
        if (self) {
            // Cleared on every outcome. A refused date is not recorded, so it can be tried again.
            self->m_sending = false;
            if (!outcome.isRefused()) {
                self->m_sent.insert(date);
                self->update();
            }
        }
        toast(outcome.isDone() ? tr_("结单已发送至您的邮箱") : outcome.message());
    });
}

void MineStatementLogic::closePage() { emit closeRequested(); }
