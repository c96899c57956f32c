/*
 * Turns the chosen record type and date range into a request and its reply into the rows on show.
 * Choosing a type or a range only changes the state; queryFlow builds the request and send() picks
 * the call by its path. Replies return through onRows or onFailed, which ignore those that are not
 * from the latest query. The state thus holds two titles: typeTitle for the current choice and
 * listTitle for the rows shown.
 */
#include "pages/mine/capital_flow/capital_flow_logic.h"

#include <QPointer>

#include "kit/clock.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "services/api/mine_api.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/translation/translate.h"
#include "widgets/date_range_picker.h"
#include "widgets/pop_toast_manager.h"

namespace {

const QString kCapitalFlowDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kOrganType = QStringLiteral("机构内转记录");

using kit::toast;

} // namespace

CapitalFlowLogic::CapitalFlowLogic(QObject *parent)
    : kit::Logic(parent)
{
    const QDate today = kit::Clock::now().date();
    // With today on the 10th the range starts on the 3rd, so it covers eight calendar days
    // counting both ends.
    m_state.startDate = today.addDays(-kFirstRangeDays).toString(kCapitalFlowDateFormat);
    m_state.endDate = today.toString(kCapitalFlowDateFormat);
    m_state.recordTypes = recordTypes(0);
}

void CapitalFlowLogic::onInit()
{
    _firstQueryCashRecord();
    // The callback uses this object, so the subscription is kept in a member for onClose to
    // cancel.
    streamLoss = settingEventBus().on<ProfitLossRecord>(
        [this](const ProfitLossRecord &event) { onRecordChosen(event.title, event.type); });
    // Repeats the stored request rather than building one from the state, so a type or range
    // chosen since but not yet queried doesn't slip in. An empty result gives no toast, as the
    // user didn't ask for this query.
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) {
        if (m_shownRequest)
            send(*m_shownRequest, m_shownTitle, false);
    });
}

void CapitalFlowLogic::onClose() { streamLoss.cancel(); }

QStringList CapitalFlowLogic::recordTypes(int organUserType)
{
    QStringList types { QStringLiteral("入金记录"),     QStringLiteral("提现记录"),
                        QStringLiteral("手续费记录"),   QStringLiteral("盈亏记录"),
                        QStringLiteral("资金划转记录"), QStringLiteral("红利税费记录"),
                        QStringLiteral("结息记录"),     QStringLiteral("期权费记录"),
                        QStringLiteral("期权收益记录"), QStringLiteral("换汇记录") };
    // The insertion moves "换汇记录" from 9 to 10. The case numbers in requestFor rely on this order,
    // so a change here needs one there.
    if (organUserType != 0)
        types.insert(9, kOrganType);
    return types;
}

