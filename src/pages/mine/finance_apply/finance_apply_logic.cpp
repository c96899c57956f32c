/*
 * Runs the financing application panel: it loads the contract and the choices on offer, takes the
 * user's period and ratio, and submits the application. onInit() reads the stored application id
 * first and only then subscribes to events and asks for the configuration. Replies and events
 * change m_state, and update() follows each change shown to the user. Two flags close the panel to
 * a second application: submitting covers the request itself, awaitingReview the time until the
 * records show no application under check. Callbacks hold a QPointer, as replies can arrive after
 * this object is gone.
 */
#include "pages/mine/finance_apply/finance_apply_logic.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/mine/mine_finance_record/finance_record_logic.h"
#include "services/api/mine_api.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/translation/translate.h"

namespace {

using kit::toast;

// Null while no MainLogic is registered, so each caller has to test the result.
const MainState *session()
{
    MainLogic *main = kit::Registry::instance().find<MainLogic>();
    return main ? &main->state() : nullptr;
}

} // namespace

FinanceApplyLogic::FinanceApplyLogic() = default;

void FinanceApplyLogic::onInit()
{
    QPointer<FinanceApplyLogic> self(this);
    // The subscriptions are made inside this callback so that the stored id is known before an
    // event can arrive. adoptEffect() depends on that, since it takes an id only while applyId is
    // 0.
    DBManager::onGui(
        DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount), this,
        [self](const DBUserTradeAccount &account) {
            if (!self)
                return;
            // No stored id becomes 0, which stands for no application, and the record query is
            // then skipped.
            self->m_state.applyId = account.applyId.value_or(0);
            if (self->m_state.applyId > 0) {
                kit::OrderedJson request = kit::OrderedJson::object();
                request.insert(QStringLiteral("id"), self->m_state.applyId);
                self->queryFinanceRecord(request);
            }
            self->listen<EventFinanceEffect>(eventbus(), [self](const EventFinanceEffect &e) {
                if (self)
                    self->adoptEffect(e.id);
            });
            self->listen<EventPopPeriodResult>(settingEventBus(),
                                               [self](const EventPopPeriodResult &e) {
                                                   if (self)
                                                       self->choosePeriod(e.content, e.id);
                                               });
            self->listen<EventPopRatioResult>(settingEventBus(),
                                              [self](const EventPopRatioResult &e) {
                                                  if (self)
                                                      self->chooseRatio(e.content, e.id);
                                              });
            // The server words the contract's period and the periods offered in the language
            // of the request: asked again, the panel reads the new language.
            self->listen<EventLanguage>(eventbus(), [self](const EventLanguage &) {
                if (!self)
                    return;
                if (self->m_state.applyId > 0) {
                    kit::OrderedJson again = kit::OrderedJson::object();
                    again.insert(QStringLiteral("id"), self->m_state.applyId);
                    self->queryFinanceRecord(again);
                }
                self->queryConfigure();
            });
            // replyFinance() fires this event after a submission, so the panel hears its own event
            // and starts the review check.
            self->listen<RefreshFinanceRecord>(settingEventBus(),
                                               [self](const RefreshFinanceRecord &) {
                                                   if (self)
                                                       self->checkReview();
                                               });
            self->queryConfigure();
            self->update();
        });
    kit::Logic::onInit();
}

void FinanceApplyLogic::onClose()
{
    cancelSubscriptions();
    kit::Logic::onClose();
}

