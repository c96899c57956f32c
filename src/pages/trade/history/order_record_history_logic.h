#pragma once
// Controller of the order-records sub-page of the history tab: loads the orders of a date range, silently on its first display and on every order push, with the loading indicator on the tab's query.

#include <QString>

#include "pages/trade/history/history_range_logic.h"
#include "pages/trade/history/order_record_history_state.h"

class OrderRecordHistoryLogic : public HistoryRangeLogic
{
    Q_OBJECT
public:
    static inline const QString exportPath = QStringLiteral("FinanceAppAPI/trade/exportWeiTuo");

    explicit OrderRecordHistoryLogic(QObject *parent = nullptr);

    OrderRecordHistoryState &state() { return m_state; }
    const OrderRecordHistoryState &state() const { return m_state; }

    void onInit() override;

    // Loads the rows of the stored range and filter when the securities account is logged in.
    void getOrderRecordList(bool withLoading = false);

protected:
    void load(bool withLoading) override { getOrderRecordList(withLoading); }

private:
    OrderRecordHistoryState m_state;
};
