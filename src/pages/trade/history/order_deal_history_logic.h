#pragma once
// Controller of the deals sub-page of the history tab: loads the deals of a date range, on its first display (with the loading indicator), on the tab's query and silently on every position push.

#include <QString>

#include "pages/trade/history/history_range_logic.h"
#include "pages/trade/history/order_deal_history_state.h"

class OrderDealHistoryLogic : public HistoryRangeLogic
{
    Q_OBJECT
public:
    static inline const QString exportPath = QStringLiteral("FinanceAppAPI/trade/exportQueryTradeHolding");

    explicit OrderDealHistoryLogic(QObject *parent = nullptr);

    OrderDealHistoryState &state() { return m_state; }
    const OrderDealHistoryState &state() const { return m_state; }

    void onInit() override;

    // Loads the rows of the stored range and filter when the securities account is logged in.
    void getOrderDealList(bool withLoading = false);

protected:
    void load(bool withLoading) override { getOrderDealList(withLoading); }

private:
    OrderDealHistoryState m_state;
};
