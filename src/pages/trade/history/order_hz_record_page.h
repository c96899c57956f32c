#pragma once
// The deal-summary sub-page of the history tab: one row per summary line of the last load.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/history/order_hz_record_logic.h"

class HistoryTable;

class OrderHzRecordPage : public QWidget
{
    Q_OBJECT
public:
    explicit OrderHzRecordPage(QWidget *parent = nullptr);

    OrderHzRecordLogic *logic() const { return m_logic.get(); }
    HistoryTable *table() const { return m_table; }

private:
    kit::Registered<OrderHzRecordLogic> m_logic { this };
    HistoryTable *m_table = nullptr;
};
