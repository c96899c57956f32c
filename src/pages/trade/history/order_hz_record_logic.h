#pragma once
// Controller of the deal-summary sub-page of the history tab: loads the summary of a date range, on its first display (with the loading indicator), on the tab's query and silently on every position push.

#include <QString>

#include "pages/trade/history/history_range_logic.h"
#include "pages/trade/history/order_hz_record_state.h"

class OrderHzRecordLogic : public HistoryRangeLogic
{
    Q_OBJECT
public:
    static inline const QString exportPath = QStringLiteral("FinanceAppAPI/trade/exportCengjiao");

    explicit OrderHzRecordLogic(QObject *parent = nullptr);

    OrderHzRecordState &state() { return m_state; }
    const OrderHzRecordState &state() const { return m_state; }

    void onInit() override;

    // Loads the rows of the stored range and filter when the securities account is logged in.
    void getOrderHzList(bool withLoading = false);

protected:
    void load(bool withLoading) override { getOrderHzList(withLoading); }

private:
    OrderHzRecordState m_state;
};
