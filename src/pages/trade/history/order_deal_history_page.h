#pragma once
// The deals sub-page of the history tab: one row per deal of the last load.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/history/order_deal_history_logic.h"

class HistoryTable;

class OrderDealHistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit OrderDealHistoryPage(QWidget *parent = nullptr);

    OrderDealHistoryLogic *logic() const { return m_logic.get(); }
    HistoryTable *table() const { return m_table; }

private:
    kit::Registered<OrderDealHistoryLogic> m_logic { this };
    HistoryTable *m_table = nullptr;
};
