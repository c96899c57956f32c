#pragma once
// The order-records sub-page of the history tab: one row per order of the last load; the header and the rows scroll sideways together.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/history/order_record_history_logic.h"

class HistoryTable;

class OrderRecordHistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit OrderRecordHistoryPage(QWidget *parent = nullptr);

    OrderRecordHistoryLogic *logic() const { return m_logic.get(); }
    HistoryTable *table() const { return m_table; }

private:
    kit::Registered<OrderRecordHistoryLogic> m_logic { this };
    HistoryTable *m_table = nullptr;
};
