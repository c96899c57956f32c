/*
 * Drives the head of the history tab: it holds the chosen sub-tab, the filter text and the date
 * range, and passes them on when the user queries or exports. The sub-pages' controllers are not
 * owned here but looked up in the registry at each call, so a sub-page that is not registered is
 * skipped. State changes end in update(), which makes the bound page redraw; focus is asked for by
 * signal.
 */
#include "pages/trade/history/trade_history_logic.h"

#include <QPointer>

#include "kit/registry.h"
#include "pages/trade/history/history_format.h"
#include "pages/trade/history/order_deal_history_logic.h"
#include "pages/trade/history/order_hz_record_logic.h"
#include "pages/trade/history/order_record_history_logic.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"
#include "widgets/date_range_picker.h"
#include "kit/overlay.h"

TradeHistoryLogic::TradeHistoryLogic(QObject *parent)
    : kit::Logic(parent)
{
    m_state.startDate = m_state.endDate = historyfmt::todayText();
}

void TradeHistoryLogic::onInit()
{
    streamPageView = eventbus().on<EventTradePageViewChange>(
        [this](const EventTradePageViewChange &event) {
            const double page = event.page;
            // The user arrives later, when this object may be gone, so the callback tests a
            // guarded pointer before it emits.
            QPointer<TradeHistoryLogic> self(this);
            DBManager::onGui(DBManager::getInstance()->getUser(), this,
                             [self, page](const DBUser &user) {
                                 // The position of the history tab depends on the user: 3 when
                                 // algorithmState is 1, else 2. Page 2 thus asks for focus when
                                 // the state is unset, but not when it is 1.
                                 const int index = user.algorithmState.value_or(0) == 1 ? 3 : 2;
                                 if (self && page == double(index))
                                     emit self->focusRequested();
                             });
        });
}

void TradeHistoryLogic::onClose() { streamPageView.cancel(); }

void TradeHistoryLogic::changeHistoryListType(int type)
{
    if (type < 0 || type > 2)
        return;
    m_state.historyListType = type;
    // Both dates return to today, even when the type passed is the one already chosen.
    m_state.startDate = m_state.endDate = historyfmt::todayText();
    m_state.currentPage = type;
    m_state.historyType = type;
    // The note line is hidden for type 2 and 28 high for the other two.
    m_state.tipHeight = type == 2 ? 0 : 28;
    update();
}

void TradeHistoryLogic::updateTime(const QDate &start, const QDate &end)
{
    // The picker gets this same rule in showDataRangeDialog; change both together, or it will
    // offer ranges that are refused here.
    const DateRangePicker::SpanRule rule { kMaxSpanDays, true };
    if (!rule.allows(start, end)) {
        kit::toast(tr_("时间跨度不能超过30天"));
        return;
    }
    m_state.startDate = historyfmt::dateText(start);
    m_state.endDate = historyfmt::dateText(end);
    update();
}

void TradeHistoryLogic::query()
{
    // Focus is requested before the lookup, so it moves even when no sub-page answers the query.
    emit focusRequested();
    const QString text = m_state.editingController.text();
    const kit::Registry &registry = kit::Registry::instance();
    switch (m_state.currentPage) {
    case 0:
        if (auto *logic = registry.find<OrderDealHistoryLogic>())
            logic->query(text, m_state.startDate, m_state.endDate);
        break;
    case 1:
        if (auto *logic = registry.find<OrderHzRecordLogic>())
            logic->query(text, m_state.startDate, m_state.endDate);
        break;
    case 2:
        if (auto *logic = registry.find<OrderRecordHistoryLogic>())
            logic->query(text, m_state.startDate, m_state.endDate);
        break;
    default:
        break;
    }
}

void TradeHistoryLogic::exportWeb()
{
    const QString text = m_state.editingController.text();
    const kit::Registry &registry = kit::Registry::instance();
    // The export goes by historyType and the query by currentPage; changeHistoryListType sets both
    // to the same value, so they name the same sub-page.
    switch (m_state.historyType) {
    case 0:
        if (auto *logic = registry.find<OrderDealHistoryLogic>())
            logic->exportWeb(text, m_state.startDate, m_state.endDate);
        break;
    case 1:
        if (auto *logic = registry.find<OrderHzRecordLogic>())
            logic->exportWeb(text, m_state.startDate, m_state.endDate);
        break;
    case 2:
        if (auto *logic = registry.find<OrderRecordHistoryLogic>())
            logic->exportWeb(text, m_state.startDate, m_state.endDate);
        break;
    default:
        break;
    }
}

QDate TradeHistoryLogic::firstSelectableDay(const QDate &today)
{
    // For 17 May 2024 this gives 1 May 2023. Using day 1 keeps the date valid when today is 29
    // February.
    return QDate(today.year() - 1, today.month(), 1);
}
