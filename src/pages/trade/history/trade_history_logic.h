#pragma once
// Controller of the history tab's shell: switches the sub-tab (resetting the dates, keeping
// the name/code text), keeps the date range within 30 days, hands 查询 to the sub-page shown
// and 导出 to the chosen sub-tab's export page, and takes the keyboard focus when the trade
// page shows the tab.

#include <QDate>
#include <QString>

#include "kit/event_bus.h"
#include "kit/logic.h"
#include "pages/trade/history/trade_history_state.h"

class TradeHistoryLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kMaxSpanDays = 30;

    explicit TradeHistoryLogic(QObject *parent = nullptr);

    TradeHistoryState &state() { return m_state; }
    const TradeHistoryState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    void changeHistoryListType(int type);
    // Stores the range when its last day is at most 30 calendar days after its first;
    // otherwise toasts "时间跨度不能超过30天" and keeps the range shown.
    void updateTime(const QDate &start, const QDate &end);
    void query();
    void exportWeb();

    // The first day the range picker offers: the first of the current month a year back.
    static QDate firstSelectableDay(const QDate &today);

signals:
    // The tab's focus holder takes the keyboard focus (out of the name/code field).
    void focusRequested();

private:
    TradeHistoryState m_state;
    kit::Subscription streamPageView;
};