std::optional<CapitalFlowLogic::FlowRequest>
CapitalFlowLogic::requestFor(int typeIndex, bool isOrgan, const QString &startDate,
                             const QString &endDate)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    // This endpoint names its date fields differently, so it is handled before the common names
    // are added to the body.
    if (typeIndex == 5) {
        body.insert(QStringLiteral("dateStart"), startDate);
        body.insert(QStringLiteral("dateEnd"), endDate);
        return FlowRequest { MineApi::cashFlowEquityPath, body };
    }
    body.insert(QStringLiteral("startDate"), startDate);
    body.insert(QStringLiteral("endDate"), endDate);
    // Both helpers add to the shared body and return a copy of it. Each call of requestFor uses at
    // most one of them, so no second type can get in.
    const auto cashFlow = [&](int type) {
        body.insert(QStringLiteral("type"), type);
        return FlowRequest { MineApi::cashFlowPath, body };
    };
    // Without a value the type field is left out altogether.
    const auto transfer = [&](std::optional<int> type) {
        if (type)
            body.insert(QStringLiteral("type"), *type);
        return FlowRequest { MineApi::transferPath, body };
    };
    switch (typeIndex) {
    case 0:
        return cashFlow(3);
    case 1:
        return cashFlow(4);
    case 2:
        return FlowRequest { MineApi::tradeSxfPath, body };
    case 3:
        return FlowRequest { MineApi::tradeYkPath, body };
    case 4:
        return transfer(std::nullopt);
    case 6:
        return cashFlow(9);
    case 7:
        return cashFlow(26);
    case 8:
        return cashFlow(25);
    case 9:
        // Index 9 depends on the role: an institution sends 27 for "机构内转记录", others send 28 for
        // "换汇记录". An institution reaches that same 28 through index 10.
        return transfer(isOrgan ? 27 : 28);
    case 10:
        if (isOrgan)
            return transfer(28);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

int CapitalFlowLogic::organUserType()
{
    if (auto *main = kit::Registry::instance().find<MainLogic>())
        return main->state().organUserType;
    return 0;
}

void CapitalFlowLogic::showFlowRecord(int organUserType)
{
    // The list and isOrgan are set together, because requestFor needs the flag to read an index
    // from this list correctly.
    m_state.recordTypes = recordTypes(organUserType);
    m_state.isOrgan = organUserType != 0;
    m_state.dropDown = true;
    update();
}

void CapitalFlowLogic::flowRecordDismissed()
{
    m_state.dropDown = false;
    update();
}

void CapitalFlowLogic::onRecordChosen(const QString &title, int type)
{
    PopToastManager::instance()->dissmiss();
    m_state.typeTitle = title;
    m_state.typeIndex = type;
    // Cleared here as well as in flowRecordDismissed, so the arrow turns back even if closing the
    // pop-up reports nothing.
    m_state.dropDown = false;
    update();
}

void CapitalFlowLogic::updateTime(const QDate &start, const QDate &end)
{
    const DateRangePicker::SpanRule rule { kMaxSpanDays, true };
    if (!rule.allows(start, end)) {
        // The text spells out the limit, so it has to change along with kMaxSpanDays.
        toast(tr_("时间跨度不能超过30天"));
        return;
    }
    m_state.startDate = start.toString(kCapitalFlowDateFormat);
    m_state.endDate = end.toString(kCapitalFlowDateFormat);
    update();
}

void CapitalFlowLogic::queryFlow()
{
    if (m_state.endDate.isEmpty()) {
        toast(tr_("请选择日期"));
        return;
    }
    const auto request
        = requestFor(m_state.typeIndex, m_state.isOrgan, m_state.startDate, m_state.endDate);
    // A type index with no request ends here silently, and the rows on show stay.
    if (request)
        send(*request, m_state.typeTitle, true);
}

void CapitalFlowLogic::_firstQueryCashRecord()
{
    // Dereferenced without a test because index 0 gives a request for any dates.
    send(*requestFor(0, false, m_state.startDate, m_state.endDate), QStringLiteral("入金记录"),
         false);
}

void CapitalFlowLogic::send(const FlowRequest &request, const QString &title, bool toastWhenEmpty)
{
    const quint64 query = ++m_lastQuery;
    // Stored on sending, not on reply, so a language change while a query is pending, or after it
    // failed, repeats that query.
    m_shownRequest = request;
    m_shownTitle = title;
    // A reply may arrive after the controller is gone, so the callbacks go through this guard and
    // never through the bare pointer.
    QPointer<CapitalFlowLogic> self(this);
    const auto failed = [self, query](const BaseResponse &envelope) {
        if (self)
            self->onFailed(query, envelope.msg);
    };
    const auto rows = [self, query, title, toastWhenEmpty](const QList<FundDetailsInfo> &data) {
        if (self)
            self->onRows(query, title, data, toastWhenEmpty);
    };
    // The number is already raised at this point. A path added to requestFor also needs a branch
    // here, or nothing would be sent while replies to the former query were dropped.
    if (request.path == MineApi::cashFlowPath)
        MineApi::queryCashFlow(
            request.body, [rows](const RespFundDetails &reply) { rows(reply.data); }, failed);
    else if (request.path == MineApi::tradeSxfPath)
        MineApi::queryTradeSxf(
            request.body, [rows](const RespFundDetails &reply) { rows(reply.data); }, failed);
    else if (request.path == MineApi::tradeYkPath)
        MineApi::queryTradeYk(
            request.body, [rows](const RespFundDetails &reply) { rows(reply.data); }, failed);
    else if (request.path == MineApi::transferPath)
        MineApi::transferAccount(
            request.body, [rows](const RespFundTransferDetails &reply) { rows(reply.data); },
            failed);
    else if (request.path == MineApi::cashFlowEquityPath)
        MineApi::queryCashFlowEquity(
            request.body, [rows](const RespFundTransferDetails &reply) { rows(reply.data); },
            failed);
}

void CapitalFlowLogic::onRows(quint64 query, const QString &title,
                              const QList<FundDetailsInfo> &rows, bool toastWhenEmpty)
{
    if (query != m_lastQuery)
        return; // a later query was sent: its reply decides what is shown
    // An empty reply replaces the old rows too; the toast only comes on top for a query the user
    // started.
    m_state.modelList = rows;
    m_state.listTitle = title;
    if (rows.isEmpty() && toastWhenEmpty)
        toast(tr_("暂无数据"));
    update();
}

void CapitalFlowLogic::onFailed(quint64 query, const QString &msg)
{
    if (query != m_lastQuery)
        return;
    // Rows and title are left alone, so the last good result stays visible under the message.
    toast(msg);
}
