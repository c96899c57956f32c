/*
 * Holds the search values for ended contracts, turns them into a list request and keeps the rows
 * that come back. onInit sets the default date range before onReady sends the first query. A
 * reset, or a language switch after that, queries again, while choosing a range only changes the
 * state. Replies check a guarded pointer, as the controller may be gone when they arrive.
 */
#include "pages/trade/option/option_history_logic.h"

#include <QPointer>

#include "kit/clock.h"
#include "kit/overlay.h"
#include "pages/trade/option/option_pop_detail_logic.h"
#include "services/api/trade_option_api.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"
#include "widgets/date_range_picker.h"

namespace {
QString dateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

using kit::toast;
} // namespace

OptionHistoryLogic::OptionHistoryLogic(QObject *parent)
    : kit::Logic(parent)
{
}

void OptionHistoryLogic::onInit()
{
    initTime();
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) {
        // A switch before onReady sends nothing; the first query is still to come from there.
        if (m_loaded)
            queryHistoryOptionList();
    });
}

void OptionHistoryLogic::onReady()
{
    m_loaded = true;
    queryHistoryOptionList();
}

void OptionHistoryLogic::initTime()
{
    const QDate today = kit::Clock::now().date();
    m_state.endDate = dateText(today);
    // On 10 March this gives 4 March, seven calendar days with both ends counted.
    m_state.startDate = dateText(today.addDays(-kDefaultDaysBack));
    update();
}

kit::OrderedJson OptionHistoryLogic::request() const
{
    kit::OrderedJson body = kit::OrderedJson::object();
    // The same number as OptionPopDetailLogic::kEnded.
    body.insert("status", 5);
    body.insert("startDate", m_state.startDate);
    body.insert("endDate", m_state.endDate);
    body.insert("name", m_state.nameTextController.text());
    body.insert("codeOrName", m_state.bdController.text());
    return body;
}

void OptionHistoryLogic::queryHistoryOptionList()
{
    QPointer<OptionHistoryLogic> self(this);
    TradeOptionApi::getHistoryOptionList(
        request(),
        [self](const QList<TradeOptionModel> &list) {
            if (!self)
                return;
            // An empty answer clears the old rows too; a failed request leaves them shown.
            self->m_state.historyList = list;
            if (list.isEmpty())
                toast(tr_("暂无数据"));
            self->update();
        },
        [self](const BaseResponse &failure) {
            if (self)
                toast(failure.msg);
        });
}

void OptionHistoryLogic::updateTime(const QDate &start, const QDate &end)
{
    const DateRangePicker::SpanRule rule { kMaxSpanDays, true };
    if (!start.isValid() || !end.isValid() || !rule.allows(start, end)) {
        toast(tr_("时间跨度不能超过30天"));
        return;
    }
    m_state.startDate = dateText(start);
    m_state.endDate = dateText(end);
    update();
}

void OptionHistoryLogic::resetCondition()
{
    m_state.nameTextController.clear();
    m_state.bdController.clear();
    // The range must be back at its default before the query, because request() reads the state as
    // it is then.
    initTime();
    queryHistoryOptionList();
}

void OptionHistoryLogic::optionDetail(qint64 id)
{
    QPointer<OptionHistoryLogic> self(this);
    OptionPopDetailLogic::fetch(id, [self](const TradeOptionModel &model) {
        if (self)
            emit self->detailLoaded(model, 1);
    });
}

QDate OptionHistoryLogic::firstSelectableDay(const QDate &today)
{
    // Day 1 exists in each month, so 29 February 2024 gives 1 February 2023.
    return QDate(today.year() - 1, today.month(), 1);
}
