#pragma once
// Tab of the securities-lending pool: the note strip, the refresh button and the pool's rows,
// sortable by code; a tapped row is marked and its instrument goes to the trade page.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/pool/trade_pool_logic.h"

class QLabel;
class HistoryTable;
class QxIconButton;

class TradePoolPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradePoolPage(QWidget *parent = nullptr);

    TradePoolLogic *logic() const { return m_logic.get(); }
    HistoryTable *table() const { return m_table; }
    QLabel *note() const { return m_note; }
    QxIconButton *refreshButton() const { return m_refresh; }

private:
    void redraw();
    void applyTheme();

    kit::Registered<TradePoolLogic> m_logic { this };
    QLabel *m_note = nullptr;
    QxIconButton *m_refresh = nullptr;
    HistoryTable *m_table = nullptr;
};
