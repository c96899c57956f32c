#pragma once
// View of the market screen: the market tabs, the quote table (header, painted rows and the
// horizontal strip) and the drop-down of a tab's sub-markets. Every user action goes to
// MarketLogic; the view redraws when the controller asks.

#include <QList>
#include <QWidget>

#include "kit/registry.h"
#include "pages/market/market_logic.h"

class MarketTableModel;
class PaintedTable;
class QxChooseMarketBtn;
class QPainter;
class QModelIndex;

class MarketPage : public QWidget
{
    Q_OBJECT
public:
    explicit MarketPage(QWidget *parent = nullptr);

    MarketLogic *logic() const { return m_logic.get(); }
    MarketState &state() const { return m_logic->state(); }
    PaintedTable *table() const { return m_table; }
    MarketTableModel *model() const { return m_model; }
    QxChooseMarketBtn *tabButton(int index) const { return m_tabs.value(index); }

    // Draws the name cell: the name, and the pool badge when the row has one.
    static bool paintName(QPainter &painter, const QRectF &box, const QModelIndex &index);

private:
    void redrawTabs();
    void redrawAll();
    void showDropDown(int index);

    kit::Registered<MarketLogic> m_logic { this };
    QList<QxChooseMarketBtn *> m_tabs;
    QList<QWidget *> m_lines;
    PaintedTable *m_table = nullptr;
    MarketTableModel *m_model = nullptr;
};