void FinanceApplyLogic::queryConfigure()
{
    QPointer<FinanceApplyLogic> self(this);
    MineApi::queryConfigure(
        [self](const QJsonValue &data) {
            if (!self)
                return;
            // All four lists are read before any is stored. Ratios and their lines belong
            // together, so a reply with one bad list must not replace the other three.
            const auto months = ConfigurationItem::listOf(data, QStringLiteral("effectMonthList"));
            const auto rates = ConfigurationItem::listOf(data, QStringLiteral("levelRateList"));
            const auto warns = ConfigurationItem::listOf(data, QStringLiteral("warnLineList"));
            const auto closes = ConfigurationItem::listOf(data, QStringLiteral("closeLineList"));
            if (!months || !rates || !warns || !closes) {
                // A configuration the panel cannot read keeps the lists it had.
                qWarning() << "financing configuration refused";
                toast(tr_("数据异常，请稍后重试"));
                return;
            }
            FinanceApplyState &s = self->m_state;
            s.effectMonthList = *months;
            s.levelRateList = *rates;
            s.warnLineList = *warns;
            s.closeLineList = *closes;
            self->update();
        },
        [self](const BaseResponse &envelope) {
            if (self)
                toast(envelope.msg);
        });
}

// Replaces the records on show. The request carries the id of the application wanted; a failure
// shows the server's message and leaves the state as it was.
void FinanceApplyLogic::queryFinanceRecord(const kit::OrderedJson &request)
{
    QPointer<FinanceApplyLogic> self(this);
    MineApi::queryFinanceRecord(
        request,
        [self](const QJsonObject &reply) {
            if (!self)
                return;
            std::optional<QList<RespFinanceRecord>> records = RespFinanceRecord::listOf(reply);
            if (!records)
                return; // a malformed reply keeps what the panel shows
            self->m_state.modelList = *records;
            self->update();
        },
        [self](const BaseResponse &envelope) {
            if (self)
                toast(envelope.msg);
        },
        false);
}

// Takes the id of an application that came into effect while the panel had none. With an id
// already set, the event is ignored.
void FinanceApplyLogic::adoptEffect(qint64 id)
{
    if (m_state.applyId != 0)
        return;
    m_state.applyId = id;
    kit::OrderedJson request = kit::OrderedJson::object();
    request.insert(QStringLiteral("id"), id);
    queryFinanceRecord(request);
    update();
}

// Only asks for the list through a signal; the choice comes back later as EventPopPeriodResult and
// ends in choosePeriod().
void FinanceApplyLogic::showPeriodList()
{
    if (m_state.readOnly())
        return;
    emit periodListRequested();
}

void FinanceApplyLogic::showRatioList()
{
    if (m_state.readOnly())
        return;
    emit ratioListRequested();
}

void FinanceApplyLogic::choosePeriod(const QString &content, const QString &id)
{
    emit listDismissRequested();
    m_state.periodStr = content;
    m_state.periodId = id;
    update();
}

// The lines are looked up by the ratio's content, not by its id, because a line item carries that
// content as its own id. For a ratio with content "50%" and id "2", the search is for "50%". The
// id is kept for the request.
void FinanceApplyLogic::chooseRatio(const QString &content, const QString &id)
{
    emit listDismissRequested();
    m_state.ratioStr = content;
    m_state.ratioId = id;
    // A ratio without a line of its own shows none, never the previous ratio's.
    m_state.warnLineStr = ConfigurationItem::lineOf(m_state.warnLineList, content);
    m_state.closeLineStr = ConfigurationItem::lineOf(m_state.closeLineList, content);
    update();
}

// The role in the user record takes precedence, and the session's own value is used only when that
// one is missing. A role of -1 blocks the application; without a session nothing is blocked here.
bool FinanceApplyLogic::applyBlocked() const
{
    const MainState *s = session();
    if (!s)
        return false;
    const int role
        = s->user && s->user->organUserType ? int(*s->user->organUserType) : s->organUserType;
    return role == -1;
}

// replyFinance() tests this again itself, so a tap that arrives after the state has changed does
// nothing.
bool FinanceApplyLogic::canApply() const
{
    return !applyBlocked() && !m_state.readOnly() && !m_state.submitting && !m_state.awaitingReview;
}

// Gives an empty text when there is no session, no trade account or no number in it.
QString FinanceApplyLogic::accountNo() const
{
    const MainState *s = session();
    return s && s->tradeAccount ? s->tradeAccount->accountNo.value_or(QString()) : QString();
}

