#pragma once
// The docked order panel: a 买入/卖出 segment over the buy and sell forms. A form is built when
// it is first shown; both keep what was typed while the panel lives.

#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/trade_new/logic/trade_new_logic.h"

class ButtonSwitchPage;
class QStackedWidget;
class TradeNewBuyPage;
class TradeNewSellPage;

class TradeNewPage : public QWidget
{
    Q_OBJECT
public:
    explicit TradeNewPage(QWidget *parent = nullptr);

    TradeNewLogic *logic() const { return m_logic.get(); }
    ButtonSwitchPage *segment() const { return m_segment; }
    // The forms, null until first shown.
    TradeNewBuyPage *buyPage() const { return m_buy; }
    TradeNewSellPage *sellPage() const { return m_sell; }
    QWidget *currentForm() const;

private:
    void redraw();
    void showPage(int index);

    // Registered once and kept while the window lives: the trade page rebuilds the panel.
    kit::Registered<TradeNewLogic> m_logic { this };
    ButtonSwitchPage *m_segment = nullptr;
    QStackedWidget *m_stack = nullptr;
    TradeNewBuyPage *m_buy = nullptr;
    TradeNewSellPage *m_sell = nullptr;
};
