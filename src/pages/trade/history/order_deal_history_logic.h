#pragma once
// Controller of the deals sub-page of the history tab: loads the deals of a date range, on its first display (with the loading indicator), on the tab's query and silently on every position push.

#include <QString>

#include "kit/event_bus.h"
#include "kit/logic.h"
#include "pages/trade/history/order_deal_history_state.h"

class OrderDealHistoryLogic : public kit::Logic
{
    Q_OBJECT
public:
    static inline const QString exportPath = QStringLiteral("FinanceAppAPI/trade/exportQueryTradeHolding");

    explicit OrderDealHistoryLogic(QObject *parent = nullptr);

    OrderDealHistoryState &state() { return m_state; }
    const OrderDealHistoryState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Loads the rows of the stored range and filter when the securities account is logged in.
    void getOrderDealList(bool withLoading = false);
    // Stores the three values and loads with the loading indicator.
    void query(const QString &codeOrname, const QString &start, const QString &end);
    // Opens this sub-page's export page for the given values.
    void exportWeb(const QString &codeOrname, const QString &start, const QString &end);

private:
    OrderDealHistoryState m_state;
    kit::Subscription streamPosition;
};