// Checks in turn the account freeze, the period and the ratio, then submits. Each way out after
// submitting is set has to call release(), or the panel would stay locked.
void FinanceApplyLogic::replyFinance()
{
    if (!canApply())
        return;
    // Set before the freeze check, which answers through a callback, so that a second tap in the
    // meantime is refused by canApply().
    m_state.submitting = true;
    update();
    QPointer<FinanceApplyLogic> self(this);
    const auto release = [self] {
        if (!self)
            return;
        self->m_state.submitting = false;
        self->update();
    };
    AppTool tool;
    // The tool is captured by value because the local one may be gone when the answer comes.
    tool.isAccountFreeze([self, tool, release](bool frozen) {
        if (!self)
            return;
        FinanceApplyState &s = self->m_state;
        if (frozen) {
            tool.showFreezeTips();
            return release();
        }
        if (s.periodStr.isEmpty()) {
            toast(tr_("请选择有效周期"));
            return release();
        }
        if (s.ratioStr.isEmpty()) {
            toast(tr_("请选择融资比例"));
            return release();
        }
        kit::OrderedJson request = kit::OrderedJson::object();
        request.insert(QStringLiteral("businessType"), QStringLiteral("3"));
        // The request sends the ids of the chosen ratio and period, while the checks above look at
        // their display texts.
        request.insert(QStringLiteral("leverRate"), s.ratioId);
        request.insert(QStringLiteral("effectMonth"), s.periodId);
        request.insert(QStringLiteral("accountNo"), self->accountNo());
        MineApi::submitFinancing(request, [self, release](const ChangeOutcome &outcome) {
            // A refused application leaves awaitingReview unset, so the user can correct the input
            // and apply again.
            if (outcome.isRefused()) {
                release();
                toast(outcome.message());
                return;
            }
            // An application that arrived, or may have arrived, counts as under review until
            // the reloaded records say otherwise.
            if (self)
                self->m_state.awaitingReview = true;
            // Runs after awaitingReview is set. The other way round, update() would show the panel
            // open for a moment with the application already sent.
            release();
            toast(outcome.isDone() ? tr_("融资申请已提交") : outcome.message());
            // Fired for an uncertain outcome too, since only the reloaded records can tell whether
            // the application arrived.
            settingEventBus().fire(RefreshFinanceRecord {});
        });
    });
}

// Reloads the records only while an application awaits review, and one query at a time.
void FinanceApplyLogic::checkReview()
{
    // The records page, once built, reloads on the same event and reports its rows here.
    if (!m_state.awaitingReview || m_checkingReview
        || kit::Registry::instance().find<FinanceRecordLogic>())
        return;
    m_checkingReview = true;
    QPointer<FinanceApplyLogic> self(this);
    // The empty request names no application id, unlike the panel's own query, and the reply goes
    // to recordsLoaded() without touching modelList.
    MineApi::queryFinanceRecord(
        kit::OrderedJson::object(),
        [self](const QJsonObject &reply) {
            if (!self)
                return;
            // Cleared on failure as well as here, otherwise later refresh events would be ignored.
            // An unreadable reply leaves awaitingReview set, so the next event tries again.
            self->m_checkingReview = false;
            if (std::optional<QList<RespFinanceRecord>> records = RespFinanceRecord::listOf(reply))
                self->recordsLoaded(*records);
        },
        [self](const BaseResponse &) {
            if (self)
                self->m_checkingReview = false;
        },
        false);
}

// Ends the wait once no record has the status "applyCheck". One such record is enough to keep the
// panel closed, and an empty list opens it.
void FinanceApplyLogic::recordsLoaded(const QList<RespFinanceRecord> &records)
{
    if (!m_state.awaitingReview)
        return;
    for (const RespFinanceRecord &record : records) {
        if (record.statusVal == QLatin1String("applyCheck"))
            return;
    }
    m_state.awaitingReview = false;
    update();
}
